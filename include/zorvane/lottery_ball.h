#pragma once

#include <cstdint>

#include "zorvane/object.h"

// The numbers of the active lottery kind, read-only. The objects belong to the program and live until
// another kind is activated, so none needs a Release. Positions count from 1, a lookup that finds nothing
// gives null, texts are GBK and come as GiveText makes them, and a colour has red in its low byte.
namespace zorvane {

class IBall : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("5D031E63-90CB-4D81-9AEE-36FF1AE6D172");

  virtual int GetNumber() const = 0;
  virtual bool GetName(char** out) const = 0;
  virtual std::uint32_t GetBackgroundColour() const = 0;
};

class IBallRegion : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("5A65FD82-4AA4-413B-BD97-C502E84741B3");

  virtual bool GetCode(char** out) const = 0;
  virtual bool GetName(char** out) const = 0;
  virtual std::uint32_t GetBackgroundColour() const = 0;
  virtual int GetBallCount() const = 0;
  // The numbers ascend; -1 outside the range.
  virtual int GetBallAt(int position) const = 0;
  // The position of that number; 0 when the region lacks it.
  virtual int HasBall(int number) const = 0;
};

class IBallRegions : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("B444893F-4BD3-4F35-8687-F63C7A6EDA6A");

  virtual bool GetCode(char** out) const = 0;
  virtual bool GetName(char** out) const = 0;
  virtual bool IsUserDefined() const = 0;
  virtual std::uint32_t GetBackgroundColour() const = 0;
  virtual int GetRegionCount() const = 0;
  virtual IBallRegion* GetRegionAt(int position) const = 0;
  virtual IBallRegion* FindRegionByCode(std::string_view code) const = 0;
};

class IBallGroup : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("53405CFC-1B3C-436B-A611-B93441F24CA0");

  virtual bool GetCode(char** out) const = 0;
  virtual bool GetName(char** out) const = 0;
  // Not 0 when the positions of the numbers matter. `orderEx` may be null.
  virtual int GetOrder(int* orderEx) const = 0;
  // How often one number may occur in a draw; 0 means once.
  virtual int GetRepeat() const = 0;
  virtual int GetResultBallCount() const = 0;
  virtual bool GetResultName(char** out) const = 0;
  virtual int GetChooseBallCount() const = 0;
  virtual std::uint32_t GetBallColour() const = 0;
  virtual std::uint32_t GetTextColour() const = 0;
  virtual int GetBallContent() const = 0;
  virtual int GetBallContentArrange() const = 0;
  virtual int GetBallShape() const = 0;
  virtual int GetBallShapeArrange() const = 0;
  virtual std::uint32_t GetBackgroundColour() const = 0;
  virtual int GetBallCount() const = 0;
  virtual IBall* GetBallAt(int position) const = 0;
  virtual IBall* FindBallByNumber(int number) const = 0;
  virtual IBall* FindBallByName(std::string_view name) const = 0;
  virtual int GetRegionSetCount() const = 0;
  virtual IBallRegions* GetRegionSetAt(int position) const = 0;
  virtual IBallRegions* FindRegionSetByCode(std::string_view code) const = 0;
};

class ILotteryBall : public IEsObject {
 public:
  static constexpr Guid kIid = MakeGuid("56730D2D-08EF-4112-9412-1859DC994838");

  virtual int GetGroupCount() const = 0;
  virtual IBallGroup* GetGroupAt(int position) const = 0;
  virtual IBallGroup* FindGroupByCode(std::string_view code) const = 0;
};

}  // namespace zorvane
