#pragma once

#include "zorvane/object.h"

// How a script report draws one cell: an item of six parts, which travels as the text of the cell. Items are
// counted objects. The parts of an item live exactly as long as the item: a reference to a part holds the
// whole item. Colours have red in their low byte. A setter answers true; a text getter hands its text out as
// GiveText does. Entries of a chart count from 1 to its count; outside that range a getter answers 0 and a
// setter changes nothing. Items take no lock: one thread uses an item at a time.
namespace zorvane {

// Where the head (title, ball and value) of a cell sits, and how its blocks run.
class IReportItemLayout : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("6B6DD929-B49B-4012-9B7E-B294E91B94C1");

  // The head relative to the chart: 0 above, 1 below, 2 left, 3 right.
  virtual int GetTitleBallValueToValue2() = 0;
  virtual bool SetTitleBallValueToValue2(int value) = 0;
  // The blocks of the head: 0 in a row, 1 in a column.
  virtual int GetTitle2Ball2Value0() = 0;
  virtual bool SetTitle2Ball2Value0(int value) = 0;
  // Their order: 0 title, ball, value; 1 title, value, ball; 2 ball, title, value; 3 value, title, ball;
  // 4 ball, value, title; 5 value, ball, title.
  virtual int GetTitle2Ball2Value1() = 0;
  virtual bool SetTitle2Ball2Value1(int value) = 0;
  // The title: 0 lines across, 1 characters stacked in columns.
  virtual int GetTitle() = 0;
  virtual bool SetTitle(int value) = 0;
  // The chart: 0 upright bars side by side, 1 horizontal bars stacked.
  virtual int GetValue2() = 0;
  virtual bool SetValue2(int value) = 0;
};

// The frame of a cell.
class IReportItemCanvas : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("A156E66F-45BD-471E-970F-1C30897B43B3");

  // Kept with the item; the grid leaves the cell's own ground.
  virtual int GetBackground() = 0;
  virtual bool SetBackground(int colour) = 0;
  // Lines: 0x01 left, 0x02 top, 0x04 right, 0x08 bottom in grey; 0x10 to 0x80 the same in black.
  virtual int GetBorder() = 0;
  virtual bool SetBorder(int mask) = 0;
  // The head's extent in pixels, which keeps charts aligned; below 1 the head takes what it needs.
  virtual int GetFixedHead() = 0;
  virtual bool SetFixedHead(int pixels) = 0;
};

class IReportItemTitle : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("0644BA60-2282-4E00-B939-B9AA92160273");

  virtual int GetExist() = 0;
  virtual bool SetExist(int exist) = 0;
  virtual int GetColor() = 0;
  virtual bool SetColor(int colour) = 0;
  // Lines are separated by CR LF.
  virtual bool SetText(const char* text) = 0;
  virtual bool GetText(char** out) = 0;
};

// A ball of a ball group, marked when it was hit.
class IReportItemBall : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("4FFB2A52-0661-43C7-B78B-D720FC016CF5");

  virtual int GetExist() = 0;
  virtual bool SetExist(int exist) = 0;
  virtual bool SetBallGroupCode(const char* code) = 0;
  virtual bool GetBallGroupCode(char** out) = 0;
  // Nonzero when the cell reports one result position, which shows no dots for repeats.
  virtual int GetResultBallReport() = 0;
  virtual bool SetResultBallReport(int value) = 0;
  // A negative number draws no ball.
  virtual int GetBall() = 0;
  virtual bool SetBall(int number) = 0;
  // Above 0 the ball is marked; above 1 dots count the hits.
  virtual int GetBallCount() = 0;
  virtual bool SetBallCount(int count) = 0;
};

// One number, held as an integer and as a real number at once.
class IReportItemValue : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("59995C02-228C-41A6-A3B0-CAE4283FE6F6");

  virtual int GetExist() = 0;
  virtual bool SetExist(int exist) = 0;
  virtual int GetColor() = 0;
  virtual bool SetColor(int colour) = 0;
  // Nonzero draws a frame around the number.
  virtual int GetBox() = 0;
  virtual bool SetBox(int box) = 0;
  // 0 shows the integer, else the real number.
  virtual int GetClass() = 0;
  virtual bool SetClass(int valueClass) = 0;
  virtual int GetValueInt() = 0;
  virtual bool SetValueInt(int value) = 0;
  virtual double GetValue() = 0;
  // The integer becomes the number truncated toward zero.
  virtual bool SetValue(double value) = 0;
};

// A small bar chart of entries, each with a value, a full-scale maximum and an average.
class IReportItemValue2 : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("8B5BCA47-331D-439A-8309-4819874F0ACB");

  virtual int GetExist() = 0;
  virtual bool SetExist(int exist) = 0;
  virtual int GetColor() = 0;
  virtual bool SetColor(int colour) = 0;
  // Bars: 0 thin, 1 outlined, 2 filled, any other value none.
  virtual int GetBox() = 0;
  virtual bool SetBox(int box) = 0;
  // 0 integer entries, else real ones.
  virtual int GetClass() = 0;
  virtual bool SetClass(int valueClass) = 0;
  virtual int GetCount() = 0;
  virtual bool SetCount(int count) = 0;
  // The entry that is joined to the neighbours; without one in range, no chart is drawn.
  virtual int GetMainIndex() = 0;
  virtual bool SetMainIndex(int index) = 0;
  // Lines to neighbours: 0 none; 1 previous column, 2 next column, 3 both; 4 row above, 5 row below, 6 both.
  virtual int GetCorrelation() = 0;
  virtual bool SetCorrelation(int correlation) = 0;
  // An entry is kept as text in the form of the class, and read back through single precision.
  virtual int GetEntryValueInt(int index) = 0;
  virtual bool SetEntryValueInt(int index, int value) = 0;
  virtual double GetEntryValue(int index) = 0;
  virtual bool SetEntryValue(int index, double value) = 0;
  virtual int GetEntryMaxInt(int index) = 0;
  virtual bool SetEntryMaxInt(int index, int maximum) = 0;
  virtual double GetEntryMax(int index) = 0;
  virtual bool SetEntryMax(int index, double maximum) = 0;
  virtual double GetEntryAverage(int index) = 0;
  virtual bool SetEntryAverage(int index, double average) = 0;
};

// A whole cell. Its parts are handed out with a reference, which keeps the item alive.
class IReportItem : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("BACEA4EA-03F1-4D51-899D-3996E434BCEE");

  // Puts every part back to its defaults.
  virtual bool Reset() = 0;
  virtual IReportItemLayout* GetLayoutItem() = 0;
  virtual IReportItemCanvas* GetCanvasItem() = 0;
  virtual IReportItemTitle* GetTitleItem() = 0;
  virtual IReportItemBall* GetBallItem() = 0;
  virtual IReportItemValue* GetValueItem() = 0;
  virtual IReportItemValue2* GetValue2Item() = 0;
  // Resets the item, then takes what it can of a cell's text. False unless the whole item was read.
  virtual bool ReadText(const char* text) = 0;
  // The item as the text of a cell.
  virtual bool ToText(char** out) = 0;
};

}  // namespace zorvane
