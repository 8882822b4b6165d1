#pragma once

#include <any>
#include <string>
#include <string_view>
#include <type_traits>

#include "ui/canvas.h"
#include "ui/icons.h"

namespace zorvane {

class CTreeListNode;

inline constexpr int kTreeRowHeight = 22;
inline constexpr int kTreeIndent = 20;  // Of one level, and the width of the expander column.
inline constexpr int kTreeGap = 8;      // After the icon, and at the end of a row.
inline constexpr int kNoImage = -1;

struct TreeRowColours {
  ui::Color background = 0xF8F8F8;
  ui::Color selected = 0xD4D4D4;
  ui::Color hot = 0xECECEC;
  ui::Color text = ui::kBlack;
};

// One row of a tree list: an expander, an icon and a text. A subclass shows one kind of model object.
class CTreeListItem {
 public:
  explicit CTreeListItem(std::string_view text = {}, int imageIndex = kNoImage, TreeRowColours colours = {})
      : text_(text), imageIndex_(imageIndex), colours_(colours) {}
  virtual ~CTreeListItem() = default;
  CTreeListItem(const CTreeListItem&) = delete;
  CTreeListItem& operator=(const CTreeListItem&) = delete;

  // By which a dialog tells its rows apart.
  virtual int GetKind() const { return 0; }
  // Null until a node has the item.
  CTreeListNode* GetOwner() const { return owner_; }

  // The object that the row shows. It is not owned and must stay where it is while the row is in a tree.
  template <class T>
  void SetData(T* data) {
    data_ = data;
  }
  // Null when the data is of another type, or is const and T is not.
  template <class T>
  T* GetData() const {
    if (const auto* exact = std::any_cast<T*>(&data_)) return *exact;
    const auto* changeable = std::any_cast<std::remove_const_t<T>*>(&data_);
    return changeable ? *changeable : nullptr;
  }

  // A new text or image counts towards the width once the row is measured again.
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text) { text_ = text; }
  int GetImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  const TreeRowColours& GetColours() const { return colours_; }
  void SetTextColor(ui::Color colour) { colours_.text = colour; }

  int GetHeight() const { return height_; }
  int GetContentWidth() const { return contentWidth_; }
  int GetWidth() const { return GetIndent() + contentWidth_; }
  int GetIndent() const;
  // Lasts only in a node whose automatic indent is off.
  void SetIndent(int indent);

  // Sets the height and the content width.
  virtual void Measure(const ui::ImageList& images);
  // `content` runs from the indent to the row's width. The ground is painted and the clip is set.
  virtual void Draw(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const;

 protected:
  // For Measure. A row without height takes no room and cannot be reached by mouse or keys.
  void SetHeight(int height) { height_ = height; }
  void SetContentWidth(int width) { contentWidth_ = width; }

  bool HasIcon(const ui::ImageList& images) const { return imageIndex_ >= 0 && images.Count() > 0; }
  // The lead is the expander column and the icon with its gap: all that comes before the text.
  int LeadWidth(const ui::ImageList& images) const;
  void DrawLead(ui::Canvas& canvas, const ui::Rect& content, const ui::ImageList& images) const;

 private:
  friend class CTreeListNode;

  CTreeListNode* owner_ = nullptr;
  std::any data_;
  std::string text_;
  int imageIndex_;
  TreeRowColours colours_;
  int height_ = kTreeRowHeight;
  int contentWidth_ = 0;
  int indent_ = 0;
};

}  // namespace zorvane
