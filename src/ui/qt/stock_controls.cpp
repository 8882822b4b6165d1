/*
 * Builds labels, group boxes, buttons, check boxes and drop-down lists from toolkit widgets.
 * BuildWidgets makes the widget and connects its signals to the control's handlers; the other
 * methods look the widget up on each call. Text and state live in the widget, so while there is
 * none, setters have no effect and getters return an empty text, false, 0 or -1. The data of a
 * drop-down list's lines is the exception: the control keeps it beside the widget, index for
 * index.
 */
#include "ui/stock_controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "ui/qt/peer.h"

namespace zorvane::ui {
namespace {

constexpr int kVisibleListLines = 20;

// Plain text on a transparent ground.
class TextWidget : public QWidget {
 public:
  using QWidget::QWidget;

  void SetText(std::string_view shown) {
    text = ToQt(shown);
    update();
  }

  QString text;
};

class LabelWidget : public TextWidget {
 public:
  LabelWidget(Align align, QWidget* parent) : TextWidget(parent), align_(align) {}

  // Doubles as the switch between plain text and link: while it is empty, the label is not
  // coloured and lets clicks through.
  Handler onLinkClick;

 protected:
  void paintEvent(QPaintEvent*) override {
    // With a font 15 pixels high, a label of 29 pixels is one centred line, and one of 30 wraps
    // from the top.
    const bool oneLine = height() < 2 * fontMetrics().height();
    int flags = oneLine ? Qt::AlignVCenter | Qt::TextSingleLine : Qt::AlignTop | Qt::TextWordWrap;
    flags |= align_ == Align::Left    ? Qt::AlignLeft
             : align_ == Align::Right ? Qt::AlignRight
                                      : Qt::AlignHCenter;
    QPainter painter(this);
    if (onLinkClick) painter.setPen(ToQtColor(underMouse() ? kRed : kBlue));
    painter.drawText(rect(), flags, text);
  }

  void mousePressEvent(QMouseEvent* event) override {
    // A press that is not accepted goes on to the parent widget.
    event->setAccepted(onLinkClick && event->button() == Qt::LeftButton);
    if (event->isAccepted()) Notify(onLinkClick);
  }

 private:
  Align align_;
};

// The title interrupts the top line, so the box takes no more room than the dialogs' tables allow for.
class GroupWidget : public TextWidget {
 public:
  using TextWidget::TextWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    constexpr int kIndent = 8;
    constexpr int kGap = 2;
    constexpr int kRadius = 3;
    // Without a text the rectangle is empty, so nothing is cut out of the frame's top line.
    const QRect title(kIndent, 0, text.isEmpty() ? 0 : fontMetrics().horizontalAdvance(text) + 2 * kGap,
                      fontMetrics().height());
    QPainter painter(this);
    painter.drawText(title, Qt::AlignCenter, text);
    // Set after the title is drawn, since it shuts out the title's own rectangle.
    painter.setClipRegion(QRegion(rect()) - title);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(ToQtColor(kBorderColor));
    // The top line runs through the middle of the title: a height of 16 puts it at 7 + 0.5. The
    // halves put the thin pen on pixel centres, which keeps straight lines sharp.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, title.center().y() + 0.5, -0.5, -0.5), kRadius,
                            kRadius);
  }
};

std::string PlainText(const Window& window) {
  const auto* widget = WidgetOf<TextWidget>(window);
  return widget ? FromQt(widget->text) : std::string();
}

void SetPlainText(const Window& window, std::string_view text) {
  if (auto* widget = WidgetOf<TextWidget>(window)) widget->SetText(text);
}

std::string ButtonText(const Window& window) {
  const auto* widget = WidgetOf<QAbstractButton>(window);
  // An ampersand in a toolkit button's text marks a shortcut key, so button texts have conversions
  // of their own, here and in SetButtonText.
  return widget ? FromQtLabel(widget->text()) : std::string();
}

void SetButtonText(const Window& window, std::string_view text) {
  if (auto* widget = WidgetOf<QAbstractButton>(window)) widget->setText(ToQtLabel(text));
}

// Leaves the colours of the disabled state alone.
void Recolor(const Window& window, std::initializer_list<QPalette::ColorRole> roles, Color color) {
  auto* widget = WidgetOf<QWidget>(window);
  if (!widget) return;
  // Changes a copy of the present palette, so that roles not named keep their colours.
  QPalette palette = widget->palette();
  for (const auto role : roles) {
    for (const auto group : {QPalette::Active, QPalette::Inactive})
      palette.setColor(group, role, ToQtColor(color));
  }
  widget->setPalette(palette);
}

}  // namespace

void Control::SetFont(const Font& font) {
  if (auto* widget = WidgetOf<QWidget>(*this)) widget->setFont(ToQt(font));
}

void Control::SetTextColor(Color color) {
  // Widgets differ in which of these roles they draw their text with.
  Recolor(*this, {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}, color);
}

void Control::SetFieldColor(Color color) { Recolor(*this, {QPalette::Base}, color); }

void Control::OnSetFocus() { Notify(onSetFocus); }
void Control::OnKillFocus() { Notify(onKillFocus); }

void Label::BuildWidgets(Peer& peer) { peer.BuildStockWidget<LabelWidget>(align_); }
std::string Label::Text() const { return PlainText(*this); }
void Label::SetText(std::string_view text) { SetPlainText(*this, text); }

void Label::MakeLink(Handler onClick) {
  auto* widget = WidgetOf<LabelWidget>(*this);
  if (!widget) return;
  widget->onLinkClick = std::move(onClick);
  // Repaints the label when the pointer enters or leaves, which the change of colour in paintEvent
  // depends on.
  widget->setAttribute(Qt::WA_Hover);
  SetCursor(Cursor::Hand);
  Invalidate();
}

void GroupBox::BuildWidgets(Peer& peer) {
  // The box lies over an area that holds other controls, and must not catch clicks meant for them.
  peer.BuildStockWidget<GroupWidget>().setAttribute(Qt::WA_TransparentForMouseEvents);
}
std::string GroupBox::Text() const { return PlainText(*this); }
void GroupBox::SetText(std::string_view text) { SetPlainText(*this, text); }

void Button::BuildWidgets(Peer& peer) {
  auto& widget = peer.BuildStockWidget<QPushButton>();
  QObject::connect(&widget, &QPushButton::clicked, peer.Guarded([this] { Notify(onClick); }));
}
std::string Button::Text() const { return ButtonText(*this); }
void Button::SetText(std::string_view text) { SetButtonText(*this, text); }

void Button::SetIcon(Icon icon) {
  auto* widget = WidgetOf<QPushButton>(*this);
  if (!widget) return;
  QIcon picture(QPixmap::fromImage(ToQt(IconImage(icon))));
  // Without a picture for the disabled state the toolkit would derive one from the normal picture.
  picture.addPixmap(QPixmap::fromImage(ToQt(IconImage(icon, kIconSize, true))), QIcon::Disabled);
  widget->setIcon(picture);
}

void Button::SetDefault() {
  if (auto* widget = WidgetOf<QPushButton>(*this)) widget->setDefault(true);
}

void Button::Press() {
  // Goes the way of a real click, so `onClick` runs, and a disabled button does nothing.
  if (auto* widget = WidgetOf<QPushButton>(*this)) widget->click();
}

void CheckBox::BuildWidgets(Peer& peer) {
  auto& widget = peer.BuildStockWidget<QCheckBox>();
  // `clicked` comes from the user or from a simulated click, not from setChecked, so SetChecked
  // does not run `onClick`.
  QObject::connect(&widget, &QCheckBox::clicked, peer.Guarded([this] { Notify(onClick); }));
}
std::string CheckBox::Text() const { return ButtonText(*this); }
void CheckBox::SetText(std::string_view text) { SetButtonText(*this, text); }

bool CheckBox::IsChecked() const { return Exists() && WidgetOf<QCheckBox>(*this)->isChecked(); }

void CheckBox::SetChecked(bool checked) {
  if (auto* widget = WidgetOf<QCheckBox>(*this)) widget->setChecked(checked);
}

void DropList::BuildWidgets(Peer& peer) {
  // A new widget starts without lines, so data left from an earlier one would no longer match.
  data_.clear();
  auto& widget = peer.BuildStockWidget<QComboBox>();
  widget.setMaxVisibleItems(kVisibleListLines);
  widget.setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);  // Measures no lines.
  // The wheel is left out of the ways to take the focus.
  widget.setFocusPolicy(Qt::StrongFocus);
  // `activated` comes only when the user picks a line, even the same one again; Select and Add do
  // not cause it.
  QObject::connect(&widget, &QComboBox::activated, peer.Guarded([this] { Notify(onSelect); }));
}

int DropList::Add(std::string_view text, std::any data) {
  auto* widget = WidgetOf<QComboBox>(*this);
  if (!widget) return -1;
  widget->addItem(ToQt(text));
  // The toolkit selects the first line added to an empty list by itself. Undone here, so that
  // Selection stays -1 until something is chosen.
  if (widget->count() == 1) widget->setCurrentIndex(-1);
  // Must go in step with addItem, since the index returned below serves for both.
  data_.push_back(std::move(data));
  return widget->count() - 1;
}

void DropList::Clear() {
  if (auto* widget = WidgetOf<QComboBox>(*this)) widget->clear();
  data_.clear();
}

int DropList::Count() const { return Exists() ? WidgetOf<QComboBox>(*this)->count() : 0; }

std::string DropList::TextAt(int index) const {
  return Exists() ? FromQt(WidgetOf<QComboBox>(*this)->itemText(index)) : std::string();
}

int DropList::Find(std::string_view text) const {
  // Matches the whole text, case included, and gives the first of equal lines, or -1.
  return Exists() ? WidgetOf<QComboBox>(*this)->findText(ToQt(text)) : -1;
}

int DropList::Selection() const { return Exists() ? WidgetOf<QComboBox>(*this)->currentIndex() : -1; }

void DropList::Select(int index) {
  // An index of -1 leaves nothing selected.
  if (auto* widget = WidgetOf<QComboBox>(*this)) widget->setCurrentIndex(index);
}

}  // namespace zorvane::ui
