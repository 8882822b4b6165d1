#pragma once

#include <gtest/gtest.h>

#include "dialogs/choosers/dialog_tree.h"
#include "dialogs/choosers/function_browser_dlg.h"
#include "dialogs/choosers/two_list_picker.h"
#include "dialogs/editor/editor_frame.h"
#include "dialogs/filters/keypad_dialogs.h"
#include "driver/driver.h"
#include "platform/gbk.h"

// What a user does with the painted lists and the dialogs of the editors.
namespace zorvane::test::moves {

using namespace ui::driver;

// Clicks the first cell with each of the numbers.
inline void SelectCells(CSimpleListView& list, const std::vector<int>& numbers) {
  list.Model().ClearSelection();
  for (const int number : numbers) {
    const std::vector<int> shown = list.Model().Numbers();
    const auto* item = list.Model().GetAt(std::ranges::find(shown, number) - shown.begin() + 1);
    ASSERT_TRUE(list.EnsureVisible(item)) << number;
    Click(list, list.Model().CellRect(*item).Center(), list.multiSelect ? kControl : With{});
  }
}

inline CSimpleListView& ListOf(ui::Dialog& dialog, int id) { return *Find<CSimpleListView>(&dialog, id); }

inline void Add(ui::Dialog& dialog, const std::vector<int>& numbers) {
  SelectCells(ListOf(dialog, TwoListPicker::kAvailableList), numbers);
  Click(*Find<ui::Button>(&dialog, TwoListPicker::kAddButton));
}

inline void Remove(ui::Dialog& dialog, const std::vector<int>& numbers) {
  SelectCells(ListOf(dialog, TwoListPicker::kChosenList), numbers);
  Click(*Find<ui::Button>(&dialog, TwoListPicker::kRemoveButton));
}

// Positions from the root down, each from 1. The rows above it are expanded first.
inline void ClickRow(ui::Window& dialog, std::initializer_list<int> positions) {
  DialogTree& tree = *Find<DialogTree>(&dialog);
  CTreeListNode* node = &tree.Root();
  for (const int position : positions) node = node->GetChild(position);
  ASSERT_TRUE(tree.EnsureVisible(node));
  Click(tree, tree.Root().RowBand(*node).Center());
}

inline std::string SelectedRow(ui::Window& dialog) {
  const CTreeListNode* node = Find<DialogTree>(&dialog)->Selected();
  return node ? node->GetItem()->GetText() : "";
}

// Clicks a button that opens a dialog, and plays that one.
inline void Open(ui::Dialog& dialog, int button, std::function<void(ui::Dialog&)> play) {
  OnNextDialog(std::move(play));
  Click(dialog.Item(button));
}

inline void Accept(ui::Dialog& dialog) { Click(dialog.Item(ui::kIdOk)); }

// Clicks the buttons with those captions in turn.
inline void PressKeys(ui::Dialog& keypad, std::initializer_list<std::string> captions) {
  for (const std::string& caption : captions) {
    for (ui::Window* window : AllWindows(&keypad)) {
      if (dynamic_cast<ui::Button*>(window) && window->Text() == caption) Click(*window);
    }
  }
}

// Positions from the root down, each from 1.
inline ui::Point NodePoint(ui::TreeView& tree, std::initializer_list<int> positions) {
  ui::TreeItem node = ui::TreeItem::None;
  for (const int position : positions) node = tree.ChildrenOf(node).at(position - 1);
  return tree.Reveal(node).Center();
}

// Shows a page of an editor.
template <class Page>
Page& Visit(ui::Dialog& editor, std::initializer_list<int> positions) {
  auto& tree = editor.Item<ui::TreeView>(EditorFrame::kTree);
  Click(tree, NodePoint(tree, positions));
  return *Find<Page>(&editor);
}

// Takes a function from the browser and rubs out the names of its arguments.
inline void StartCall(ui::Dialog& keypad, int button, const std::string& function) {
  Open(keypad, button, [&](ui::Dialog& browser) {
    auto& tree = browser.Item<ui::TreeView>(CFunctionBrowserDlg::kTree);
    for (const ui::TreeItem category : tree.ChildrenOf(ui::TreeItem::None)) {
      for (const ui::TreeItem node : tree.ChildrenOf(category)) {
        if (tree.TextOf(node).starts_with(function + " ")) Click(tree, tree.Reveal(node).Center());
      }
    }
    Accept(browser);
  });
  const auto text = [&] { return keypad.ItemText(CFilterExpressionDlg::kExpressionEdit); };
  for (auto left = text().size(); left > 0 && !text().ends_with('('); --left) PressKeys(keypad, {"退格"_gbk});
}

// One digit for each control, 1 when it is enabled.
inline std::string Enabled(ui::Dialog& dialog, std::initializer_list<int> ids) {
  std::string states;
  for (const int id : ids) states += Find<ui::Window>(&dialog, id)->IsEnabled() ? '1' : '0';
  return states;
}

}  // namespace zorvane::test::moves
