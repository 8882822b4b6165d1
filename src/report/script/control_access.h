/*
 * Maps a setter, a getter and a range call per parameter onto private helpers that take the
 * parameter as an argument. Setters write to the report's own parameters while getters ask the
 * host, so a getter need not return what was just set. Without a host the getters fail and the
 * setters still work. The object holds no values, only references to the report, its parameters
 * and its host pointer.
 */
#pragma once

#include "report/history/report_parameters.h"
#include "zorvane/report_script.h"

namespace zorvane {

// The nine parameters of a script report, for its script (`control`) and its library. Values are the
// report's own; what the dialog shows is read from the host, when there is one.
class ControlAccess final : public IControlAccess {
 public:
  // All must outlive the access; `host` may change.
  ControlAccess(IEsObject& report, ReportParameters& parameters, IReportHost* const& host)
      : report_(report), parameters_(parameters), host_(host) {}

  QueryResult QueryInterface(const Guid& iid, void** out) override {
    // The report answers for this object, so an interface obtained here comes from the report.
    return report_.QueryInterface(iid, out);
  }
  // Nothing is counted: Release never frees the object, whose lifetime is up to its owner.
  std::uint32_t AddRef() override { return 0; }
  std::uint32_t Release() override { return 0; }

  void SetValue(Parameter parameter, const char* value) {
    // Stored without a check against the parameter's range, and the host is not told.
    parameters_[parameter].currentValue = TextOf(value);
  }
  // None without a host.
  std::optional<std::string> ShownValue(Parameter parameter) const;
  RefPtr<CRangeValueList> Range(Parameter parameter) const { return parameters_.Shared(parameter); }

  bool SetHID(const char* value) override { return Set(Parameter::HID, value); }
  bool GetHID(char** out) override { return Get(Parameter::HID, out); }
  bool SetHCount(const char* value) override { return Set(Parameter::HCount, value); }
  bool GetHCount(char** out) override { return Get(Parameter::HCount, out); }
  bool SetRCount(const char* value) override { return Set(Parameter::RCount, value); }
  bool GetRCount(char** out) override { return Get(Parameter::RCount, out); }
  bool SetSMode(const char* value) override { return Set(Parameter::SMode, value); }
  bool GetSMode(char** out) override { return Get(Parameter::SMode, out); }
  bool SetSCount(const char* value) override { return Set(Parameter::SCount, value); }
  bool GetSCount(char** out) override { return Get(Parameter::SCount, out); }
  bool SetBallGroup(const char* value) override { return Set(Parameter::BallGroup, value); }
  bool GetBallGroup(char** out) override { return Get(Parameter::BallGroup, out); }
  bool SetResultBall(const char* value) override { return Set(Parameter::ResultBall, value); }
  bool GetResultBall(char** out) override { return Get(Parameter::ResultBall, out); }
  bool SetBallRegions(const char* value) override { return Set(Parameter::BallRegions, value); }
  bool GetBallRegions(char** out) override { return Get(Parameter::BallRegions, out); }
  bool SetBallRegion(const char* value) override { return Set(Parameter::BallRegion, value); }
  bool GetBallRegion(char** out) override { return Get(Parameter::BallRegion, out); }
  IRangeValueList* GetHIDRange() override { return Give(Parameter::HID); }
  IRangeValueList* GetHCountRange() override { return Give(Parameter::HCount); }
  IRangeValueList* GetRCountRange() override { return Give(Parameter::RCount); }
  IRangeValueList* GetSModeRange() override { return Give(Parameter::SMode); }
  IRangeValueList* GetSCountRange() override { return Give(Parameter::SCount); }
  IRangeValueList* GetBallGroupRange() override { return Give(Parameter::BallGroup); }
  IRangeValueList* GetResultBallRange() override { return Give(Parameter::ResultBall); }
  IRangeValueList* GetBallRegionsRange() override { return Give(Parameter::BallRegions); }
  IRangeValueList* GetBallRegionRange() override { return Give(Parameter::BallRegion); }

 private:
  // Succeeds whatever the value, because SetValue has no way to refuse one.
  bool Set(Parameter parameter, const char* value) {
    SetValue(parameter, value);
    return true;
  }
  bool Get(Parameter parameter, char** out) const;
  // Detach gives up the pointer without releasing it, so the reference passes to the caller, who
  // has to release it.
  IRangeValueList* Give(Parameter parameter) const { return Range(parameter).Detach(); }

  IEsObject& report_;
  ReportParameters& parameters_;
  // Refers to the pointer variable itself, so a host set or removed later is seen at the next
  // call; binding it to a temporary would leave it dangling.
  IReportHost* const& host_;
};

}  // namespace zorvane
