#pragma once

#include "expression/filter/builtin_function.h"

// What the built-in functions take and compute. A missing group, draw, position or place gives -1 or an empty
// set and never a failure, which would end the whole search. Every set they answer is new and has no code.
namespace zorvane {

// The numbers of a group in a pick or a draw: all of them, the one at a position, those at a set of
// positions.
struct NumberGetters {
  BuiltinFunction all;
  BuiltinFunction one;
  BuiltinFunction some;
};

extern const NumberGetters kGetCandidate;
extern const NumberGetters kGetHistory;
extern const NumberGetters kGetTarget;
extern const NumberGetters kGetCheckedPick;
extern const BuiltinFunction kGetNumberStatistic;

extern const BuiltinFunction kPickOneNumber;
extern const BuiltinFunction kPickSomeNumber;
extern const BuiltinFunction kAskAllNumber;
extern const BuiltinFunction kCheckCount;
extern const BuiltinFunction kCheckCountIn;
extern const BuiltinFunction kAddCollection;
extern const BuiltinFunction kSubCollection;
extern const BuiltinFunction kMulCollection;

// The ways to name the numbers that a source gains or loses. These fail when no source is being filtered.
struct SourceChanges {
  BuiltinFunction one;
  BuiltinFunction some;
  BuiltinFunction onSome;
  BuiltinFunction onStatistic;
};

extern const SourceChanges kAddToSource;
extern const SourceChanges kKillFromSource;

}  // namespace zorvane
