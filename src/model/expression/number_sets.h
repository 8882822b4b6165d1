#pragma once

#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "foundation/number_mask.h"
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

// The numbers of a set in ascending order, repeats side by side, with a mask of the small ones, so that a
// look-up and the count of what two sets share need no search.
class SortedBalls {
 public:
  const std::vector<int>& Numbers() const { return numbers_; }
  int GetCount() const { return static_cast<int>(numbers_.size()); }
  // kNoBall outside.
  int GetAt(int position) const;
  // The position of the first occurrence, or 0.
  int Find(int number) const;
  // How many of these numbers, repeats counted, the other holds.
  int CountIn(const SortedBalls& other) const;

  // Takes the numbers that are not negative, and each once unless `repeats`.
  void Assign(std::span<const int> numbers, bool repeats);
  void Clear();
  // Refuses a negative number.
  bool Insert(int number);
  // Removes every occurrence and answers how many there were.
  int EraseAll(int number);
  // The number must be there.
  void EraseOne(int number);

 private:
  bool Holds(int number) const {
    return NumberMask::Covers(number) ? mask_.Has(number) : std::ranges::binary_search(numbers_, number);
  }

  std::vector<int> numbers_;
  NumberMask mask_;
  int repeats_ = 0;  // Entries beyond the first of their number.
};

// Answered by our own sets only: their numbers, without a call for each. The reference it takes is the
// caller's, as with any interface.
class ISortedBalls : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("5C0F1E7A-3B9D-4C62-8E15-A7D42F6B9C30");

  virtual const SortedBalls& Sorted() const = 0;
};

// What the kinds share: their texts and their numbers in ascending order.
template <class Interface>
class NumberSetObject : public EsObject<Interface, ISortedBalls> {
 public:
  QueryResult QueryInterface(const Guid& iid, void** out) override;
  const SortedBalls& Sorted() const override { return ascending_; }

  bool GetClassName(char** text) override { return GiveText(kind_.name, text); }
  bool GetObjectCode(char** text) override { return GiveText(code_, text); }
  bool GetObjectName(char** text) override { return GiveText(name_, text); }
  bool GetObjectId(char** text) override { return GiveText(ObjectId(), text); }
  bool SetObjectCode(const char* text) override;
  bool SetObjectName(const char* text) override;
  IFilterObject* GetObject() override { return RefPtr<Interface>(this).Detach(); }
  const char* GetScriptClass() override { return kind_.scriptClass; }
  int GetTypeCode() override { return kind_.typeCode; }

  int GetBallCount() override { return ascending_.GetCount(); }
  int FindBall(int number) override { return ascending_.Find(number); }
  int GetBall(int position) override { return ascending_.GetAt(position); }

  const std::string& ObjectId();
  // Nothing but the one reference of its caller refers to it, and no one has asked for its unique key, so
  // the set can be made anew in place.
  bool IsSpare() const { return this->ReferenceCount() == 1 && id_.empty(); }

 protected:
  // `kind` is one of the three constants of the kinds, which live as long as the program.
  explicit NumberSetObject(const NumberSetKind& kind) : kind_(kind) {}

  // For making a spare set anew.
  void ForgetTexts() {
    code_.clear();
    name_.clear();
  }

  SortedBalls ascending_;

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
  explicit CMMLEBalls(std::span<const int> numbers = {});
  // Makes a spare set what the constructor would.
  void Refill(std::span<const int> numbers);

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
  explicit CMMLEOrderRepeatableBalls(std::span<const int> numbers = {});
  // Makes a spare set what the constructor would.
  void Refill(std::span<const int> numbers);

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

// Sets of one kind for the answers of functions on one thread. A spare one is handed out again, refilled,
// which no caller can tell from a new set; that saves most of the cost of a set a call.
template <class Kind>
class SpareSets {
 public:
  // What `MakeRef<Kind>(numbers)` would make.
  RefPtr<Kind> Make(std::span<const int> numbers) {
    for (const RefPtr<Kind>& set : kept_) {
      if (set->IsSpare()) {
        set->Refill(numbers);
        return set;
      }
    }
    RefPtr<Kind> made = MakeRef<Kind>(numbers);
    if (kept_.size() < kKept) {
      kept_.push_back(made);
    } else {
      kept_[next_++ % kKept] = made;  // The others are in use.
    }
    return made;
  }

 private:
  static constexpr std::size_t kKept = 4;

  std::vector<RefPtr<Kind>> kept_;
  std::size_t next_ = 0;
};

// Spares of the kinds that functions answer.
class SpareNumberSets {
 public:
  template <class Kind>
  RefPtr<Kind> Make(std::span<const int> numbers) {
    return std::get<SpareSets<Kind>>(kinds_).Make(numbers);
  }

 private:
  std::tuple<SpareSets<CMMLEBalls>, SpareSets<CMMLEOrderRepeatableBalls>> kinds_;
};

// Makes number sets by kind name. The kinds are fixed, so it holds no state.
class CMMLEFactoryTable {
 public:
  // A new, empty set, or null for an unknown name.
  static RefPtr<IBallSet> CreateObject(std::string_view kindName);
};

}  // namespace zorvane
