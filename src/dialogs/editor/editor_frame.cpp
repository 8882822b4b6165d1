#include "dialogs/editor/editor_frame.h"

#include "dialogs/editor/simple_pages.h"
#include "dialogs/filters/filter_page.h"
#include "dialogs/requirements/result_req_page.h"
#include "model/texts/text_ids.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using ui::Kind;

// In dialog units.
constexpr int kWidth = 602;
constexpr int kHeight = 414;
constexpr ui::Place kPagePlace{172, 20, kEditorPageWidth, kEditorPageHeight};

// Where the frame's controls go. On a screen too low for the editor, the buttons leave the strip below the
// page for the foot of the tree, which gives up that height, and the title moves up, so that the page
// keeps its whole size.
struct FramePlaces {
  ui::Place tree;
  ui::Place title;
  ui::Place page;
  ui::Place ok;
  ui::Place cancel;
};
constexpr FramePlaces kUsual{
    {0, 0, 170, kHeight}, {172, 4, 366, 12}, kPagePlace, {321, 394, 50, 14}, {405, 394, 50, 14}};
constexpr int kCrampedHeight = kPagePlace.height + 16;
constexpr FramePlaces kCramped{{0, 0, 170, kCrampedHeight - 20},
                               {172, 2, 366, 12},
                               {172, 16, kEditorPageWidth, kEditorPageHeight},
                               {27, kCrampedHeight - 17, 50, 14},
                               {93, kCrampedHeight - 17, 50, 14}};

const FramePlaces& PlacesFor(ui::Size client) {
  return client.height < ui::UnitsToPixels(kHeight) ? kCramped : kUsual;
}

ui::DialogLayout Layout(ui::Caption title) {
  return {
      .width = kWidth,
      .height = kHeight,
      .title = std::move(title),
      .frame = {.cramped = ui::ToPixels({0, 0, kWidth, kCrampedHeight}).Extent()},
      .controls = {
          {EditorFrame::kTree, Kind::TreeView, kUsual.tree},
          {EditorFrame::kTitle, Kind::Label, kUsual.title},
          {EditorFrame::kOverview, Kind::Edit, kUsual.page, {}, ui::kMultiLine | ui::kReadOnly | ui::kHidden},
          {ui::kIdOk, Kind::Button, kUsual.ok, texts::kOk, ui::kDefaultButton},
          {ui::kIdCancel, Kind::Button, kUsual.cancel, texts::kCancel}}};
}

// In the order of NodeKind.
ui::ImageList NodeImages() {
  using enum ui::Icon;
  return {Name, Description, Type, Chart, Requirement, BallGroup, GroupItem, Stage, Step, Funnel};
}

}  // namespace

EditorFrame::EditorFrame(ui::Caption title, std::string_view initialColumn)
    : Dialog(Layout(std::move(title))), initialColumn_(initialColumn) {}

void EditorFrame::OnInitDialog() {
  Tree().SetImages(NodeImages());
  BuildTree();
  Tree().onSelect = [this](ui::TreeItem node) { OnTreeSelChanged(node); };
  Tree().Select(initialNode_);
}

ui::TreeItem EditorFrame::AddNode(ui::TreeItem parent, NodeKind kind, const ui::Caption& text,
                                  std::string_view column, std::any data) {
  const ui::TreeItem node = Tree().Add(parent, text.Text(), ImageOf(kind), std::move(data));
  if (!column.empty()) columnNodes_.emplace(column, node);
  if (initialNode_ == ui::TreeItem::None || (!column.empty() && column == initialColumn_))
    initialNode_ = node;
  return node;
}

void EditorFrame::AddSharedNode(NodeKind kind) {
  constexpr struct {
    NodeKind kind;
    int text;
    std::string_view column;
  } kNodes[] = {{NodeKind::Name, texts::kNameNode, plan_column::kName},
                {NodeKind::Description, texts::kDescriptionNode, plan_column::kDescription},
                {NodeKind::Requirements, texts::kRequirementsNode, plan_column::kRequirements},
                {NodeKind::Filters, texts::kFiltersNode, plan_column::kFilters}};
  for (const auto& node : kNodes) {
    if (node.kind == kind) AddNode(ui::TreeItem::None, kind, node.text, node.column);
  }
}

ui::TreeItem EditorFrame::AddBallGroupNode(std::string_view groupName, std::string_view column,
                                           std::any data) {
  return AddNode(ui::TreeItem::None, NodeKind::BallGroup,
                 CTextTable::GetText(texts::kBallGroupNode) + std::string(groupName), column,
                 std::move(data));
}

void EditorFrame::ShowPage(ui::TreeItem node) {
  switch (GetNodeKind(node)) {
    case NodeKind::Name:
      return SeatPage(texts::kNameTitle, std::make_unique<CNamePage>(Edited()));
    case NodeKind::Description:
      return SeatPage(texts::kDescriptionTitle, std::make_unique<CDescriptionPage>(Edited()));
    case NodeKind::Requirements:
      return SeatPage(texts::kRequirementsTitle, std::make_unique<CResultReqPage>(Edited()));
    case NodeKind::Filters:
      return SeatPage(texts::kFiltersTitle, std::make_unique<CFilterPage>(Edited()));
    default:
      break;
  }
}

void EditorFrame::SeatPage(const ui::Caption& title, std::unique_ptr<EditorPage> page) {
  SetItemText(kTitle, title.Text());
  page_ = std::move(page);
  page_->CreatePage(this, ui::ToPixels(PlacesFor(ClientRect().Extent()).page));
}

void EditorFrame::OnSize(ui::Size client) {
  const FramePlaces& places = PlacesFor(client);
  Tree().SetBounds(ui::ToPixels(places.tree));
  Item(kTitle).SetBounds(ui::ToPixels(places.title));
  Item(kOverview).SetBounds(ui::ToPixels(places.page));
  Item(ui::kIdOk).SetBounds(ui::ToPixels(places.ok));
  Item(ui::kIdCancel).SetBounds(ui::ToPixels(places.cancel));
  if (page_) page_->SetBounds(ui::ToPixels(places.page));
}

void EditorFrame::ShowOverview(const ui::Caption& title, std::string_view text) {
  SetItemText(kTitle, title.Text());
  SetItemText(kOverview, text);
  Item(kOverview).Show();
}

void EditorFrame::OnTreeSelChanged(ui::TreeItem node) {
  SavePage();
  page_.reset();
  SetItemText(kTitle, {});
  Item(kOverview).Hide();
  if (node != ui::TreeItem::None) ShowPage(node);
}

void EditorFrame::SavePage() {
  if (page_) page_->Save();
}

void EditorFrame::OnOK() {
  SavePage();
  if (const std::optional<CodeError> fault = Edited().FindFault(); fault && !AcceptFault(*fault)) return;
  result_ = Edited().WriteRecord();
  EndDialog(ui::kIdOk);
}

// Going back shows the column at fault, where it has a node.
bool EditorFrame::AcceptFault(const CodeError& fault) {
  const std::string question =
      UnusableRuleQuestion(Edited().Table(), Edited().Context().lottery.balls, fault);
  if (!ui::AskToGoBack(this, question)) return true;
  if (const auto found = columnNodes_.find(fault.column); found != columnNodes_.end())
    Tree().Select(found->second);
  return false;
}

}  // namespace zorvane
