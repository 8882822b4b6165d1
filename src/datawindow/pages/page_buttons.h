#pragma once

// The codes that the bar of each page sends to its grid.
namespace zorvane {

enum class HistoryButton {
  Help = 0,
  Import = 1,
  Export = 2,
  Report = 3,
  ImportScript = 21,
  ExportScript = 22
};

enum class RuleButton { Add = 1, Delete, Edit, Save, Cancel, Reload, Import, Export };

enum class PicksButton {
  PickByRule = 1,
  PastRuns,
  Tally,
  DeleteRun,
  DeleteAllRuns,
  Export,
  Import,
  PickByScheme = 11,
};

}  // namespace zorvane
