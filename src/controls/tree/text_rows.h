#pragma once

#include <memory>
#include <string>

#include "controls/tree/tree_list_item.h"

// The rows that show one model object as a line of text, which is rebuilt whenever the row is measured.
namespace zorvane {

class CBallGroup;
class CBallRegion;
class CBallRegions;
class CExpressionNode;
struct CChooseSource;
struct CFilterItem;
struct CGroupRequirement;
struct CRegionRequirement;
struct CRegionSetRequirement;

// A row of that class for `data`, which must stay where it is while the row is in a tree.
template <class Row, class Data>
std::unique_ptr<Row> MakeRow(Data* data, int imageIndex = kNoImage, ui::Color textColour = ui::kBlack) {
  auto row = std::make_unique<Row>();
  row->SetData(data);
  row->SetImageIndex(imageIndex);
  row->SetTextColor(textColour);
  return row;
}

// Takes no room. On a tree's root it carries the ball group for the ball rows.
template <int Kind>
class HiddenRow final : public CTreeListItem {
 public:
  HiddenRow() { SetHeight(0); }

  int GetKind() const override { return Kind; }
  void Measure(const ui::ImageList&) override {}
  void Draw(ui::Canvas&, const ui::Rect&, const ui::ImageList&) const override {}
};

using CTreeListHiddenItem = HiddenRow<0>;
using CTreeListHiddenGroupItem = HiddenRow<1>;

// Without data of its type the row keeps the text that it has.
template <class Data, int Kind>
class TextRow : public CTreeListItem {
 public:
  int GetKind() const final { return Kind; }
  void Measure(const ui::ImageList& images) final {
    if (const Data* data = GetData<const Data>()) SetText(TextOf(*data));
    CTreeListItem::Measure(images);
  }

 protected:
  virtual std::string TextOf(const Data& data) const = 0;
};

class CTreeListFilterItem final : public TextRow<CFilterItem, 1> {
  std::string TextOf(const CFilterItem& filter) const override;
};

class CTreeListSourceFilterItem final : public TextRow<CExpressionNode, 1> {
  std::string TextOf(const CExpressionNode& call) const override;
};

class CTreeListNumberSourceItem final : public TextRow<CChooseSource, 1> {
  std::string TextOf(const CChooseSource& source) const override;
};

// The three levels of the result requirements.
class CTreeListGroupItem final : public TextRow<CGroupRequirement, 1> {
  std::string TextOf(const CGroupRequirement& group) const override;
};

class CTreeListDistributionItem final : public TextRow<CRegionSetRequirement, 2> {
  std::string TextOf(const CRegionSetRequirement& set) const override;
};

using CTreeListDistributionEditItem = CTreeListDistributionItem;

// Without its numbers, which the row below it shows as balls. A region without a name goes by its position
// in the parent row's set.
class CTreeListPositionEditItem : public TextRow<CRegionRequirement, 3> {
 protected:
  std::string TextOf(const CRegionRequirement& region) const override;
};

class CTreeListPositionItem final : public CTreeListPositionEditItem {
  std::string TextOf(const CRegionRequirement& region) const override;
};

// The three levels of the number regions.
class CTreeListRegionGroupItem final : public TextRow<CBallGroup, 1> {
  std::string TextOf(const CBallGroup& group) const override;
};

class CTreeListRegionSetItem final : public TextRow<CBallRegions, 2> {
  std::string TextOf(const CBallRegions& set) const override;
};

class CTreeListRegionItem final : public TextRow<CBallRegion, 3> {
  std::string TextOf(const CBallRegion& region) const override;
};

}  // namespace zorvane
