#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "ui/canvas.h"
#include "ui/events.h"

class QColor;
class QFont;
class QImage;
class QKeyEvent;
class QPoint;
class QRect;
class QStaticText;
class QString;
class QWidget;

// What the bodies of this folder share. Nothing outside it includes "ui/qt/". The conversions are in
// bridge.cpp, canvas.cpp, fonts.cpp, image.cpp and look.cpp, each beside what uses them most.
namespace zorvane::ui {

QString ToQt(std::string_view gbk);
// For buttons and menus, where a single "&" would mark a shortcut.
QString ToQtLabel(std::string_view gbk);
QPoint ToQt(Point point);
QRect ToQt(const Rect& rect);
QColor ToQtColor(Color color);
const QFont& ToQt(const Font& font);
const QImage& ToQt(const Image& image);
int ToQt(Key key);
// A Qt::CursorShape, and back; a shape of no cursor of ours reads as the arrow. In window.cpp.
int ToQt(Cursor cursor);
Cursor CursorFromQt(int shape);

std::string FromQt(const QString& text);
std::string FromQtLabel(const QString& text);
Point FromQt(const QPoint& point);
Rect FromQt(const QRect& rect);
Image FromQt(const QImage& image);
KeyEvent FromQt(const QKeyEvent& event);

struct ImageAccess {
  static Image Wrap(const QImage& pixels);
  static const QImage& Read(const Image& image);
  // The image must not be empty.
  static QImage& Write(Image& image);
};

// One line of text in one font, laid out once and kept. Good until the next call, which may drop the
// cached layout that `glyphs` refers to.
struct ShapedText {
  const QStaticText& glyphs;
  int width;
};
ShapedText Shape(std::string_view text, const Font& font);

// For a widget's paint event.
void PaintWidget(QWidget& widget, const Rect& area, const std::function<void(Canvas&)>& paint);
// Fonts must go before the application does.
void DropFontCache();

// Palette, style, font and the Chinese wording of the toolkit's own menus and dialogs.
void ApplyLook();

// Makes an object that its toolkit parent, named among the arguments, owns.
template <typename T, typename... Arguments>
T* MakeOwned(Arguments&&... arguments) {
  return std::make_unique<T>(std::forward<Arguments>(arguments)...).release();
}

// While work runs away from the windows (wait.cpp), what would act on them waits, except in a modal window
// that the work has opened to ask the user. For the UI thread.
bool IsWorkAway();
bool IsOpenedByStep(const QWidget& widget);
// Keeps a timer of `owner` that fired meanwhile, once however often it fires, to `fire` it afterwards.
void HoldTimer(const void* owner, int id, std::function<void()> fire);
// Lets the posted work that waited come, in its order (application.cpp).
void ReleaseHeldPosts();
// Posts work to the UI thread that comes also while other work runs away from the windows (application.cpp).
void PostPastHeldWork(std::function<void()> work);

// The two things that the test driver cannot do through events.
struct Overrides {
  // Answers whether the desktop's program takes the address.
  std::function<bool(const std::string& url)> openUrl;
  bool holdTimers = false;
};
Overrides& GetOverrides();

}  // namespace zorvane::ui
