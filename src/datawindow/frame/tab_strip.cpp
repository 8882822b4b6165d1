/*
 * Keeps a row of pages of which only the one in active_ gets room; the others are placed in an
 * empty rectangle. Adding, removing, renaming or activating a page ends in Relayout, which stores
 * each tab's x and width for painting and mouse hits to use. Clicks and keys choose a page through
 * ActivatePage. Messages go to all pages, are put to them in turn until one objects, or are handed
 * to the parent.
 */
#include "datawindow/frame/tab_strip.h"

#include <algorithm>

#include "datawindow/frame/children.h"
#include "datawindow/frame/messages.h"
#include "ui/canvas.h"

namespace zorvane {
namespace {

constexpr int kFirstTabX = 5;
constexpr int kTabPadding = 18;
constexpr int kCaptionIndent = 8;
constexpr int kFrameTop = 23;

// Lies inside the lines of DrawPageFrame: a client of 200 by 100 gives 6, 27, 194, 96, within a
// frame from 2, 23 to 197, 97.
ui::Rect PageArea(const ui::Rect& client) { return {6, kFrameTop + 4, client.right - 6, client.bottom - 4}; }

void DrawTab(ui::Canvas& canvas, const ui::Rect& tab, std::string_view caption) {
  const auto [left, top, right, bottom] = tab;
  const ui::Point lightEdge[] = {{left, bottom - 1}, {left, top + 2}, {left + 2, top}, {right - 2, top}};
  canvas.DrawPolyline(lightEdge, ui::kWhite);
  canvas.DrawLine({right - 2, top}, {right - 2, bottom}, ui::kGray);
  canvas.DrawLine({right - 1, top + 2}, {right - 1, bottom}, ui::kBlack);
  // Set after the edges are drawn, since they lie outside it; a caption too long for its tab is
  // cut off here.
  const ui::Canvas::Clip clip(canvas, {left + 2, top + 2, right - 3, kFrameTop - 2});
  canvas.DrawText({left + kCaptionIndent, top + (kFrameTop - 1 - ui::TextHeight()) / 2}, caption, ui::kBlack);
}

// It covers its neighbours' edges, and opens the frame below it.
void DrawActiveTab(ui::Canvas& canvas, const TabPage& page) {
  const ui::Rect tab{page.x - 3, 0, page.x + page.width + 1, kFrameTop};
  // The extra row is y = kFrameTop, where the frame's white line runs, so the frame must be drawn
  // before the active tab.
  canvas.FillRect({tab.left, tab.top, tab.right, tab.bottom + 1}, ui::kButtonFace);
  DrawTab(canvas, tab, page.caption);
}

void DrawPageFrame(ui::Canvas& canvas, const ui::Rect& client) {
  const int right = client.right - 3;
  const int bottom = client.bottom - 3;
  canvas.DrawLine({2, kFrameTop}, {2, bottom}, ui::kWhite);
  canvas.DrawLine({2, kFrameTop}, {right + 1, kFrameTop}, ui::kWhite);
  canvas.DrawLine({right, kFrameTop}, {right, bottom}, ui::kBlack);
  canvas.DrawLine({1, bottom}, {right + 1, bottom}, ui::kBlack);
}

}  // namespace

CIDataWindowSecondaryTab::~CIDataWindowSecondaryTab() { Reset(); }

void CIDataWindowSecondaryTab::Reset() {
  // Cleared before the pages go, so that a call made while they are deleted finds no pointer to
  // one that is gone.
  active_ = nullptr;
  while (!pages_.empty()) {
    // Off the list first, so that a page that reports while it ends does not reach itself.
    const TabPage last = std::move(pages_.back());
    pages_.pop_back();
  }
  Invalidate();
}

void CIDataWindowSecondaryTab::Relayout() {
  int x = kFirstTabX;
  for (TabPage& page : pages_) {
    // Captions 40 and 60 wide give tabs of 58 and 78, at x = 5 and x = 63.
    page.x = x;
    page.width = ui::MeasureText(page.caption).width + kTabPadding;
    x += page.width;
    PlaceChild(page.component.get(), page.component.get() == active_ ? PageArea(ClientRect()) : ui::Rect{});
  }
  Invalidate();
}

const TabPage* CIDataWindowSecondaryTab::GetPage(int index) const {
  return index >= 1 && index <= GetPageCount() ? &pages_[index - 1] : nullptr;
}

const TabPage* CIDataWindowSecondaryTab::GetActivePage() const {
  for (const TabPage& page : pages_) {
    if (page.component.get() == active_) return &page;
  }
  return nullptr;
}

std::vector<TabPage>::iterator CIDataWindowSecondaryTab::FindPage(const IDataWindow* component) {
  return std::ranges::find(pages_, component, [](const TabPage& page) { return page.component.get(); });
}

bool CIDataWindowSecondaryTab::AddPage(std::unique_ptr<IDataWindow> component, std::string_view caption) {
  // A null component would match a null active_ and be taken for the active page.
  if (!component) return false;
  // Read before the move below, which leaves `component` empty.
  if (!active_) active_ = component.get();
  pages_.push_back({std::move(component), std::string(caption)});
  AdoptChild(*this, pages_.back().component.get());
  Relayout();
  return true;
}

bool CIDataWindowSecondaryTab::RemovePage(const IDataWindow* component) {
  const auto page = FindPage(component);
  if (page == pages_.end()) return false;
  // Held here until the function returns, so the component outlives Destroy, while Relayout no
  // longer finds it in the list.
  const auto removed = std::move(page->component);
  pages_.erase(page);
  // The first page takes over, not a neighbour: with A, B and C, removing the active C shows A.
  // Removing an inactive page leaves active_ alone.
  if (active_ == component) active_ = pages_.empty() ? nullptr : pages_.front().component.get();
  removed->Destroy();
  Relayout();
  return true;
}

bool CIDataWindowSecondaryTab::ActivatePage(const IDataWindow* component) {
  const auto page = FindPage(component);
  if (page == pages_.end()) return false;
  active_ = component;
  Relayout();
  // A page without a window still becomes active; it just gets no focus.
  if (ui::Window* window = page->component->GetHwnd()) window->SetFocus();
  return true;
}

bool CIDataWindowSecondaryTab::RenamePage(const IDataWindow* component, std::string_view caption) {
  const auto page = FindPage(component);
  if (page == pages_.end()) return false;
  page->caption = caption;
  Relayout();
  return true;
}

bool CIDataWindowSecondaryTab::Create(ui::Window* parent) {
  return ui::Window::Create(parent, {.tabStop = true});
}

bool CIDataWindowSecondaryTab::OnPreviewKey(const ui::KeyEvent& event) {
  using enum ui::Key;
  if (!event.control || event.alt) return false;
  if (event.key == Tab) {
    // The key counts as handled even when there is no other page to go to.
    StepPage(event.shift ? -1 : 1, true);
  } else if ((event.key == PageDown || event.key == PageUp) && !event.shift) {
    StepPage(event.key == PageDown ? 1 : -1, true);
  } else {
    return false;
  }
  return true;
}

// Only while the strip itself has the focus, which it keeps.
bool CIDataWindowSecondaryTab::OnKeyDown(const ui::KeyEvent& event) {
  using enum ui::Key;
  if (event.control || event.alt || event.shift) return false;
  const int count = GetPageCount();
  if (event.key == Left || event.key == Right) {
    StepPage(event.key == Left ? -1 : 1, false);
  } else if (event.key == Home || event.key == End) {
    // A step of the whole count overshoots from anywhere, and StepPage stops it at the end: with
    // four pages, End at index 1 asks for 5 and gets 3.
    StepPage(event.key == Home ? -count : count, false);
  } else {
    return false;
  }
  // ActivatePage has given the focus to the page; taking it back lets the next arrow key come here
  // again.
  SetFocus();
  return true;
}

void CIDataWindowSecondaryTab::StepPage(int step, bool wrap) {
  const int count = GetPageCount();
  // Without pages the remainder below would divide by zero, and the clamp would have an upper
  // bound of -1.
  if (count == 0) return;
  const auto active = FindPage(active_);
  const int from = active == pages_.end() ? 0 : static_cast<int>(active - pages_.begin());
  // The remainder of a negative number is negative, hence the second round: with three pages, a
  // step of -1 from index 0 gives -1, then 2.
  const int to = wrap ? ((from + step) % count + count) % count : std::clamp(from + step, 0, count - 1);
  if (to != from || active == pages_.end()) ActivatePage(pages_[to].component.get());
}

bool CIDataWindowSecondaryTab::OnCreate() {
  // Pages added before the strip had a window get theirs now.
  for (const TabPage& page : pages_) AdoptChild(*this, page.component.get());
  return true;
}

void CIDataWindowSecondaryTab::OnSize(ui::Size /*client*/) { Relayout(); }

void CIDataWindowSecondaryTab::OnPaint(ui::Canvas& canvas) {
  // The order matters: all tabs, then the frame, then the active tab once more in its larger form
  // over both.
  for (const TabPage& page : pages_) {
    DrawTab(canvas, {page.x, 2, page.x + page.width - 1, kFrameTop - 1}, page.caption);
  }
  DrawPageFrame(canvas, ClientRect());
  if (const TabPage* page = GetActivePage()) {
    DrawActiveTab(canvas, *page);
    if (HasFocus()) canvas.DrawDottedRect({page->x, 3, page->x + page->width - 2, kFrameTop - 2});
  }
}

void CIDataWindowSecondaryTab::OnSetFocus() { Invalidate(); }
void CIDataWindowSecondaryTab::OnKillFocus() { Invalidate(); }

void CIDataWindowSecondaryTab::OnMouseDown(const ui::MouseEvent& event) {
  if (event.button != ui::MouseButton::Left) return;
  const auto page = std::ranges::find_if(pages_, [&event](const TabPage& page) {
    return ui::Rect{page.x, 2, page.x + page.width, kFrameTop + 2}.Contains(event.position);
  });
  if (page != pages_.end()) ActivatePage(page->component.get());
}

void CIDataWindowSecondaryTab::SendToPages(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  for (const TabPage& page : pages_) SendToChild(page.component.get(), message, wParam, lParam);
}

// Stops at the first page whose answer `objects` accepts, and leaves that answer in the question
// with the page's caption as its text, so the asker can name the page. Pages without a window are
// passed over. When none objects, the text stays as it came.
void CIDataWindowSecondaryTab::AskPages(PrivateMessage<KeyQuestion&> message, KeyQuestion& question,
                                        bool (*objects)(int answer)) {
  for (const TabPage& page : pages_) {
    ui::Window* window = page.component->GetHwnd();
    if (!window) continue;
    message.SendTo(*window, question);
    if (objects(question.answer)) {
      question.text = page.caption;
      return;
    }
  }
}

ui::LResult CIDataWindowSecondaryTab::OnMessage(unsigned message, ui::WParam wParam, ui::LParam lParam) {
  switch (message) {
    case msg::kCurrentRecord:
      // The current record is the master record to the pages, so the message changes while its
      // parameters go on as they are.
      SendToPages(msg::kMasterRecord, wParam, lParam);
      break;
    case msg::kReloadById:
      SendToPages(message, wParam, lParam);
      break;
    case msg::kAskReferences:
      AskPages(msg::kCountReferences, msg::kAskReferences.From(wParam, lParam),
               [](int references) { return references > 0; });
      break;
    case msg::kAskDeleteDependents:
      // Here an answer of 0 is the objection, so the pages after that one are not asked to delete
      // anything.
      AskPages(msg::kDeleteDependents, msg::kAskDeleteDependents.From(wParam, lParam),
               [](int done) { return done == 0; });
      break;
    case msg::kReloadWanted:
      // The sender needs the parent's answer, and gets 0 when there is none.
      return SendToParent(message, wParam, lParam).value_or(0);
    case msg::kAppCommand:
      SendToParent(message, wParam, lParam);
      break;
  }
  return 0;
}

}  // namespace zorvane
