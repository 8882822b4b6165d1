#include <QBuffer>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextDocumentFragment>
#include <QTextDocumentWriter>
#include <QTimer>
#include <QValidator>
#include <chrono>
#include <climits>

#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "platform/gbk.h"
#include "ui/message_box.h"
#include "ui/qt/peer.h"
#include "ui/stock_controls.h"
#include "ui/wait.h"

namespace zorvane::ui {
namespace {

// A multi-line edit stops a tab every eight average characters of its font, as the stock edit does,
// so that the dates and numbers of exported rows stay apart.
constexpr int kCharactersPerTabStop = 8;

// The most characters that a paste or a text set in brings into a document between two rounds of the window's
// events: some 13,000 lines of draws, which a document takes in within a few hundredths of a second. The
// first piece goes in before a dialog that is opened with the text shows.
constexpr qsizetype kPieceLength = 500'000;
// Between two pieces, long enough for the window's events to come first.
constexpr std::chrono::milliseconds kPieceBreak{5};

int TabStopOf(const QWidget& widget) {
  const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  const int average = (widget.fontMetrics().horizontalAdvance(letters) / 26 + 1) / 2;
  return kCharactersPerTabStop * average;
}

// The text with its line ends as an area keeps them: a line feed alone.
QString AreaForm(QStringView text) {
  QString lines(text.size(), Qt::Uninitialized);
  QChar* out = lines.data();
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
    *out++ = text[i] != '\r' ? text[i] : QChar('\n');
  }
  lines.truncate(out - lines.constData());
  return lines;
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

// What an area hands to other programs on a copy, a cut, a drag or a selection. The toolkit's own keeps a
// copy of the selected part of the document, made at once, and makes all its forms (text, HTML, Markdown, an
// office document) at the first request of any: at hundreds of thousands of lines a selection then held the
// window for seconds, and so did another program's reading of it. This one keeps the selected text alone and
// makes each of the same forms from it when it is asked for.
class SelectionData final : public QMimeData {
 public:
  // `selected` as the area's cursor gives it, with a paragraph separator at each line end.
  explicit SelectionData(QString selected) : selected_(std::move(selected)) {}

  QStringList formats() const override {
    return selected_.isEmpty() ? QStringList() : QStringList{kPlain, kHtml, kMarkdown, kOffice};
  }
  bool hasFormat(const QString& format) const override { return formats().contains(format); }

 protected:
  QVariant retrieveData(const QString& format, QMetaType /*type*/) const override {
    if (selected_.isEmpty()) return {};
    if (format == kPlain) return PlainText();
    if (format == kHtml) return Fragment().toHtml().toUtf8();
    if (format == kMarkdown) return Fragment().toMarkdown().toUtf8();
    if (format != kOffice) return {};
    QBuffer buffer;
    QTextDocumentWriter(&buffer, "ODF").write(Fragment());
    return buffer.data();
  }

 private:
  static constexpr QLatin1StringView kPlain{"text/plain"}, kHtml{"text/html"}, kMarkdown{"text/markdown"},
      kOffice{"application/vnd.oasis.opendocument.text"};

  // As a document gives its text: line ends as line feeds, a no-break space as a space.
  QString PlainText() const {
    QString text = selected_;
    for (QChar& c : text) {
      if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) c = u'\n';
      if (c == QChar::Nbsp) c = u' ';
    }
    return text;
  }
  QTextDocumentFragment Fragment() const {
    return QTextDocumentFragment::fromPlainText(QString(selected_).replace(QChar::ParagraphSeparator, u'\n'));
  }

  QString selected_;
};

// Fits what is pasted or dropped to the edit's limit before the document takes it: laying out a text of many
// megabytes would hold the window up for long, and take much memory, only to cut it afterwards.
class TextArea final : public QPlainTextEdit {
 public:
  using QPlainTextEdit::QPlainTextEdit;

  // Takes in what was pasted or dropped; none inserts it as it stands.
  std::function<void(QString)> paste;

 protected:
  void insertFromMimeData(const QMimeData* source) override {
    // Only text is ever pasted here. The toolkit's own paste of a source without text reads past it when
    // nobody holds the clipboard any more, so such a source is left alone.
    if (!source || !source->hasText()) return;
    if (!paste) return QPlainTextEdit::insertFromMimeData(source);
    paste(source->text());
    ensureCursorVisible();
  }

  QMimeData* createMimeDataFromSelection() const override {
    return new SelectionData(textCursor().selectedText());
  }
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

  // What may stay of `inserted` beside `used` bytes of the text around it. Tells when the limit cut it short.
  QString Admit(QStringView inserted, std::size_t used, bool& cut) {
    QString admitted;
    for (const QChar c : inserted) {
      const std::size_t bytes = BytesOf(c, area);
      if (bytes == 0) ReportLacking();
      if (bytes == 0 || (edit->style_.digitsOnly && (c < '0' || c > '9'))) continue;
      if ((used += bytes) > edit->limit_) {
        cut = true;
        QTimer::singleShot(0, Widget(), reportLimit);
        break;
      }
      admitted += c;
    }
    return admitted;
  }

  // The bytes of the characters of `accepted` that `text` has replaced.
  std::size_t ReplacedBytes(const QString& text, const Insertion& insertion) const {
    const qsizetype kept = text.size() - insertion.length;
    return CountBytes(QStringView(accepted).mid(insertion.start, accepted.size() - kept));
  }

  // What may stay of the characters that have just come into `text`.
  QString Admitted(const QString& text, const Insertion& insertion) {
    const QStringView inserted = QStringView(text).mid(insertion.start, insertion.length);
    bool cut = false;
    return Admit(inserted, acceptedBytes - ReplacedBytes(text, insertion), cut);
  }

  // What fits of a text that is to replace the selection, with its line ends as the area keeps them. Lines
  // that do not fit whole are left out. Only as much of the text is read as could fit.
  QString FitPaste(QStringView text) {
    const QTextCursor cursor = area->textCursor();
    const QStringView selected =
        QStringView(accepted).mid(cursor.selectionStart(), cursor.selectionEnd() - cursor.selectionStart());
    std::size_t used = acceptedBytes - CountBytes(selected);
    QString fitted(text.size(), Qt::Uninitialized);
    QChar* out = fitted.data();
    bool cut = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
      const QChar c = text[i] != '\r' ? text[i] : QChar('\n');
      const std::size_t bytes = BytesOf(c, true);
      if (bytes == 0) ReportLacking();
      if (bytes == 0 || (edit->style_.digitsOnly && (c < '0' || c > '9'))) continue;
      if ((used += bytes) > edit->limit_) {
        cut = true;
        QTimer::singleShot(0, area, reportLimit);
        break;
      }
      *out++ = c;
    }
    fitted.truncate(out - fitted.constData());
    if (cut && fitted.contains('\n')) fitted.truncate(fitted.lastIndexOf('\n') + 1);
    return fitted;
  }

  // Puts a fitted text in the place of the selection, as one step to undo.
  void Insert(QString text) {
    if (text.size() <= kPieceLength) return area->insertPlainText(text);
    QTextCursor at = area->textCursor();
    const qsizetype start = at.selectionStart();
    const qsizetype length = at.selectionEnd() - start;
    acceptedBytes = acceptedBytes - CountBytes(QStringView(accepted).mid(start, length)) + CountBytes(text);
    accepted.replace(start, length, text);
    StartFilling(std::move(at), std::move(text), /*pasted=*/true);
  }

  // Puts the text in the place of all, with the caret at its start and nothing to undo. `bytes` counts those
  // of a text longer than a piece.
  void SetAreaText(QString text, std::size_t bytes) {
    StopFilling();
    isBeingSet = true;
    if (text.size() <= kPieceLength) {
      area->setPlainText(text);
      Accept(Shown());
    } else {
      area->setPlainText(QString());
      acceptedBytes = bytes;
      accepted = text;
      wasUndoable = area->document()->isUndoRedoEnabled();
      area->document()->setUndoRedoEnabled(false);
      StartFilling(QTextCursor(area->document()), std::move(text), /*pasted=*/false);
    }
    isBeingSet = false;
  }

  // A text of many lines goes in a piece at a time, each after the window has handled its events, since a
  // document takes long to take them in: the window keeps answering, the area takes no input meanwhile, and
  // the edit's text is all of it from the start. A paste moves the caret along and tells of the change at
  // the end.
  void StartFilling(QTextCursor at, QString text, bool pasted) {
    fillCursor = std::move(at);
    unfilled = std::move(text);
    filled = 0;
    fillIsPaste = pasted;
    wasReadOnly = area->isReadOnly();
    area->setReadOnly(true);
    FillPiece();
  }

  bool IsFilling() const { return filled < unfilled.size(); }

  void FillPiece() {
    if (!IsFilling()) return;
    qsizetype length = std::min(kPieceLength, unfilled.size() - filled);
    if (filled + length < unfilled.size()) {
      const qsizetype lineEnd = unfilled.lastIndexOf('\n', filled + length - 1);
      if (lineEnd >= filled) length = lineEnd + 1 - filled;
    }
    isBeingSet = true;
    if (filled == 0) {
      fillCursor.beginEditBlock();
    } else {
      fillCursor.joinPreviousEditBlock();
    }
    fillCursor.insertText(QStringView(unfilled).mid(filled, length).toString());
    fillCursor.endEditBlock();
    isBeingSet = false;
    if (fillIsPaste) {
      area->setTextCursor(fillCursor);
      area->ensureCursorVisible();
    } else if (filled == 0) {
      area->moveCursor(QTextCursor::Start);  // The first piece took along the caret that stood where it went.
    }
    filled += length;
    if (IsFilling()) return QTimer::singleShot(kPieceBreak, area, fillNext);
    const bool pasted = fillIsPaste;
    StopFilling();
    if (pasted) Notify(edit->onChange);
  }

  void StopFilling() {
    if (unfilled.isEmpty()) return;
    unfilled = QString();
    filled = 0;
    area->setReadOnly(wasReadOnly);
    if (!fillIsPaste) area->document()->setUndoRedoEnabled(wasUndoable);
  }

  QValidator::State CheckLine(QString& text, int& caret) {
    if (isBeingSet) return QValidator::Acceptable;
    const Insertion insertion(accepted, text, caret);
    const QString admitted = Admitted(text, insertion);
    if (admitted.size() == insertion.length) return QValidator::Acceptable;
    if (admitted.isEmpty()) return QValidator::Invalid;
    text.replace(insertion.start, insertion.length, admitted);
    caret = static_cast<int>(insertion.start + admitted.size());
    return QValidator::Acceptable;
  }

  // False when it took out characters that have just come into `text`, which is what the area shows.
  bool CheckArea(const QString& text, const Insertion& insertion) {
    const QString admitted = Admitted(text, insertion);
    if (admitted.size() == insertion.length) return true;
    QTextCursor cursor = area->textCursor();
    isBeingSet = true;
    cursor.joinPreviousEditBlock();
    cursor.setPosition(static_cast<int>(insertion.start));
    cursor.setPosition(static_cast<int>(insertion.start + insertion.length), QTextCursor::KeepAnchor);
    cursor.insertText(admitted);
    cursor.endEditBlock();
    isBeingSet = false;
    return false;
  }

  QWidget* Widget() const { return line ? static_cast<QWidget*>(line) : area; }

  // Once the edit holds what it took in, the user is told that characters which GBK lacks were left out: the
  // first time only, until the edit is given a text anew. A box for digits says nothing, as it takes no
  // other character either.
  void ReportLacking() {
    if (lackingTold || edit->style_.digitsOnly) return;
    lackingTold = true;
    QTimer::singleShot(0, Widget(), reportLacking);
  }

  int Caret() const { return line ? line->cursorPosition() : area->textCursor().position(); }

  // Each change reads the shown text once and counts the bytes of only what changed, so that typing into a
  // long text stays quick.
  void OnChanged() {
    if (isBeingSet) return;
    QString shown = Shown();
    Insertion insertion(accepted, shown, Caret());
    if (area && !CheckArea(shown, insertion)) {
      shown = Shown();
      insertion = Insertion(accepted, shown, Caret());
    }
    if (insertion.length == 0 && shown.size() == accepted.size()) return;
    acceptedBytes = acceptedBytes - ReplacedBytes(shown, insertion) +
                    CountBytes(QStringView(shown).mid(insertion.start, insertion.length));
    accepted = std::move(shown);
    untouched.reset();
    Notify(edit->onChange);
  }

  void Accept(QString text) {
    acceptedBytes = CountBytes(text);
    accepted = std::move(text);
  }

  Edit* edit = nullptr;
  QLineEdit* line = nullptr;
  QPlainTextEdit* area = nullptr;
  QString accepted;
  std::size_t acceptedBytes = 0;
  // A single line as it was set, so that bytes which are no GBK come back as they were.
  std::optional<std::string> untouched;
  bool isBeingSet = false;
  std::function<void()> reportLimit;
  std::function<void()> reportLacking;
  bool lackingTold = false;
  // What a large paste has still to bring into the area, from `filled` on, at `fillCursor`.
  QString unfilled;
  qsizetype filled = 0;
  QTextCursor fillCursor;
  bool fillIsPaste = false;
  bool wasReadOnly = false;
  bool wasUndoable = false;
  std::function<void()> fillNext;
};

void Edit::BuildWidgets(Peer& peer) {
  const auto field = field_ = std::make_shared<Field>();
  field->edit = this;
  const auto changed = peer.Guarded([field] { field->OnChanged(); });
  field->reportLimit = peer.Guarded([this] { Notify(onLimitReached); });
  field->reportLacking =
      peer.Guarded([this] { ShowMessage(this, CTextTable::GetText(texts::kCharactersNotKept)); });
  if (style_.multiLine) {
    auto* area = &peer.BuildStockWidget<TextArea>();
    field->area = area;
    field->fillNext = peer.Guarded([weak = std::weak_ptr(field)] {
      if (const auto live = weak.lock()) live->FillPiece();
    });
    area->paste = [field, area, owner = peer.shared_from_this()](const QString& text) {
      if (!owner->IsLive()) return area->insertPlainText(text);
      field->Insert(field->FitPaste(text));
    };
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
  if (field_->IsFilling()) return FromQt(QString(field_->accepted).replace("\n", "\r\n"));
  return FromQt(field_->area ? field_->Shown().replace("\n", "\r\n") : field_->Shown());
}

void Edit::SetText(std::string_view text) {
  if (!Exists()) return;
  field_->lackingTold = false;
  if (field_->area) {
    // Reading and counting a long text, as an export of a million draws is, takes long enough to hold the
    // window, so that happens away from it.
    QString lines;
    std::size_t bytes = 0;
    const auto read = [&] {
      lines = AreaForm(ToQt(text));
      if (lines.size() > kPieceLength) bytes = field_->CountBytes(lines);
    };
    if (text.size() > static_cast<std::size_t>(kPieceLength)) {
      RunAwayFromWindow(*this, read);
    } else {
      read();
    }
    return field_->SetAreaText(std::move(lines), bytes);
  }
  field_->isBeingSet = true;
  field_->line->setText(ToQt(text));
  field_->line->setCursorPosition(0);
  field_->untouched = std::string(text);
  field_->Accept(field_->Shown());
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
  field_->Insert(field_->FitPaste(ToQt(text)));
}

void Edit::Backspace() {
  if (!Exists() || IsReadOnly()) return;
  if (field_->line) return field_->line->backspace();
  field_->area->textCursor().deletePreviousChar();
}

}  // namespace zorvane::ui
