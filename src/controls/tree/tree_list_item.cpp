/*
 * Measures and draws the standard row of expander, icon and text. Measure and Draw both place the
 * text at LeadWidth, so the two must change together. The indent is written by the owner node's
 * layout, which is why it is read through that node.
 */
#include "controls/tree/tree_list_item.h"

#include "controls/tree/tree_images.h"
#include "controls/tree/tree_list_node.h"

namespace zorvane {

int CTreeListItem::GetIndent() const {
  // Layout writes indent_, so it has to be up to date before the value is read.
  if (owner_) owner_->EnsureLayout();
  return indent_;
}

void CTreeListItem::SetIndent(int indent) {
  indent_ = indent;
  if (owner_) owner_->Relayout();
}

void CTreeListItem::Measure(const ui::ImageList& images) {
  SetHeight(kTreeRowHeight);
  SetContentWidth(LeadWidth(images) + ui::MeasureText(text_).width + kTreeGap);
}

void CTreeListItem::Draw(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const {
  DrawLead(canvas, content, images);
  const int top = content.top + (content.Height() - ui::TextHeight()) / 2;
  canvas.DrawText({content.left + LeadWidth(images), top}, text_, colours_.text);
}

int CTreeListItem::LeadWidth(const ui::ImageList& images) const {
  // With an icon 16 wide the lead is 20 + 16 + 8 = 44, and without one it is 20.
  return kTreeIndent + (HasIcon(images) ? images.ImageSize().width + kTreeGap : 0);
}

void CTreeListItem::DrawLead(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const {
  // The expander column keeps its width on a row without children, so the icons of siblings line
  // up.
  const ui::Rect expander = ui::Rect::At(content.TopLeft(), {kTreeIndent, content.Height()});
  if (owner_ && owner_->GetChildCount() > 0) {
    images.DrawCentered(canvas, owner_->IsExpanded() ? kImageExpanded : kImageCollapsed, expander);
  }
  if (HasIcon(images)) {
    images.DrawCentered(
        canvas, imageIndex_,
        ui::Rect::At(expander.right, content.top, images.ImageSize().width, content.Height()));
  }
}

}  // namespace zorvane
