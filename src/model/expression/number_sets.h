#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "zorvane/es_object.h"
#include "zorvane/number_set.h"

// The three kinds of number set. They are counted objects: make them with MakeRef. A pick run makes millions,
// so they are plain vectors and get their unique key only when it is asked for.
namespace zorvane {

struct NumberSetKind {
  const char* name;
  const char* scriptClass;
  int typeCode;
};

inline constexpr NumberSetKind kBallsClass{kBallsKind, "ClassFilterBalls", 1025};
inline constexpr NumberSetKind kStatisticBallsClass{kStatisticBallsKind, "ClassFilterStatisticBalls", 1028};
inline constexpr NumberSetKind kOrderRepeatableBallsClass{kOrderRepeatableBallsKind,
                                                          "ClassFilterOrderRepeatableBalls", 1029};

// What the kinds share: their texts and their numbers in ascending order.
template <class Interface>
class NumberSetObject : public EsObject<Interface> {
 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override;

  bool GetClassName(char** text) override { return GiveText(kind_.name, text); }
  bool GetObjectCode(char** text) override { return GiveText(code_, text); }
  bool GetObjectName(char** text) override { return GiveText(name_, text); }
  bool GetObjectId(char** text) override { return GiveText(ObjectId(), text); }
  bool SetObjectCode(const char* text) override;
  bool SetObjectName(const char* text) override;
  IFilterObject* GetObject() override { return RefPtr<Interface>(this).Detach(); }
  const char* GetScriptClass() override { return kind_.scriptClass; }
  int GetTypeCode() override { return kind_.typeCode; }

  int GetBallCount() override { return static_cast<int>(ascending_.size()); }
  int FindBall(int number) override;
  int GetBall(int position) override;

  const std::string& ObjectId();

 protected:
  // `kind` is one of the three constants of the kinds, which live as long as the program.
  explicit NumberSetObject(const NumberSetKind& kind) : kind_(kind) {}

  // Refuses a negative number.
  bool InsertAscending(int number);
  // Removes every occurrence and answers how many there were.
  int EraseAscending(int number);

  std::vector<int> ascending_;

 private:
  const NumberSetKind& kind_;
  std::string code_;
  std::string name_;
  std::string id_;
  std::once_flag idMade_;
};

extern template class NumberSetObject<IBallSet>;
extern template class NumberSetObject<IStatisticBallSet>;
extern template class NumberSetObject<IOrderRepeatableBallSet>;

class CMMLEBalls final : public NumberSetObject<IBallSet> {
 public:
  // Negative and repeated numbers are dropped.
  explicit CMMLEBalls(std::vector<int> numbers = {});

  bool ClearBall() override;
  bool AddBall(int number) override;
  int DelBall(int number) override;
};

class CMMLEStatisticBalls final : public NumberSetObject<IStatisticBallSet> {
 public:
  CMMLEStatisticBalls() : NumberSetObject(kStatisticBallsClass) {}

  bool ClearBall() override;
  bool AddBall(int number) override { return AddBallStatistic(number, 0); }
  int DelBall(int number) override;

  bool ClearBallStatistic() override;
  bool AddBallStatistic(int number, int statistic) override;
  bool ModBallStatistic(int number, int statistic) override;
  int GetBallStatistic(int position, int* statistic) override;
  int FindBallStatisticOrder(int number, bool descending) override;
  int GetBallWithStatisticOrder(int rank, bool descending, int* statistic) override;

 private:
  struct CBallStatisticEntry {
    int number;
    int statistic;
  };

  std::vector<CBallStatisticEntry> ranked_;
};

class CMMLEOrderRepeatableBalls final : public NumberSetObject<IOrderRepeatableBallSet> {
 public:
  // Negative numbers are dropped.
  explicit CMMLEOrderRepeatableBalls(std::vector<int> numbers = {});

  bool ClearBall() override;
  bool AddBall(int number) override { return FindBall(number) == 0 && AddRepeatableBall(number); }
  int DelBall(int number) override;

  bool AddRepeatableBall(int number) override;
  bool DelOneBall(int number) override;
  bool DelBallAtOrder(int order) override;
  int GetBallAtOrder(int order) override;

 private:
  std::vector<int> added_;
};

// Makes number sets by kind name. The kinds are fixed, so it holds no state.
class CMMLEFactoryTable {
 public:
  // A new, empty set, or null for an unknown name.
  static RefPtr<IBallSet> CreateObject(std::string_view kindName);
};

}  // namespace zorvane
