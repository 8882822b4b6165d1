// The host's interfaces to draws and stored picks.
#include "model/lottery/ball_model.h"
#include "model/pick/pick_job.h"
#include "platform/number_text.h"
#include "script/host/feature_bridge.h"
#include "script/host/host_access.h"

namespace zorvane {
namespace {

constexpr std::string_view kPeriodColumn = "id";

std::string BallColumn(const char* group, int index) { return BallColumnName(TextOf(group), index); }

// Null without the row or the column.
const std::string* FindCell(const CFunctionHost& host, std::string_view table, const CDataRow* row,
                            std::string_view column) {
  const CTableSchema* schema = host.Owner().Lottery().schemas.FindTable(table);
  const int position = schema ? schema->PositionOfField(column) : 0;
  return row && position > 0 ? &row->GetValue(position) : nullptr;
}

bool GiveCell(const std::string* cell, char** out) { return cell && GiveText(*cell, out); }

class HistoryAccess final : public HostAccess<IHistoryAccess> {
 public:
  using HostAccess::HostAccess;

  int CheckHistoryRecordCount() override { return host_.Task() ? host_.Task()->GetReferenceCount() : 0; }
  bool CheckMaxHistoryRecordId(char** out) override { return CheckHistoryRecordId(1, out); }
  bool CheckMinHistoryRecordId(char** out) override {
    return CheckHistoryRecordId(CheckHistoryRecordCount(), out);
  }

  // Periods are compared as numbers, so their padding does not matter.
  int CheckHistoryRecordNumber(const char* id) override {
    const auto period = ScanInt64(TextOf(id));
    for (int position = 1; period && position <= CheckHistoryRecordCount(); ++position) {
      const std::string* cell = Cell(position, kPeriodColumn);
      if (cell && ScanInt64(*cell) == period) return position;
    }
    return 0;
  }

  bool CheckHistoryRecordId(int position, char** out) override {
    return GiveCell(Cell(position, kPeriodColumn), out);
  }
  bool CheckHistoryRecordDataEx(int position, const char* group, int index, char** out) override {
    return GiveCell(Cell(position, BallColumn(group, index)), out);
  }
  bool CheckHistoryRecordData(int position, const char* column, char** out) override {
    return GiveCell(Cell(position, TextOf(column)), out);
  }

 private:
  const std::string* Cell(int position, std::string_view column) const {
    const CPickRowItem* draw = host_.Task() ? host_.Task()->GetReferenceAt(position) : nullptr;
    return FindCell(host_, "history", draw ? draw->row.get() : nullptr, column);
  }
};

class TargetAccess final : public HostAccess<ITargetAccess> {
 public:
  using HostAccess::HostAccess;

  bool CheckTargetRecordId(char** out) override { return Give(kPeriodColumn, out); }
  bool CheckTargetRecordDataEx(const char* group, int index, char** out) override {
    return Give(BallColumn(group, index), out);
  }
  bool CheckTargetRecordData(const char* column, char** out) override { return Give(TextOf(column), out); }

 private:
  bool Give(std::string_view column, char** out) const {
    return GiveCell(FindCell(host_, "history", host_.TargetRow(), column), out);
  }
};

class TargetChooseAccess final : public HostAccess<ITargetChooseAccess> {
 public:
  using HostAccess::HostAccess;

  bool CheckChooseRecordDataEx(const char* group, int index, char** out) override {
    return CheckChooseRecordData(BallColumn(group, index).c_str(), out);
  }
  bool CheckChooseRecordData(const char* column, char** out) override {
    return GiveCell(FindCell(host_, "choose_detail", host_.CheckedPickRow(), TextOf(column)), out);
  }
};

}  // namespace

std::unique_ptr<IHistoryAccess> MakeHistoryAccess(CFunctionHost& host) {
  return std::make_unique<HistoryAccess>(host);
}
std::unique_ptr<ITargetAccess> MakeTargetAccess(CFunctionHost& host) {
  return std::make_unique<TargetAccess>(host);
}
std::unique_ptr<ITargetChooseAccess> MakeTargetChooseAccess(CFunctionHost& host) {
  return std::make_unique<TargetChooseAccess>(host);
}

}  // namespace zorvane
