#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

#include "dialogs/editor/rule_editor_dlg.h"
#include "driver/driver.h"
#include "foundation/esxml.h"
#include "functions/builtin_functions.h"
#include "platform/gbk.h"
#include "support/test_lottery.h"

namespace zorvane::test {

using Columns = std::map<std::string, std::string>;

// The columns of the record that differ from the row.
inline Columns ChangedColumns(const CTableSchema& table, const CDataRow& before,
                              const std::string& recordText) {
  CEsXmlDocument document;
  document.Parse(recordText);
  const EsXmlNode* record = document.FindNode("record");
  if (!record) throw std::runtime_error("No record in: " + recordText);
  Columns changed;
  for (const CFieldSchema& field : table.Fields()) {
    const std::string text(record->Text(field.name));
    if (text != before.GetValue(table.PositionOfField(field.name))) changed[field.name] = text;
  }
  return changed;
}

// Opens the rule editor on a new rule with some columns filled, and plays its user.
class RuleEditorFixture : public testing::Test {
 protected:
  explicit RuleEditorFixture(std::string_view kind = kSsq) : lottery_(kind) {
    InstallBuiltinFunctions(lottery_.Features());
  }

  const CTableSchema& Table() const { return lottery_.Table(table_key::kRule); }
  EditorContext Context() const { return {lottery_.Context(), nullptr, lottery_.Root()}; }

  CDataRow RowWith(const Columns& columns) const {
    CDataRow row = *NewRuleTemplate(Table());
    for (const auto& [name, text] : columns) row.SetValue(Table().PositionOfField(name), text);
    return row;
  }

  // Presses OK after `play`, and gives the columns that have changed.
  Columns Edit(const Columns& columns, std::string_view startColumn, const std::function<void()>& play) {
    const CDataRow row = RowWith(columns);
    CRuleEditorDlg editor(Context(), row, startColumn);
    editor_ = &editor;
    ui::driver::OnNextDialog([&](ui::Dialog&) {
      play();
      ui::driver::Click(editor.Item(ui::kIdOk));
    });
    EXPECT_EQ(editor.DoModal(), ui::kIdOk);
    return ChangedColumns(row, editor.Result());
  }

  template <class T>
  T& Shown(int id = 0) const {
    T* found = ui::driver::Find<T>(editor_, id);
    if (!found) throw std::runtime_error("Not on the screen: " + std::to_string(id));
    return *found;
  }
  ui::TreeView& Tree() const { return Shown<ui::TreeView>(); }
  ui::Edit& CodeLine() const { return Shown<ui::Edit>(CodePage::kCodeEdit); }

  // Positions from the root down, each from 1. The first ball group is the seventh node.
  ui::TreeItem Node(const std::vector<int>& positions) const {
    ui::TreeItem node = ui::TreeItem::None;
    for (const int position : positions) node = Tree().ChildrenOf(node).at(position - 1);
    return node;
  }
  void Visit(ui::TreeItem node) const { ui::driver::Click(Tree(), Tree().Reveal(node).Center()); }
  std::vector<std::string> MenuOf(ui::TreeItem node) const {
    ui::driver::RightClick(Tree(), Tree().Reveal(node).Center());
    return ui::driver::TakeContextMenu();
  }
  void Command(ui::TreeItem node, std::string_view item) const {
    ui::driver::ChooseFromNextMenu(item);
    MenuOf(node);
  }

  static void Look(ui::Window& window, std::string_view picture) {
    EXPECT_THAT(ui::driver::ClippedTexts(window), testing::IsEmpty()) << picture;
    ui::driver::SavePicture(window, picture);
  }

  TestLottery lottery_;
  CRuleEditorDlg* editor_ = nullptr;

 private:
  Columns ChangedColumns(const CDataRow& before, const std::string& recordText) const {
    return test::ChangedColumns(Table(), before, recordText);
  }
};

}  // namespace zorvane::test
