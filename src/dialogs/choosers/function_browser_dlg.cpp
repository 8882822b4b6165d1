#include "dialogs/choosers/function_browser_dlg.h"

#include <span>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"

namespace zorvane {
namespace {

using ui::Kind;
using Mode = CFunctionBrowserDlg::Mode;

enum ImageIndex { kImageFunction, kImageFilterCategory, kImageFixingCategory, kImageKillingCategory };

struct Category {
  int functionClass;
  int textId;
  ImageIndex image;
};

// Each group of four: common, pick-related, history-related, and related to both.
constexpr Category kFilterCategories[] = {{0, texts::kFiltersCommon, kImageFilterCategory},
                                          {1, texts::kFiltersOfPicks, kImageFilterCategory},
                                          {2, texts::kFiltersOfHistory, kImageFilterCategory},
                                          {3, texts::kFiltersOfPicksAndHistory, kImageFilterCategory}};
constexpr Category kArgumentCategories[] = {kFilterCategories[0], kFilterCategories[2]};
constexpr Category kSourceCategories[] = {{10, texts::kFixingCommon, kImageFixingCategory},
                                          {11, texts::kFixingOfPicks, kImageFixingCategory},
                                          {12, texts::kFixingOfHistory, kImageFixingCategory},
                                          {13, texts::kFixingOfPicksAndHistory, kImageFixingCategory},
                                          {20, texts::kKillingCommon, kImageKillingCategory},
                                          {21, texts::kKillingOfPicks, kImageKillingCategory},
                                          {22, texts::kKillingOfHistory, kImageKillingCategory},
                                          {23, texts::kKillingOfPicksAndHistory, kImageKillingCategory}};

struct Listing {
  FunctionListKind list;
  std::span<const Category> categories;
};

// In the order of Mode.
constexpr Listing kListings[] = {{FunctionListKind::Filter, kFilterCategories},
                                 {FunctionListKind::Filter, kArgumentCategories},
                                 {FunctionListKind::SchemeSource, kSourceCategories},
                                 {FunctionListKind::RuleSource, kSourceCategories}};

}  // namespace

CFunctionBrowserDlg::CFunctionBrowserDlg(const FeatureCatalog& features, Mode mode)
    : Dialog(
          {.width = 600,
           .height = 280,
           .title = texts::kFunctionBrowserTitle,
           .controls =
               {{kTree, Kind::TreeView, {0, 0, 340, 280}},
                {kSyntaxEdit, Kind::Edit, {342, 1, 258, 12}},
                {kDescriptionEdit, Kind::Edit, {342, 14, 258, 232}, {}, ui::kMultiLine | ui::kReadOnly},
                {ui::kIdOk, Kind::Button, {396, 256, 50, 14}, texts::kFunctionBrowserOk, ui::kDefaultButton},
                {ui::kIdCancel, Kind::Button, {496, 256, 50, 14}, texts::kFunctionBrowserCancel}}}),
      features_(features),
      mode_(mode) {}

void CFunctionBrowserDlg::OnInitDialog() {
  auto& tree = Item<ui::TreeView>(kTree);
  tree.SetImages({ui::Icon::Function, ui::Icon::Folder, ui::Icon::Pin, ui::Icon::Cross});
  BuildFunctionTree();
  tree.onSelect = [this, &tree](ui::TreeItem node) {
    ShowFunction(tree.DataOf<const CFunctionEntry*>(node));
  };
}

void CFunctionBrowserDlg::BuildFunctionTree() {
  auto& tree = Item<ui::TreeView>(kTree);
  const Listing& listing = kListings[static_cast<int>(mode_)];
  for (const Category& category : listing.categories) {
    const ui::TreeItem node =
        tree.Add(ui::TreeItem::None, CTextTable::GetText(category.textId), category.image);
    for (const auto& entry : features_.Functions(listing.list)) {
      const CFunctionEntry& function = *entry;
      if (function.functionClass != category.functionClass) continue;
      tree.Add(node, function.GetCode() + " - " + function.GetName(), kImageFunction, &function);
    }
    tree.Expand(node);
    if (tree.ChildrenOf(node).empty()) tree.Remove(node);
  }
}

void CFunctionBrowserDlg::ShowFunction(const CFunctionEntry* function) {
  Item(ui::kIdOk).Enable(function != nullptr);
  SetItemText(kSyntaxEdit, function ? function->syntax : "");
  SetItemText(kDescriptionEdit, function ? function->description : "");
}

}  // namespace zorvane
