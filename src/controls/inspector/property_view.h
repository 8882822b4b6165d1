#pragma once

#include <string_view>

#include "controls/inspector/property_node.h"

namespace zorvane {

enum class SortMode { Category = 0, Alphabetical = 1 };

// Which rows a walk over the shown object counts. Properties of another filter are never walked into.
enum class RowWalk { All = 0, Visible = 1, Shown = 2 };

// The copy of the one object that an inspector shows, with the providers of its rows, which it owns.
class PropertyView {
 public:
  PropertyView() = default;
  PropertyView(const PropertyView&) = delete;
  PropertyView& operator=(const PropertyView&) = delete;

  // Copies the object with all below it by category; alphabetically, its properties directly under it, in
  // order of their titles, without the classes. Closes and deletes the providers of the former copy.
  void Build(const PropertyNode* object, SortMode mode);
  // Deletes the copy and its providers; with `close`, each provider is first asked to close its popup.
  void Clear(bool close = true);

  // None when no object is shown.
  PropertyNode* Object() { return root_.children.empty() ? nullptr : &root_.children.front(); }
  const PropertyNode* Object() const { return root_.children.empty() ? nullptr : &root_.children.front(); }
  // A row of the shown object; none for an empty id.
  PropertyNode* FindRow(PropertyLevel level, std::string_view id);

  // Made from the row's factory the first time it is asked for.
  static IPropertyProvider* ProviderOf(PropertyNode& row);
  // Takes the row's display text, picture and colour from its provider.
  static void RefreshFromProvider(PropertyNode& row);

  // The selectable row before `target` in pre-order: none when the target is the first; false when the walk
  // does not meet the target.
  bool FindPreviousRow(const PropertyNode* target, RowWalk walk, int filterIndex, PropertyNode*& row);
  // The first selectable row after `target`; false when there is none.
  bool FindNextRow(const PropertyNode* target, RowWalk walk, int filterIndex, PropertyNode*& row);

 private:
  PropertyNode root_;
};

}  // namespace zorvane
