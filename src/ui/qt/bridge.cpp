/*
 * Carries points, rectangles, colours, keys and GBK text between the program's own types and the
 * toolkit's. Text passes through UTF-8 on the way. One key table serves both directions, and the
 * order of its rows decides which toolkit code stands for a key that has two.
 */
#include "ui/qt/bridge.h"

#include <QColor>
#include <QKeyEvent>
#include <QRect>
#include <QString>

#include "platform/gbk.h"

namespace zorvane::ui {
namespace {

// Space, the digits and the letters have the same codes on both sides.
constexpr std::pair<Key, int> kNamedKeys[] = {{Key::Backspace, Qt::Key_Backspace},
                                              {Key::Tab, Qt::Key_Tab},
                                              {Key::Tab, Qt::Key_Backtab},
                                              {Key::Enter, Qt::Key_Return},
                                              {Key::Enter, Qt::Key_Enter},
                                              {Key::Escape, Qt::Key_Escape},
                                              {Key::PageUp, Qt::Key_PageUp},
                                              {Key::PageDown, Qt::Key_PageDown},
                                              {Key::End, Qt::Key_End},
                                              {Key::Home, Qt::Key_Home},
                                              {Key::Left, Qt::Key_Left},
                                              {Key::Up, Qt::Key_Up},
                                              {Key::Right, Qt::Key_Right},
                                              {Key::Down, Qt::Key_Down},
                                              {Key::Insert, Qt::Key_Insert},
                                              {Key::Delete, Qt::Key_Delete},
                                              {Key::F1, Qt::Key_F1},
                                              {Key::F2, Qt::Key_F2}};

// The table goes first, then the codes that both sides share; anything else, such as Qt::Key_F5,
// becomes Key::Other.
Key KeyOf(int code) {
  for (const auto& [key, qtCode] : kNamedKeys) {
    if (qtCode == code) return key;
  }
  const bool plain = code == ' ' || (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
  return plain ? Key{code} : Key::Other;
}

}  // namespace

QString ToQt(std::string_view gbk) { return QString::fromStdString(GbkToUtf8(gbk)); }
QString ToQtLabel(std::string_view gbk) { return ToQt(gbk).replace("&", "&&"); }
QPoint ToQt(Point point) { return {point.x, point.y}; }
QRect ToQt(const Rect& rect) {
  // A QRect is built from a size, so a rectangle turned inside out, with left 5 and right 3, gets
  // width 0 instead of -2.
  return {rect.left, rect.top, std::max(rect.Width(), 0), std::max(rect.Height(), 0)};
}
QColor ToQtColor(Color color) { return {RedOf(color), GreenOf(color), BlueOf(color)}; }

// The first row that matches wins, so Key::Enter gives Key_Return and Key::Tab gives Key_Tab. A
// key outside the table keeps its number.
int ToQt(Key key) {
  for (const auto& [named, qtCode] : kNamedKeys) {
    if (named == key) return qtCode;
  }
  return static_cast<int>(key);
}

std::string FromQt(const QString& text) { return Utf8ToGbk(text.toStdString()); }
std::string FromQtLabel(const QString& text) { return FromQt(QString(text).replace("&&", "&")); }
Point FromQt(const QPoint& point) { return {point.x(), point.y()}; }
Rect FromQt(const QRect& rect) { return Rect::At(rect.x(), rect.y(), rect.width(), rect.height()); }

KeyEvent FromQt(const QKeyEvent& event) {
  const Qt::KeyboardModifiers held = event.modifiers();
  // Shift+Tab comes as Key_Backtab, which KeyOf folds into Key::Tab; the shift flag is what still
  // tells the two apart.
  return {.key = KeyOf(event.key()),
          .shift = held.testFlag(Qt::ShiftModifier) || event.key() == Qt::Key_Backtab,
          .control = held.testFlag(Qt::ControlModifier),
          .alt = held.testFlag(Qt::AltModifier)};
}

// One set for the whole program, made at the first call; callers change it through the reference.
Overrides& GetOverrides() {
  static Overrides overrides;
  return overrides;
}

}  // namespace zorvane::ui
