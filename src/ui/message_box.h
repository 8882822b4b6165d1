#pragma once

#include <functional>
#include <optional>
#include <string_view>

// The bodies are in qt/modal.cpp.
namespace zorvane::ui {

class Window;

// Modal boxes with plain GBK text. Without an owner they stand over the foremost window; without a title
// they carry the program's name.
void ShowMessage(Window* owner, std::string_view text, std::string_view title = {});
// True for 是 and for 确定.
bool AskYesNo(Window* owner, std::string_view text, std::string_view title = {});
// For a question that may settle itself while it is shown: `settled` is asked a few times a second, and once
// it answers true the box goes away by itself, and there is no answer.
std::optional<bool> AskYesNoUntil(Window* owner, std::string_view text, const std::function<bool()>& settled);
// The same as AskYesNo before a step that cannot be undone, where Enter answers 否.
bool AskBeforeLoss(Window* owner, std::string_view text, std::string_view title = {});
// Where 否 would store or drop what the user may still want to mend: 是 and Esc keep it as it is, and only
// 否 goes on. True for keeping it.
bool AskToGoBack(Window* owner, std::string_view text, std::string_view title = {});
bool AskOkCancel(Window* owner, std::string_view text, std::string_view title = {});

enum class Answer { Yes, No, Cancel };
// 是, 否 and 取消; closing the box cancels.
Answer AskYesNoCancel(Window* owner, std::string_view text, std::string_view title = {});

}  // namespace zorvane::ui
