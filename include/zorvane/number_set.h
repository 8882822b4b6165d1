#pragma once

#include "zorvane/object.h"

// The sets of ball numbers that filter expressions, functions and scripts hand to each other. Numbers are
// never negative and positions count from 1. A set takes no lock: one thread changes it at a time.
namespace zorvane {

// The kind names, as IFilterObject::GetClassName gives them and the host makes objects by.
inline constexpr char kBallsKind[] = "MMLE_Balls";
inline constexpr char kStatisticBallsKind[] = "MMLE_StatisticBalls";
inline constexpr char kOrderRepeatableBallsKind[] = "MMLE_OrderRepeatableBalls";

// What a getter answers for a position outside the set.
inline constexpr int kNoBall = -1;

// Any object value of a filter expression.
class IFilterObject : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("39064BE2-98EF-43E5-9163-428321CBC637");

  virtual bool GetClassName(char** text) = 0;
  // Objects with one code, unless it is empty, count as the same argument when calls are cached.
  virtual bool GetObjectCode(char** text) = 0;
  virtual bool GetObjectName(char** text) = 0;
  // Unique within the process.
  virtual bool GetObjectId(char** text) = 0;
  virtual bool SetObjectCode(const char* text) = 0;
  virtual bool SetObjectName(const char* text) = 0;
  // The interface of the object's own kind, with a reference for the caller.
  virtual IFilterObject* GetObject() = 0;
  // The name and the type code of the script class that wraps this kind.
  virtual const char* GetScriptClass() = 0;
  virtual int GetTypeCode() = 0;
};

// Answered by all three kinds. Positions are in ascending number order.
class IBallSet : public IFilterObject {
 public:
  static constexpr Guid kIid = MakeGuid("12A977C5-696D-4779-AFBA-C950E52B01CD");

  virtual bool ClearBall() = 0;
  virtual int GetBallCount() = 0;
  // Refuses a number that is present.
  virtual bool AddBall(int number) = 0;
  // Removes every occurrence and answers how many there were.
  virtual int DelBall(int number) = 0;
  // The position of the first occurrence, or 0.
  virtual int FindBall(int number) = 0;
  virtual int GetBall(int position) = 0;
};

// Distinct numbers ranked by a statistic, ascending; equal statistics rank in the order they were given.
// `descending` counts ranks from the other end. A `statistic` address may be null.
class IStatisticBallSet : public IBallSet {
 public:
  static constexpr Guid kIid = MakeGuid("17066546-C0F9-49A4-9FC0-DA1FC9F238E6");

  // Every statistic becomes 0 and the ranks follow the numbers.
  virtual bool ClearBallStatistic() = 0;
  virtual bool AddBallStatistic(int number, int statistic) = 0;
  virtual bool ModBallStatistic(int number, int statistic) = 0;
  // The number at a position in number order.
  virtual int GetBallStatistic(int position, int* statistic) = 0;
  // The rank of a number, or 0.
  virtual int FindBallStatisticOrder(int number, bool descending) = 0;
  virtual int GetBallWithStatisticOrder(int rank, bool descending, int* statistic) = 0;
};

// Numbers that may repeat and remember their order of addition.
class IOrderRepeatableBallSet : public IBallSet {
 public:
  static constexpr Guid kIid = MakeGuid("6B522180-AE38-4A9C-AAF3-40E96CD19771");

  virtual bool AddRepeatableBall(int number) = 0;
  // Removes the occurrence that was added first.
  virtual bool DelOneBall(int number) = 0;
  virtual bool DelBallAtOrder(int order) = 0;
  virtual int GetBallAtOrder(int order) = 0;
};

}  // namespace zorvane
