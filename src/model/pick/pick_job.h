#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/pick/selection.h"
#include "model/table/data_row.h"

// The records that carry a pick, tally or import from its command to the worker and on to the view. They
// have no lock: each belongs to one thread at a time and is handed on whole.
namespace zorvane {

// A row that a job reads. The tasks of a job mostly name the same draws, so the row is shared and constant.
struct CPickRowItem {
  std::string key;  // A draw's period as the history grid shows it, or the id of a rule or scheme.
  std::shared_ptr<const CDataRow> row;
};

// One target period of a pick job.
class CPickTask {
 public:
  std::string key;           // The target period as the history grid shows it.
  std::string targetPeriod;  // The same as a plain number.
  int pickCount = 0;         // A task that asks for less than one pick is skipped.
  int referencePeriods = 0;  // How many reference draws were asked for; there may be fewer.
  std::string ruleId;        // The key of the rule, scheme or chooser.
  bool schemeFlag = false;
  CPickRowItem target;  // No row while the period is not drawn yet.
  CPickRowItem rule;    // The rule or scheme row, or the one made for a chooser.

  // The draw just before the target comes first. False for an empty key or one that is there already.
  bool AddReference(CPickRowItem draw);
  const std::vector<CPickRowItem>& References() const { return references_; }
  int GetReferenceCount() const { return static_cast<int>(references_.size()); }
  // From 1; null outside.
  const CPickRowItem* GetReferenceAt(int number) const;
  // The number of the reference draw with that key; 0 when there is none.
  int FindReference(std::string_view periodKey) const;

 private:
  std::vector<CPickRowItem> references_;
  bool descending_ = true;  // The keys fall, as they normally do, so a lookup can bisect.
};

enum class PickJobType { Rule = 0, Scheme = 1 };

enum class PickJobState { Built = 0, RunStored = 1, FinishedWithFailures = 2, Finished = 3 };

struct CPickJob {
  PickJobType type = PickJobType::Rule;
  std::string description;
  bool namedByProgram = false;   // The user gave no name, so the description is the one the program made.
  std::string chooseOptions;     // What an installed chooser was told by the user, or has noted since.
  std::vector<CPickTask> tasks;  // In target order.
  PickJobState state = PickJobState::Built;
  std::string runAid;  // The key of the run row, once that is stored.
  std::string runId;
  std::vector<CDataRow> resultRows;  // The detail rows, in the order they were stored.
  bool storeRefused = false;         // The database refused to store or read a row; the user is told.
  // The text that tells the user why, taken as the refusal came, before the server may answer again.
  int storeRefusalText = 0;
  // Said in place of that text where the disk refused the run: the full disk or the refused file, and what
  // the run kept.
  std::string storeRefusalWords;
  bool searchFailed = false;    // A search found no pick that it could judge; the user is told.
  bool chooserFailed = false;   // The chooser could not run, or not to its end; the user is told.
  int unfinishedText = 0;       // Why the run holds fewer picks than asked for, where nothing above says it.
  int picksFailingFilters = 0;  // Picks kept although a strict filter item refused them; the user is told.

  // False when the task has no key or its target is in the job already.
  bool AddTask(CPickTask task);
  // Only such a job is handed to the picks view.
  bool HasResult() const { return state > PickJobState::RunStored; }
};

enum class TallyJobState { New = 0, Started = 1, Tallying = 2, Finished = 3 };

struct CTallyJob {
  std::string runAid;  // The stored run to tally.
  std::string runId;
  std::vector<CSelectedRowRef> draws;
  TallyJobState state = TallyJobState::New;
  bool storeRefused = false;  // As in a pick job.
  int storeRefusalText = 0;

  bool HasResult() const { return state > TallyJobState::Started; }
};

// One run of an imported pick text.
struct CImportEntry {
  std::string runAid;
  std::string runId;
  int iid = 0;               // The item number of all its detail rows.
  std::string targetPeriod;  // Empty when the line gives none.
  std::vector<CDataRow> rows;
};

struct CImportList {
  std::vector<CImportEntry> entries;

  // How many rows each entry has; 0 when they differ.
  int CommonRowCount() const;
  int TotalRowCount() const;
};

}  // namespace zorvane
