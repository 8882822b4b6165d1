#include "dialogs/filters/keypad_dialogs.h"

#include "dialogs/choosers/operand_dialogs.h"
#include "dialogs/filters/filter_edits.h"
#include "model/texts/text_ids.h"
#include "model/texts/text_table.h"
#include "ui/message_box.h"

namespace zorvane {
namespace {

using ui::Kind;
using Mode = CFunctionBrowserDlg::Mode;

struct KeyButton {
  int id;
  std::string_view inserts;
  int captionId = 0;  // Without one the key shows what it inserts.
};

// clang-format off
constexpr KeyButton kKeyRows[][6] = {
    {{1169, "1"}, {1170, "2"}, {1171, "3"}, {1178, "."}, {1179, "+"}, {1180, "-"}},
    {{1172, "4"}, {1173, "5"}, {1174, "6"}, {1181, "*"}, {1182, "/"}, {1183, "%"}},
    {{1175, "7"}, {1176, "8"}, {1177, "9"}, {1184, "<"}, {1185, ">"}, {1186, "="}},
    {{1166, "TRUE", texts::kKeypadTrue}, {1168, "0"}, {1167, "FALSE", texts::kKeypadFalse},
     {1187, "<="}, {1188, ">="}, {1189, "!="}},
    {{1163, "{"}, {1164, "}"}, {1165, ","},
     {1190, " && ", texts::kKeypadAnd}, {1191, " || ", texts::kKeypadOr}, {1192, " in ", texts::kKeypadIn}},
    {{1193, "("}, {1194, ")"}, {1195, "!", texts::kKeypadNot},
     {1196, " ", texts::kKeypadSpace}, {KeypadDialog::kBackspaceButton, "", texts::kKeypadBackspace}, {1203, "NULL", texts::kKeypadNull}}};
// clang-format on

void AddKeys(std::vector<ui::ControlEntry>& controls) {
  constexpr ui::Place kFirstKey{7, 196, 32, 16};
  constexpr int kColumnStep = 38;
  constexpr int kRowStep = 21;
  ui::Place place = kFirstKey;
  for (const auto& row : kKeyRows) {
    for (const auto& [id, inserts, captionId] : row) {
      controls.push_back(
          {id, Kind::Button, place, captionId ? captionId : ui::Caption(std::string(inserts))});
      place.x += kColumnStep;
    }
    place.x = kFirstKey.x;
    place.y += kRowStep;
  }
}

ui::DialogLayout Layout(int titleId, int editTop, std::vector<ui::ControlEntry> controls) {
  using Keypad = KeypadDialog;
  controls.insert(
      controls.begin(),
      {Keypad::kExpressionEdit, Kind::Edit, {7, editTop, 312, 140}, {}, ui::kMultiLine | ui::kWantsEnter});
  controls.insert(controls.end(),
                  {{Keypad::kFunctionButton, Kind::Button, {7, 175, 70, 16}, texts::kKeypadFunction},
                   {Keypad::kGroupButton, Kind::Button, {83, 175, 70, 16}, texts::kKeypadGroup},
                   {Keypad::kRegionButton, Kind::Button, {159, 175, 70, 16}, texts::kKeypadRegion},
                   {Keypad::kCheckButton, Kind::Button, {260, 176, 50, 14}, texts::kKeypadCheck},
                   {ui::kIdOk, Kind::Button, {260, 276, 50, 14}, texts::kKeypadOk, ui::kDefaultButton},
                   {ui::kIdCancel, Kind::Button, {260, 303, 50, 14}, texts::kKeypadCancel}});
  AddKeys(controls);
  return {.width = 326, .height = 324, .title = titleId, .controls = std::move(controls)};
}

}  // namespace

KeypadDialog::KeypadDialog(const FilterLanguage& language, const Variant& variant,
                           std::vector<ui::ControlEntry> controls, std::string text)
    : Dialog(Layout(variant.titleId, variant.editTop, std::move(controls))),
      language_(language),
      variant_(variant),
      initialText_(std::move(text)) {}

void KeypadDialog::OnInitDialog() {
  Expression().SetText(initialText_);
  Expression().MoveCaretToEnd();
  for (const auto& row : kKeyRows) {
    for (const KeyButton& key : row) OnClick(key.id, [this, &key] { Insert(key.inserts); });
  }
  OnClick(kBackspaceButton, [this] { OnBackspace(); });
  OnClick(kCheckButton, [this] { OnCheck(); });
  OnClick(kFunctionButton,
          [this] { InsertFrom(CFunctionBrowserDlg(language_.features, variant_.functions)); });
  OnClick(kGroupButton, [this] { InsertFrom(CChooseGroupDlg(language_.lottery)); });
  OnClick(kRegionButton, [this] { InsertFrom(CChooseRegionDlg(language_.lottery)); });
}

void KeypadDialog::Insert(std::string_view text) {
  Expression().ReplaceSelection(text);
  Expression().SetFocus();
}

void KeypadDialog::OnBackspace() {
  Expression().Backspace();
  Expression().SetFocus();
}

std::string KeypadDialog::Fault() {
  const std::string text = Expression().Text();
  ParseFault fault;
  if (Read(text, fault)) return {};
  return CTextTable::GetText(variant_.wrongTextId) + "\n" + DescribeParseFault(fault, text);
}

void KeypadDialog::OnCheck() {
  const std::string fault = Fault();
  ui::ShowMessage(this, fault.empty() ? CTextTable::GetText(variant_.correctTextId) : fault);
}

void KeypadDialog::OnOK() {
  const std::string fault = Fault();
  if (fault.empty()) return Dialog::OnOK();
  ui::ShowMessage(this, fault);
  Expression().SetFocus();
}

CFilterExpressionDlg::CFilterExpressionDlg(const FilterLanguage& language, const CFilterItem& item)
    : KeypadDialog(language,
                   {texts::kKeypadFilterTitle, texts::kFilterWrong, texts::kFilterCorrect, 23, Mode::Filter},
                   {{kTolerantBox, Kind::CheckBox, {7, 8, 150, 12}, texts::kKeypadTolerant},
                    {0, Kind::Label, {170, 8, 90, 12}, texts::kKeypadScore, ui::kRightAligned},
                    {kScoreEdit, Kind::Edit, {263, 7, 56, 12}, {}, ui::kDigitsOnly}},
                   item.expression.text),
      item_(item) {}

bool CFilterExpressionDlg::Read(const std::string& text, ParseFault& fault) {
  std::optional<CExpression> expression = ReadFilterExpression(Language(), text, &fault);
  if (!expression) return false;
  item_.expression = std::move(*expression);
  item_.unread = false;
  return true;
}

void CFilterExpressionDlg::DoDataExchange(ui::DataExchange& exchange) {
  exchange.Number(kScoreEdit, item_.score);
  exchange.Check(kTolerantBox, item_.tolerant);
}

CSourceFilterExpressionDlg::CSourceFilterExpressionDlg(const FilterLanguage& language, FunctionListKind list,
                                                       std::string text)
    : KeypadDialog(language,
                   {texts::kKeypadSourceTitle, texts::kSourceFilterWrong, texts::kSourceFilterCorrect, 25,
                    Mode::SourceArgument},
                   {{kSourceFunctionButton, Kind::Button, {7, 7, 160, 16}, texts::kKeypadSourceFunction}},
                   std::move(text)),
      list_(list) {}

bool CSourceFilterExpressionDlg::Read(const std::string& text, ParseFault& fault) {
  std::optional<CExpressionNode> call = ReadSourceFilter(Language(), list_, text, &fault);
  if (call) call_ = std::move(*call);
  return call.has_value();
}

void CSourceFilterExpressionDlg::OnInitDialog() {
  KeypadDialog::OnInitDialog();
  OnClick(kSourceFunctionButton, [this] { OnChooseSourceFunction(); });
}

void CSourceFilterExpressionDlg::OnChooseSourceFunction() {
  const Mode mode = list_ == FunctionListKind::RuleSource ? Mode::RuleSource : Mode::SchemeSource;
  InsertFrom(CFunctionBrowserDlg(Language().features, mode), /*replacesAll=*/true);
}

}  // namespace zorvane
