/*
 * Sets up how the Qt program looks and which words the toolkit uses. ApplyLook hands QApplication
 * a changed Fusion style, a light palette, a font, a window icon and a translator that answers
 * from a fixed table of Chinese texts. The application object must exist by then, since pixmaps
 * are made and the translator takes it as its parent. Icons that are costly to read go out as a
 * shell around a factory, which runs at the first use.
 */
#include <QApplication>
#include <QDialogButtonBox>
#include <QIcon>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>
#include <QTranslator>
#include <functional>
#include <memory>
#include <optional>

#include "ui/icons.h"
#include "ui/qt/bridge.h"

namespace zorvane::ui {
namespace {

// Every drawing or measuring override goes through Icon(), so whichever is called first makes the
// picture and the later ones reuse it.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(std::shared_ptr<const std::function<QIcon()>> make) : make_(std::move(make)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  // QIcon clones its engine when a shared icon is about to be changed. The clone gets the factory
  // but not the finished picture, so it runs the factory again at its own first use.
  QIconEngine* clone() const override { return MakeOwned<DeferredIconEngine>(make_); }

 private:
  const QIcon& Icon() {
    // The optional tells "not made yet" from "made but null": a factory that returns a null icon
    // is not asked again.
    if (!icon_) icon_ = (*make_)();
    return *icon_;
  }

  // Shared and const, so that clones use one callable instead of copying what it captured.
  std::shared_ptr<const std::function<QIcon()>> make_;
  std::optional<QIcon> icon_;
};

// An icon whose pictures are made by `make` when it is first drawn or measured, not when it is handed out.
// Icons are drawn on the UI thread alone, so the first use needs no lock.
QIcon DeferredIcon(std::function<QIcon()> make) {
  return QIcon(
      MakeOwned<DeferredIconEngine>(std::make_shared<const std::function<QIcon()>>(std::move(make))));
}

class Style : public QProxyStyle {
 public:
  Style() : QProxyStyle("Fusion") {}

  // With 0 for these hints a combo box opens a list below itself rather than a menu over it,
  // dialog buttons carry no icons, disabled text has no etched shadow, and a single click on an
  // item does not activate it. Other hints keep Fusion's answer.
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* result) const override {
    switch (hint) {
      case SH_ComboBox_Popup:
      case SH_DialogButtonBox_ButtonsHaveIcons:
      case SH_EtchDisabledText:
      case SH_ItemView_ActivateItemOnSingleClick:
        return 0;
      case SH_DialogButtonLayout:
        return QDialogButtonBox::KdeLayout;  // 确定 before 取消, as in the program's own dialogs.
      default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
    if (element == PE_IndicatorBranch) {
      // With lines between the nodes, which the proxied style leaves out.
      QCommonStyle::drawPrimitive(element, option, painter, widget);  // NOLINT(bugprone-parent-virtual-call)
    } else {
      QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
  }

  QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
    // Every menu bar asks for its overflow arrow when it is made, and reading that picture loads the
    // toolkit's image plug-ins; the arrow is seldom shown, so it is read when first drawn.
    const bool overflow =
        icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton;
    // An option belongs to the caller and may be gone when the arrow is first drawn, so a request
    // that brings one is answered at once. The deferred call leaves the widget out for the same
    // reason. The lambda keeps `this`, so such an icon must not be drawn after the style is gone.
    if (overflow && !option) return DeferredIcon([this, icon] { return QProxyStyle::standardIcon(icon); });
    return QProxyStyle::standardIcon(icon, option, widget);
  }
};

// The toolkit's texts that a user of this program can meet, without their shortcut marks.
constexpr std::pair<std::string_view, const char*> kWording[] = {
    {"OK", "确定"},
    {"Cancel", "取消"},
    {"Yes", "是"},
    {"No", "否"},
    {"Open", "打开"},
    {"Save", "保存"},
    {"Choose", "选择"},
    {"Undo", "撤销"},
    {"Redo", "重做"},
    {"Cut", "剪切"},
    {"Copy", "复制"},
    {"Paste", "粘贴"},
    {"Delete", "删除"},
    {"Select All", "全选"},
    {"Scroll here", "滚动至此"},
    {"Top", "顶部"},
    {"Bottom", "底部"},
    {"Left edge", "最左"},
    {"Right edge", "最右"},
    {"Page up", "上一页"},
    {"Page down", "下一页"},
    {"Page left", "向左翻页"},
    {"Page right", "向右翻页"},
    {"Scroll up", "向上滚动"},
    {"Scroll down", "向下滚动"},
    {"Scroll left", "向左滚动"},
    {"Scroll right", "向右滚动"},
    {"Look in:", "查找范围:"},
    {"File name:", "文件名:"},
    {"Files of type:", "文件类型:"},
    {"Name", "名称"},
    {"Size", "大小"},
    {"Type", "类型"},
    {"Date Modified", "修改日期"},
    {"Computer", "计算机"},
    {"My Computer", "计算机"},
    {"Folder", "文件夹"},
    {"Drive", "磁盘"},
    {"File", "文件"},
    {"%1 File", "%1 文件"},
    {"bytes", "字节"},
    {"Back", "后退"},
    {"Forward", "前进"},
    {"Parent Directory", "上一级"},
    {"Create New Folder", "新建文件夹"},
    {"New Folder", "新建文件夹"},
    {"List View", "列表"},
    {"Detail View", "详细信息"},
    {"Rename", "重命名"},
    {"Remove", "移除"},
    {"Show ", "显示"},
    {"Show hidden files", "显示隐藏文件"},
    {"Recent Places", "最近的位置"},
    {"%1 already exists.\nDo you want to replace it?", "%1 已存在。\n要替换它吗？"},
    {"%1\nFile not found.\nPlease verify the correct file name was given.", "%1\n找不到文件，请检查文件名。"},
    {"%1\nDirectory not found.\nPlease verify the correct directory name was given.",
     "%1\n找不到文件夹，请检查名称。"},
    {"Are you sure you want to delete '%1'?", "确实要删除“%1”吗？"},
    {"'%1' is write protected.\nDo you want to delete it anyway?", "“%1”是只读的。\n仍要删除吗？"},
    {"Could not delete directory.", "无法删除文件夹。"}};

class ChineseWording : public QTranslator {
 public:
  using QTranslator::QTranslator;

  // The base class calls itself empty until a translation file is loaded, and here none is, so the
  // toolkit would take this translator for one without texts.
  bool isEmpty() const override { return false; }

  // Looks the text up without its shortcut marks: "Cu&t" becomes "Cut" and gives 剪切, a text that
  // no longer has a mark. Apart from the exception below the context plays no part, so one entry
  // serves all the toolkit's classes that use the same word.
  QString translate(const char* context, const char* source, const char*, int) const override {
    if (std::string_view(context) == "QShortcut") return {};  // The names of keys stay.
    std::string plain = source;
    std::erase(plain, '&');
    for (const auto& [english, chinese] : kWording) {
      if (english == plain) return QString::fromUtf8(chinese);
    }
    // A null string means "not known here": the toolkit asks the next translator and in the end
    // shows the source text.
    return {};
  }
};

QPalette LightPalette() {
  // From the button and window colours given here the palette works out the remaining ones, such
  // as the light and dark edges; the lines below replace some of them.
  QPalette palette(ToQtColor(kButtonFace), ToQtColor(kButtonFace));
  palette.setColor(QPalette::Highlight, ToQtColor(kHighlight));
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Base, Qt::white);
  // Must follow the line above, because setting a role without a group sets it for all groups, the
  // disabled one included.
  palette.setColor(QPalette::Disabled, QPalette::Base, ToQtColor(kButtonFace));
  palette.setColor(QPalette::ToolTipBase, ToQtColor(kToolTipFace));
  palette.setColor(QPalette::ToolTipText, Qt::black);
  for (const auto role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText}) {
    palette.setColor(QPalette::Disabled, role, ToQtColor(kDisabledText));
  }
  return palette;
}

QIcon ApplicationIcon() {
  QIcon icon;
  // Several sizes, so that a small title bar icon is not shrunk from a large picture.
  for (const int side : {16, 32, 64}) {
    icon.addPixmap(QPixmap::fromImage(ToQt(IconImage(Icon::Application, {side, side}))));
  }
  return icon;
}

}  // namespace

void ApplyLook() {
  // QApplication takes ownership of the style and deletes it.
  QApplication::setStyle(MakeOwned<Style>());
  QApplication::setPalette(LightPalette());
  QApplication::setFont(ToQt(kDefaultFont));
  QApplication::setWindowIcon(ApplicationIcon());
  // Installing a translator does not pass on its ownership, so it gets the application as its
  // parent, which deletes it.
  QApplication::installTranslator(MakeOwned<ChineseWording>(qApp));
  // Tool tips keep a palette and font of their own and would not follow those set for the
  // application.
  QToolTip::setPalette(LightPalette());
  QToolTip::setFont(ToQt(kDefaultFont));
}

}  // namespace zorvane::ui
