#pragma once

#include "zorvane/object.h"

// The pick that is being made and the number source that is being filtered. Places count from 1 in the order
// of adding; the forms that end in "Ex" count in number order. A getter answers -1 for a missing ball.
namespace zorvane {

// A ball set is named by a group code, an index (its position, or 0 in a combined pick) and a kind: 0 for the
// pool of candidates, anything else for the result. A ball numbered below 0 is refused.
class IChooseAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("F0AE5844-15CD-4FB2-803E-5CCF309FE706");

  // How many results a position stands for in a grouped pick.
  virtual bool SetChooseBallCount(const char* group, int index, int count) = 0;
  virtual int GetChooseBallCount(const char* group, int index) = 0;
  virtual int CheckBallCount(const char* group, int index, int kind) = 0;
  virtual bool ClearBall(const char* group, int index, int kind) = 0;
  virtual bool AddBall(const char* group, int index, int kind, int number) = 0;
  virtual bool DelBall(const char* group, int index, int kind, int place) = 0;
  virtual bool ModBall(const char* group, int index, int kind, int place, int number) = 0;
  virtual int GetBall(const char* group, int index, int kind, int place) = 0;
  virtual int GetBallEx(const char* group, int index, int kind, int place) = 0;
  // How many balls have that number, and the place of one of them (`which` counts from 0) or 0.
  virtual int GetBallCount(const char* group, int index, int kind, int number) = 0;
  virtual int GetBallIndex(const char* group, int index, int kind, int number, int which) = 0;
  // Stores the pick and empties it. The status is "OK", "ERROR" (dropped) or "BREAK" (stop picking).
  virtual bool CommitChoose(const char* tail, char** status) = 0;
};

// A scheme's number source. A ball has a weight p0, which rises (a) or falls (s) by p1. A ball numbered below
// 0 is refused. Outs may be null.
class IChooseSourceAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("5CF54251-BAE4-4393-B0EC-618DC6C4EC64");

  // 1 for a fixed source, 2 for a weighted one; and how many positions it fills.
  virtual int GetDt() = 0;
  virtual int GetCc() = 0;
  // The positions that it fills. These answer 0 for what is missing.
  virtual int GetTargetOrderCount() = 0;
  virtual int GetTargetOrder(int place) = 0;
  virtual int GetTargetOrderEx(int place) = 0;
  virtual int GetTargetOrderIndex(int position) = 0;
  virtual int GetTargetOrderExIndex(int position) = 0;

  virtual bool ClearSourceBall() = 0;
  virtual int GetSourceBallCount() = 0;
  virtual bool AddSourceBall(int number, int p0, int a, int s, int p1) = 0;
  virtual bool DelSourceBall(int place) = 0;
  virtual int GetSourceBall(int place, int* p0, int* a, int* s, int* p1) = 0;
  virtual bool ModSourceBall(int place, int number, int p0, int a, int s, int p1) = 0;
  virtual bool FindSourceBall(int number, int* place, int* placeEx) = 0;
  virtual bool DelSourceBallEx(int place) = 0;
  virtual int GetSourceBallEx(int place, int* p0, int* a, int* s, int* p1) = 0;
  virtual bool ModSourceBallEx(int place, int number, int p0, int a, int s, int p1) = 0;
};

// A picking step's own numbers, and the upper ones that the stage before it produced. Negative numbers are
// refused. Outs may be null.
class IRuleChooseSourceAccess : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("3249BE29-7309-4F3F-B336-ADFA5FF6AC92");

  virtual bool ClearSourceBall() = 0;
  virtual int GetSourceBallCount() = 0;
  virtual bool AddSourceBall(int number) = 0;
  virtual bool DelSourceBall(int place) = 0;
  virtual int GetSourceBall(int place) = 0;
  virtual bool ModSourceBall(int place, int number) = 0;
  virtual bool FindSourceBall(int number, int* place, int* placeEx) = 0;
  virtual bool DelSourceBallEx(int place) = 0;
  virtual int GetSourceBallEx(int place) = 0;
  virtual bool ModSourceBallEx(int place, int number) = 0;

  virtual bool ClearUpperSourceBall() = 0;
  virtual int GetUpperSourceBallCount() = 0;
  virtual bool AddUpperSourceBall(int number) = 0;
  virtual bool DelUpperSourceBall(int place) = 0;
  virtual int GetUpperSourceBall(int place) = 0;
  virtual bool ModUpperSourceBall(int place, int number) = 0;
  virtual bool FindUpperSourceBall(int number, int* place, int* placeEx) = 0;
  virtual bool DelUpperSourceBallEx(int place) = 0;
  virtual int GetUpperSourceBallEx(int place) = 0;
  virtual bool ModUpperSourceBallEx(int place, int number) = 0;
};

}  // namespace zorvane
