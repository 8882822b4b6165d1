/*
 * Turns the program's font descriptions into Qt fonts and keeps them with their metrics and shaped
 * texts, so that drawing and measuring work from the same result. Lookups go through Cached, which
 * finds a font by value and builds it on first use; Shape then adds the text to that font's own
 * map.
 */
#include <QFont>
#include <QFontMetrics>
#include <QStaticText>
#include <list>
#include <unordered_map>

#include "ui/qt/bridge.h"

namespace zorvane::ui {
namespace {

// Several screens full of cells. The cache starts afresh when it is full.
constexpr std::size_t kMaxKeptTexts = 4096;

QFont MakeFont(const Font& font) {
  QFont made(font.fixedPitch
                 ? QStringList{"WenQuanYi Micro Hei Mono", "Noto Sans Mono CJK SC", "Source Han Mono SC"}
                 : QStringList{"WenQuanYi Micro Hei", "Noto Sans CJK SC", "Source Han Sans SC"});
  made.setStyleHint(font.fixedPitch ? QFont::Monospace : QFont::SansSerif);
  // Qt takes only pixel sizes above zero, so 0 or a negative size becomes 1.
  made.setPixelSize(std::max(font.pixels, 1));
  made.setBold(font.bold);
  made.setUnderline(font.underline);
  made.setKerning(false);
  if (font.spacing != 0) made.setLetterSpacing(QFont::AbsoluteSpacing, font.spacing);
  return made;
}

struct CachedFont {
  struct Line {
    QStaticText glyphs;
    int width = 0;
  };

  explicit CachedFont(const Font& font) : key(font), font(MakeFont(font)), metrics(this->font) {}

  Font key;
  QFont font;
  QFontMetrics metrics;
  std::unordered_map<std::string, Line> lines;
};

// A list, because Cached and ToQt hand out references: adding a font leaves the earlier ones in
// place, which a vector would not. DropFontCache ends them all.
std::list<CachedFont> fonts;

CachedFont& Cached(const Font& font) {
  for (CachedFont& cached : fonts) {
    if (cached.key == font) return cached;
  }
  return fonts.emplace_back(font);
}

}  // namespace

const QFont& ToQt(const Font& font) { return Cached(font).font; }

void DropFontCache() { fonts.clear(); }

ShapedText Shape(std::string_view text, const Font& font) {
  CachedFont& cached = Cached(font);
  if (cached.lines.size() >= kMaxKeptTexts) cached.lines.clear();
  const auto [entry, isNew] = cached.lines.try_emplace(std::string(text));
  CachedFont::Line& line = entry->second;
  if (isNew) {
    QString shown = ToQt(text);
    // Control characters become spaces before both shaping and measuring, so the width fits the
    // glyphs: a tab between two letters counts as one space.
    for (QChar& c : shown) c = std::max(c, QChar(' '));
    line.glyphs.setTextFormat(Qt::PlainText);
    line.glyphs.setText(shown);
    line.width = cached.metrics.horizontalAdvance(shown);
  }
  return {line.glyphs, line.width};
}

Size MeasureText(std::string_view text, const Font& font) {
  return {Shape(text, font).width, TextHeight(font)};
}
int TextHeight(const Font& font) { return Cached(font).metrics.height(); }
int TextAscent(const Font& font) { return Cached(font).metrics.ascent(); }

}  // namespace zorvane::ui
