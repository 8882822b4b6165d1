#pragma once

#include "zorvane/object.h"

// Draws and stored picks as rows of text. A cell is named by its column, or by a group code and a position.
// Each operation that hands out a text does so as GiveText does, and answers false when there is none.
namespace zorvane {

// The draws count from 1, the newest first.
class IHistoryAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("AAA00E95-D8C7-47D4-AD21-C132569B7571");

  virtual int CheckHistoryRecordCount() = 0;
  // The periods of the newest and of the oldest draw.
  virtual bool CheckMaxHistoryRecordId(char** out) = 0;
  virtual bool CheckMinHistoryRecordId(char** out) = 0;
  // The position of the draw of that period; 0 when there is none.
  virtual int CheckHistoryRecordNumber(const char* id) = 0;
  virtual bool CheckHistoryRecordId(int position, char** out) = 0;
  virtual bool CheckHistoryRecordDataEx(int position, const char* group, int index, char** out) = 0;
  virtual bool CheckHistoryRecordData(int position, const char* column, char** out) = 0;
};

// The draw that picks are checked against.
class ITargetAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("FBFB1C25-709A-43FC-B2E1-21A734D0ADBF");

  virtual bool CheckTargetRecordId(char** out) = 0;
  virtual bool CheckTargetRecordDataEx(const char* group, int index, char** out) = 0;
  virtual bool CheckTargetRecordData(const char* column, char** out) = 0;
};

// The stored pick that is being checked.
class ITargetChooseAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("042B9886-9DC4-4B1D-BEFF-4D3221161020");

  virtual bool CheckChooseRecordDataEx(const char* group, int index, char** out) = 0;
  virtual bool CheckChooseRecordData(const char* column, char** out) = 0;
};

}  // namespace zorvane
