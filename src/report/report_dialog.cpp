#include "report/report_dialog.h"

#include <algorithm>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "report/history/report_parameters.h"
#include "ui/help.h"

namespace zorvane {
namespace {

using ui::Kind;
using enum ReportSelectDialog::ControlId;

constexpr int kFirstLabel = 1093;
constexpr int kGroupImage = 0;
constexpr int kReportImage = 1;

// In dialog units. The tree is wide enough for the longest built-in title.
constexpr int kTreeWidth = 160;
constexpr ui::Place kWhole{0, 0, kTreeWidth + 552, 391};
constexpr ui::Place kOutput{kTreeWidth, 0, 551, 322};
// On a screen too small for the first size, the settings row's wide drop lists give up to this much of
// their width first, and the tree then up to the next; the report's grid gives up to this much of its
// height. The controls beside and below them move along.
constexpr int kListsGive = 60;
constexpr int kTreeGives = 60;
constexpr int kOutputGives = 120;
// The settings row's column of wide drop lists ends here, from the tree's right edge.
constexpr int kWideColumnEnd = 302;

struct ParameterPlace {
  int id;
  Kind kind;
  int labelWidth;
  int x;  // From the tree's right edge.
  int y;
  int width;
};

// In the order of kParameterNames.
constexpr ParameterPlace kParameterPlaces[] = {
    {1033, Kind::DropList, 72, 76, 326, 226}, {1034, Kind::Edit, 72, 76, 342, 55},
    {1042, Kind::Edit, 112, 247, 342, 55},    {1035, Kind::DropList, 72, 76, 358, 226},
    {1036, Kind::DropList, 72, 76, 374, 226}, {1037, Kind::DropList, 82, 386, 326, 96},
    {1038, Kind::DropList, 82, 386, 342, 96}, {1039, Kind::DropList, 82, 386, 358, 96},
    {1040, Kind::DropList, 82, 386, 374, 96}};

ui::DialogLayout Layout() {
  ui::DialogLayout layout{.width = kWhole.width,
                          .height = kWhole.height,
                          .title = texts::kReportTitle,
                          .frame = {.resizable = true,
                                    .cramped = ui::ToPixels({0, 0, kWhole.width - kListsGive - kTreeGives,
                                                             kWhole.height - kOutputGives})
                                                   .Extent()},
                          .controls = {{kTree, Kind::TreeView, {0, 0, kTreeWidth, kWhole.height}}}};
  int index = 0;
  for (const auto& [id, kind, labelWidth, x, y, width] : kParameterPlaces) {
    const ui::Place label{kTreeWidth + x - labelWidth, y + 2, labelWidth - 2, 8};
    layout.controls.push_back(
        {kFirstLabel + index, Kind::Label, label, texts::kFirstReportLabel + index, ui::kRightAligned});
    layout.controls.push_back(
        {id, kind, {kTreeWidth + x, y, width, 12}, {}, kind == Kind::Edit ? ui::kDigitsOnly : 0u});
    ++index;
  }
  constexpr int kButtons = kTreeWidth + 493;
  layout.controls.insert(
      layout.controls.end(),
      {{kRun, Kind::Button, {kButtons, 332, 50, 14}, texts::kReportRun},
       {kHelp, Kind::Button, {kButtons, 350, 50, 14}, texts::kReportHelp, ui::kHidden},
       {ui::kIdOk, Kind::Button, {kButtons, 368, 50, 14}, texts::kClose, ui::kDefaultButton}});
  return layout;
}

// How much larger than at first the client area is; less than nothing where the screen keeps it smaller.
ui::Size Growth(const ui::Window& dialog) {
  const ui::Rect now = dialog.ClientRect();
  const ui::Rect first = ui::ToPixels(kWhole);
  return {now.Width() - first.Width(), now.Height() - first.Height()};
}

// How much of their widths the wide drop lists and the tree give up to a client area narrower than at first.
struct Shrink {
  int lists;
  int tree;
};

Shrink ShrinkOf(const ui::Window& dialog) {
  const int lacking = std::max(-Growth(dialog).width, 0);
  const int lists = std::min(lacking, ui::UnitsToPixels(kListsGive));
  return {lists, std::min(lacking - lists, ui::UnitsToPixels(kTreeGives))};
}

// A settings control's place where the wide drop lists are `give` pixels narrower than at first: what lies
// right of them moves left with their right edge, as does the edit of the reference count that ends at it,
// whose label gets narrower in its place.
ui::Rect SettingsPlace(const ui::Window& control, ui::Rect first, int give) {
  constexpr int kReferenceEdit = 1042;
  constexpr int kReferenceLabel = kFirstLabel + 2;
  const int columnEnd = ui::UnitsToPixels(kTreeWidth + kWideColumnEnd);
  if (control.Id() == kReferenceEdit || first.left >= columnEnd) return first.Moved(-give, 0);
  if (control.Id() == kReferenceLabel || first.right == columnEnd) first.right -= give;
  return first;
}

IDataWindowShell* ShellOf(IReport* report) {
  try {
    return Query<IDataWindowShell>(report).get();
  } catch (...) {  // An installed library may throw anything.
    return nullptr;
  }
}

}  // namespace

ReportSelectDialog::ReportSelectDialog(const ReportCatalog& catalog, std::filesystem::path installRoot)
    : Dialog(Layout()), catalog_(catalog), installRoot_(std::move(installRoot)) {
  parameters_.onChange = [this](const char* name, const char* value, const char* title) {
    if (report_) report_->ChangeControlData(name, value, title);
  };
}

void ReportSelectDialog::OnInitDialog() {
  for (std::size_t index = 0; index < kParameterNames.size(); ++index) {
    parameters_.Add(kParameterNames[index], Item(kParameterPlaces[index].id));
  }
  for (Window* control : Children()) {
    if (control->Id() != kTree) bottomControls_.emplace_back(control, control->Bounds());
  }
  SetMinimumSize(ui::ToPixels(kWhole).Extent());
  OnSize(ClientRect().Extent());  // The screen may have kept the dialog smaller than at first.
  OnClick(kRun, [this] {
    if (report_) report_->DataFillReport();
  });
  // Without a draw no report has anything to count; the history does not change while the dialog is open.
  std::string newest;
  std::string oldest;
  Item(kRun).Enable(catalog_.DataSource().GetDrawRangeStr(newest, oldest) > 0);
  OnClick(kHelp, [this] { ui::ShowHelp(this, installRoot_, reportName_); });
  FillReportTree();
  OnSelectReport({});
}

void ReportSelectDialog::FillReportTree() {
  auto& tree = Item<ui::TreeView>(kTree);
  tree.SetImages({ui::Icon::Folder, ui::Icon::Chart});
  const ui::TreeItem basic =
      tree.Add(ui::TreeItem::None, CTextTable::GetText(texts::kBasicReports), kGroupImage);
  const ui::TreeItem extended =
      tree.Add(ui::TreeItem::None, CTextTable::GetText(texts::kExtendedReports), kGroupImage);
  for (int position = 1; position <= catalog_.GetModuleCount(); ++position) {
    const CReportModule& module = *catalog_.GetModuleAt(position);
    tree.Add(module.group == ReportGroup::Basic ? basic : extended, module.title, kReportImage, position);
  }
  tree.Expand(basic);
  tree.Expand(extended);
  tree.onDoubleClick = [this, &tree](ui::TreeItem item) {
    if (const CReportModule* module = catalog_.GetModuleAt(tree.DataOf<int>(item)))
      OnSelectReport(module->name);
  };
}

bool ReportSelectDialog::OnSelectReport(std::string_view name) {
  if (report_ && name == reportName_) return true;
  CloseReport();
  const CReportModule* module = catalog_.FindModule(name);
  if (!module) module = catalog_.GetModuleAt(1);
  OwnedReport report = module ? module->CreateReport() : nullptr;
  shell_ = ShellOf(report.get());
  if (!shell_) return false;

  report_ = std::move(report);
  reportName_ = module->name;
  parameters_.EnableAll();
  report_->SetDataSource(&catalog_.DataSource());
  report_->SetHost(&parameters_);
  report_->Reset();
  report_->SetName(module->title.c_str());
  module->Equip(*report_);
  shell_->Create(this);
  PlaceReport();
  Item(kHelp).Show(ui::HasHelp(installRoot_, reportName_));
  return true;
}

void ReportSelectDialog::CloseReport() {
  if (shell_) std::exchange(shell_, nullptr)->Destroy();
  report_.reset();
  reportName_.clear();
  Item(kHelp).Hide();
}

void ReportSelectDialog::OnDestroy() {
  CloseReport();
  parameters_.Clear();
  bottomControls_.clear();
}

void ReportSelectDialog::OnSize(ui::Size client) {
  if (bottomControls_.empty()) return;
  const Shrink shrink = ShrinkOf(*this);
  Item(kTree).SetBounds({0, 0, ui::UnitsToPixels(kTreeWidth) - shrink.tree, client.height});
  const int down = Growth(*this).height;
  for (const auto& [control, first] : bottomControls_)
    control->SetBounds(SettingsPlace(*control, first, shrink.lists).Moved(-shrink.tree, down));
  PlaceReport();
}

void ReportSelectDialog::PlaceReport() {
  Window* window = shell_ ? shell_->GetHwnd() : nullptr;
  if (!window) return;
  const ui::Rect first = ui::ToPixels(kOutput);
  const ui::Size growth = Growth(*this);
  window->SetBounds({first.left - ShrinkOf(*this).tree, first.top, first.right + growth.width,
                     first.bottom + growth.height});
  window->Show();
}

}  // namespace zorvane
