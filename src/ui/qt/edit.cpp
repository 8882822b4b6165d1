#include <QLineEdit>
#include <QPlainTextEdit>
#include <QValidator>
#include <climits>

#include "platform/gbk.h"
#include "ui/qt/peer.h"
#include "ui/stock_controls.h"

namespace zorvane::ui {
namespace {

// A multi-line edit stops a tab every eight average characters of its font, as the stock edit does,
// so that the dates and numbers of exported rows stay apart.
constexpr int kCharactersPerTabStop = 8;

int TabStopOf(const QWidget& widget) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (widget.fontMetrics().horizontalAdvance(letters) / 26 + 1) / 2;
  return kCharactersPerTabStop * average;
}

// The bytes that the character takes in Text(); 0 when GBK lacks it.
std::size_t BytesOf(QChar c, bool multiLine) {
  constexpr char16_t kFirstHan = 0x4E00;
  constexpr char16_t kLastHan = 0x9FA5;
  if (c.unicode() < 0x80) return multiLine && c == '\n' ? 2 : 1;
  if (c.unicode() >= kFirstHan && c.unicode() <= kLastHan) return 2;
  return c.isSurrogate() ? 0 : Utf8ToGbkExact(QString(c).toStdString()).value_or("").size();
}

// Where a text differs from the one before it, given that the change ended at the caret.
struct Insertion {
  Insertion(const QString& before, const QString& after, qsizetype caret) {
    const qsizetype shared = std::min(before.size(), after.size());
    qsizetype tail = 0;
    while (tail < std::min(shared, after.size() - caret) && before.rbegin()[tail] == after.rbegin()[tail])
      ++tail;
    while (start < shared - tail && before[start] == after[start]) ++start;
    length = after.size() - tail - start;
  }

  qsizetype start = 0;
  qsizetype length = 0;
};

class CallbackValidator : public QValidator {
 public:
  using Check = std::function<State(QString&, int&)>;

  CallbackValidator(Check check, QObject* parent) : QValidator(parent), check_(std::move(check)) {}
  State validate(QString& text, int& caret) const override { return check_(text, caret); }

 private:
  Check check_;
};

}  // namespace

// One of the two widgets is set.
struct Edit::Field {
  QString Shown() const { return line ? line->text() : area ? area->toPlainText() : QString(); }

  std::size_t CountBytes(QStringView text) const {
    std::size_t bytes = 0;
    for (const QChar c : text) bytes += std::max<std::size_t>(BytesOf(c, area), 1);
    return bytes;
  }

  int IndexOf(std::size_t offset) const {
    int index = 0;
    for (std::size_t bytes = 0; index < accepted.size(); ++index) {
      bytes += CountBytes(QStringView(accepted).mid(index, 1));
      if (bytes > offset) break;
    }
    return index;
  }

  // What may stay of the characters that have just come into `text`.
  QString Admitted(const QString& text, const Insertion& insertion) const {
    const QStringView inserted = QStringView(text).mid(insertion.start, insertion.length);
    const bool limited = edit->limit_ != kEnd;
    std::size_t used = limited ? CountBytes(text) - CountBytes(inserted) : 0;
    QString admitted;
    for (const QChar c : inserted) {
      const std::size_t bytes = BytesOf(c, area);
      if (bytes == 0 || (edit->style_.digitsOnly && (c < '0' || c > '9'))) continue;
      if ((used += bytes) > edit->limit_) break;
      admitted += c;
    }
    return admitted;
  }

  QValidator::State CheckLine(QString& text, int& caret) const {
    if (isBeingSet) return QValidator::Acceptable;
    const Insertion insertion(accepted, text, caret);
    const QString admitted = Admitted(text, insertion);
    if (admitted.size() == insertion.length) return QValidator::Acceptable;
    if (admitted.isEmpty()) return QValidator::Invalid;
    text.replace(insertion.start, insertion.length, admitted);
    caret = static_cast<int>(insertion.start + admitted.size());
    return QValidator::Acceptable;
  }

  void CheckArea() {
    const QString text = Shown();
    QTextCursor cursor = area->textCursor();
    const Insertion insertion(accepted, text, cursor.position());
    const QString admitted = Admitted(text, insertion);
    if (admitted.size() == insertion.length) return;
    isBeingSet = true;
    cursor.joinPreviousEditBlock();
    cursor.setPosition(static_cast<int>(insertion.start));
    cursor.setPosition(static_cast<int>(insertion.start + insertion.length), QTextCursor::KeepAnchor);
    cursor.insertText(admitted);
    cursor.endEditBlock();
    isBeingSet = false;
  }

  void OnChanged() {
    if (isBeingSet) return;
    if (area) CheckArea();
    const QString shown = Shown();
    if (std::exchange(accepted, shown) == shown) return;
    untouched.reset();
    Notify(edit->onChange);
  }

  Edit* edit = nullptr;
  QLineEdit* line = nullptr;
  QPlainTextEdit* area = nullptr;
  QString accepted;
  // A single line as it was set, so that bytes which are no GBK come back as they were.
  std::optional<std::string> untouched;
  bool isBeingSet = false;
};

void Edit::BuildWidgets(Peer& peer) {
  const auto field = field_ = std::make_shared<Field>();
  field->edit = this;
  const auto changed = peer.Guarded([field] { field->OnChanged(); });
  if (style_.multiLine) {
    auto* area = field->area = &peer.BuildStockWidget<QPlainTextEdit>();
    peer.wantsEnter = style_.wantsEnter;
    area->setTabChangesFocus(true);
    area->setTabStopDistance(TabStopOf(*area));
    area->document()->setDocumentMargin(2);
    if (style_.noWrap) area->setLineWrapMode(QPlainTextEdit::NoWrap);
    if (!style_.noWrap) area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (style_.frameless) area->setFrameShape(QFrame::NoFrame);
    QObject::connect(area, &QPlainTextEdit::textChanged, changed);
    return;
  }
  auto* line = field->line = &peer.BuildStockWidget<QLineEdit>();
  line->setMaxLength(INT_MAX);
  line->setFrame(!style_.frameless);
  if (style_.frameless) line->setTextMargins(-2, 0, 0, 0);  // The text starts where a painted one would.
  if (style_.password) line->setEchoMode(QLineEdit::Password);
  const auto check = [field, owner = peer.shared_from_this()](QString& text, int& caret) {
    return owner->IsLive() ? field->CheckLine(text, caret) : QValidator::Acceptable;
  };
  line->setValidator(MakeOwned<CallbackValidator>(check, line));
  QObject::connect(line, &QLineEdit::textChanged, changed);
}

std::string Edit::Text() const {
  if (!Exists()) return {};
  if (field_->untouched) return *field_->untouched;
  return FromQt(field_->area ? field_->Shown().replace("\n", "\r\n") : field_->Shown());
}

void Edit::SetText(std::string_view text) {
  if (!Exists()) return;
  field_->isBeingSet = true;
  if (field_->line) {
    field_->line->setText(ToQt(text));
    field_->line->setCursorPosition(0);
    field_->untouched = std::string(text);
  } else {
    field_->area->setPlainText(ToQt(text).replace("\r\n", "\n"));
  }
  field_->accepted = field_->Shown();
  field_->isBeingSet = false;
}

void Edit::SetReadOnly(bool readOnly) {
  if (!Exists() || readOnly == IsReadOnly()) return;
  if (field_->line) {
    field_->line->setReadOnly(readOnly);
  } else {
    field_->area->setTextInteractionFlags(readOnly ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                                   : Qt::TextEditorInteraction);
  }
  if (!style_.frameless) SetFieldColor(readOnly ? kButtonFace : kWhite);
}

bool Edit::IsReadOnly() const {
  return Exists() && (field_->line ? field_->line->isReadOnly() : field_->area->isReadOnly());
}

void Edit::SetAlign(Align align) {
  if (!Exists() || !field_->line) return;
  field_->line->setAlignment(Qt::AlignVCenter | (align == Align::Left    ? Qt::AlignLeft
                                                 : align == Align::Right ? Qt::AlignRight
                                                                         : Qt::AlignHCenter));
}

Edit::Range Edit::Selection() const {
  if (!Exists()) return {};
  const auto bytesBefore = [this](int index) { return field_->CountBytes(field_->accepted.left(index)); };
  if (field_->area) {
    const QTextCursor cursor = field_->area->textCursor();
    return {bytesBefore(cursor.selectionStart()), bytesBefore(cursor.selectionEnd())};
  }
  const QLineEdit& line = *field_->line;
  const int start = line.hasSelectedText() ? line.selectionStart() : line.cursorPosition();
  return {bytesBefore(start), bytesBefore(start + line.selectionLength())};
}

void Edit::Select(std::size_t start, std::size_t end) {
  if (!Exists()) return;
  const int anchor = field_->IndexOf(start);
  const int caret = field_->IndexOf(end);
  if (field_->line) {
    field_->line->setCursorPosition(anchor);
    if (caret != anchor) field_->line->setSelection(anchor, caret - anchor);
    return;
  }
  QTextCursor cursor = field_->area->textCursor();
  cursor.setPosition(anchor);
  cursor.setPosition(caret, QTextCursor::KeepAnchor);
  field_->area->setTextCursor(cursor);
}

void Edit::PlaceCaretAt(Point client) {
  if (!Exists()) return;
  if (field_->line) return field_->line->setCursorPosition(field_->line->cursorPositionAt(ToQt(client)));
  field_->area->setTextCursor(field_->area->cursorForPosition(ToQt(client)));
}

void Edit::ReplaceSelection(std::string_view text) {
  if (!Exists() || IsReadOnly()) return;
  if (field_->line) return field_->line->insert(ToQt(text));
  field_->area->insertPlainText(ToQt(text).replace("\r\n", "\n"));
}

void Edit::Backspace() {
  if (!Exists() || IsReadOnly()) return;
  if (field_->line) return field_->line->backspace();
  field_->area->textCursor().deletePreviousChar();
}

}  // namespace zorvane::ui
