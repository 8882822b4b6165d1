#include "controls/chooser/chooser_painter.h"

namespace zorvane {
namespace {

using Kind = ChooserPart::Kind;

constexpr ui::Color kFace = ui::Rgb(212, 208, 200);
constexpr ui::Color kSelection = ui::Rgb(10, 36, 106);
constexpr ui::Color kDarkEdge = ui::Rgb(64, 64, 64);
constexpr ui::Color kTrack = ui::Rgb(255, 255, 0);

void DrawIcon(ui::Canvas& canvas, ui::Point corner, const ui::Image& icon) {
  if (!icon.IsEmpty()) canvas.DrawImage(ui::Rect::At(corner, {kChooserIconSize, kChooserIconSize}), icon);
}

// The text of a tab or a row, behind its icon if it has one.
void DrawLabel(ui::Canvas& canvas, const ui::Rect& line, const ui::Image& icon, std::string_view text,
               ui::Color color) {
  DrawIcon(canvas, {line.left + 6, line.top + 2}, icon);
  const int indent = 8 + (icon.IsEmpty() ? 0 : kChooserIconSpace);
  canvas.DrawTextIn({line.left + indent, line.top, line.right, line.top + kChooserRowHeight}, text, color);
}

void DrawTab(ui::Canvas& canvas, ui::Rect box, const ChooserCatalog& catalog, bool active) {
  if (!active) box.top += 2;
  const ui::Rect edge = active ? box.Inset(-2, 0) : box;
  if (active) canvas.FillRect(edge, kFace);
  const auto [left, top, right, bottom] = edge;
  const ui::Point lightEdge[] = {{left, bottom - 1}, {left, top + 2}, {left + 2, top}, {right - 2, top}};
  canvas.DrawPolyline(lightEdge, ui::kWhite);
  canvas.DrawLine({right - 2, top + 1}, {right - 2, bottom - 1}, ui::kGray);
  canvas.DrawLine({right - 1, top + 2}, {right - 1, bottom - 1}, kDarkEdge);
  DrawLabel(canvas, box, catalog.icon, catalog.title, ui::kBlack);
}

void DrawTabs(ui::Canvas& canvas, const ui::Rect& client, const ChooserModel& model,
              const ChooserLayout& layout) {
  canvas.DrawBevel({1, kChooserTabsHeight - 1, client.right - 1, client.bottom - 1}, ui::kWhite, ui::kGray);
  const ChooserCatalog* active = model.GetActiveCatalog();
  // The active tab comes last, because it covers its neighbours' edges.
  for (const bool activeTurn : {false, true}) {
    for (std::size_t index = 0; index < std::min(layout.Tabs().size(), model.Catalogs().size()); ++index) {
      const ChooserCatalog& catalog = model.Catalogs()[index];
      if ((&catalog == active) == activeTurn) DrawTab(canvas, layout.Tabs()[index], catalog, activeTurn);
    }
  }
  if (active && (active->mode == ChooserMode::List || !layout.Track().IsEmpty())) {
    canvas.DrawRect(layout.ListArea(), ui::kBlack);
  }
}

void DrawRow(ui::Canvas& canvas, const ui::Rect& box, const ChooserItem& item, bool current, bool hot) {
  if (current) canvas.FillRect(box, kSelection);
  if (hot) canvas.DrawDottedRect(box);
  DrawLabel(canvas, box, item.icon, item.display, current ? ui::kWhite : ui::kBlack);
}

void DrawCell(ui::Canvas& canvas, const ui::Rect& box, const ChooserItem& item, bool current, bool hot) {
  if (current) canvas.DrawDottedRect(box.Inset(2), ui::kGray);
  if (hot) canvas.DrawDottedRect(box.Inset(2));
  const ui::Size text = ui::MeasureText(item.display);
  DrawIcon(canvas, {box.left + 8, box.top + (kChooserIconSize - text.height) / 2}, item.icon);
  canvas.DrawText({box.left + std::max((box.Width() - text.width) / 2, 0), box.bottom - text.height},
                  item.display, current ? ui::kWhite : ui::kBlack);
}

void DrawItems(ui::Canvas& canvas, const ChooserModel& model, const ChooserLayout& layout, ChooserPart hot) {
  const ChooserCatalog* catalog = model.GetActiveCatalog();
  const bool list = !catalog || catalog->mode == ChooserMode::List;
  if (list) canvas.FillRect(layout.ItemView(), ui::kWhite);
  if (!catalog) return;
  const std::optional<int> current = model.CurrentIndex();
  const auto [first, end] = layout.VisibleItems();
  for (int index = first; index < std::min(end, catalog->Count()); ++index) {
    const ui::Rect box = layout.ItemBox(index);
    const ui::Canvas::Clip clip(canvas, box.Intersection(layout.ItemView()));
    const auto draw = list ? DrawRow : DrawCell;
    draw(canvas, box, catalog->items[index], index == current, hot == ChooserPart{Kind::Item, index});
  }
}

void DrawButton(ui::Canvas& canvas, const ui::Rect& box, bool pushed) {
  if (box.IsEmpty()) return;
  if (pushed) return canvas.DrawRect(box, ui::kGray, kFace);
  canvas.FillRect(box, kFace);
  canvas.DrawBevel(box, kFace, ui::kBlack);
  canvas.DrawBevel(box.Inset(1), ui::kWhite, ui::kGray);
}

}  // namespace

void PaintChooser(ui::Canvas& canvas, const ui::Rect& client, const ChooserModel& model,
                  const ChooserLayout& layout, ChooserPart hot, bool pressed) {
  canvas.DrawRect(client, ui::kBlack, kFace);
  if (!layout.Tabs().empty()) DrawTabs(canvas, client, model, layout);
  DrawItems(canvas, model, layout, hot);
  if (layout.Track().IsEmpty()) return;
  canvas.FillRect(layout.Track(), kTrack);
  DrawButton(canvas, layout.UpButton(), pressed && hot.kind == Kind::UpButton);
  DrawButton(canvas, layout.DownButton(), pressed && hot.kind == Kind::DownButton);
  DrawButton(canvas, layout.Thumb(), false);
}

}  // namespace zorvane
