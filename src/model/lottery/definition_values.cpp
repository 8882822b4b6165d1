/*
 * Reads and writes the small value formats of definition attributes. The parsers share a
 * string_view that the Take helpers shorten from the front, so the order of the calls is the
 * grammar. Colours and display modes fall back to defaults where the text ends or fails, while a
 * number and text list records whether it was read to its end.
 */
#include "model/lottery/definition_values.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>

#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// The Take functions read from the front of `rest` and remove what they have read.
bool Take(std::string_view& rest, char wanted) {
  if (!rest.starts_with(wanted)) return false;
  rest.remove_prefix(1);
  return true;
}

// The cast matters where char is signed: bytes from 0x80 up, as in GBK text, would otherwise be
// negative and count as blanks.
void TakeBlanks(std::string_view& rest) {
  while (!rest.empty() && static_cast<unsigned char>(rest.front()) <= ' ') rest.remove_prefix(1);
}

// Leaves `value` as it is when no number stands there.
template <class Number>
bool TakeNumber(std::string_view& rest, Number& value, int base) {
  // from_chars accepts neither leading blanks, nor a plus sign, nor a "0x" prefix, so all three
  // are removed beforehand.
  TakeBlanks(rest);
  Take(rest, '+');
  if (base == 16 && (rest.starts_with("0x") || rest.starts_with("0X"))) rest.remove_prefix(2);
  // A number too large for the type also leaves `value` alone and answers false, but its digits
  // are still removed from `rest`.
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), value, base);
  rest.remove_prefix(end - rest.data());
  return error == std::errc();
}

std::optional<std::string> TakeQuoted(std::string_view& rest) {
  if (!Take(rest, '\'')) return std::nullopt;
  std::string text;
  // The closing quote is looked for before the backslash. In 'it\'s' the backslash is dropped and
  // the quote behind it is appended without being tested as the end. Text that runs out before a
  // closing quote gives nothing.
  while (!Take(rest, '\'')) {
    Take(rest, '\\');
    if (rest.empty()) return std::nullopt;
    text += rest.front();
    rest.remove_prefix(1);
  }
  return text;
}

// Takes one item and the comma behind it.
std::optional<NumberTextList::Item> ParseNumberTextItem(std::string_view& rest) {
  const std::size_t equals = rest.find('=');
  if (equals == std::string_view::npos) return std::nullopt;
  const std::optional<int> number = ScanInt(rest.substr(0, equals));
  rest.remove_prefix(equals + 1);
  TakeBlanks(rest);
  std::optional<std::string> text = TakeQuoted(rest);
  TakeBlanks(rest);
  // The last item may end with the text or with a comma, so 1='01', is still a complete list.
  if (!number || !text || !(rest.empty() || Take(rest, ','))) return std::nullopt;
  return NumberTextList::Item{*number, std::move(*text)};
}

}  // namespace

std::vector<int> ParseNumberList(std::string_view text) {
  std::vector<int> numbers;
  for (const std::string_view piece : Split(text, ',')) {
    // "3,x,,7" gives 3, 3, 7; an unreadable first piece gives 0.
    if (!piece.empty()) numbers.push_back(ScanInt(piece).value_or(numbers.empty() ? 0 : numbers.back()));
  }
  return numbers;
}

std::string FormatNumberList(const std::vector<int>& numbers) {
  return fmt::format("{}", fmt::join(numbers, ","));
}

std::uint32_t ParseColour(std::string_view text, std::uint32_t otherwise) {
  std::uint32_t colour = 0;
  return TakeNumber(text, colour, 16) ? colour : otherwise;
}

std::string FormatColour(std::uint32_t colour) { return fmt::format("0x{:08X}", colour); }

BallColours ParseBallColours(std::string_view text) {
  BallColours colours;
  // Each step runs only if the one before succeeded, so "FF" sets the ball colour and leaves the
  // text colour at 0.
  if (TakeNumber(text, colours.ball, 16) && Take(text, ',')) TakeNumber(text, colours.text, 16);
  return colours;
}

BallDisplayMode ParseDisplayMode(std::string_view text) {
  BallDisplayMode mode;
  // The array fixes the order of the fields. "2,1" sets content to 2 and contentArrange to 1, then
  // returns for want of a comma, so shape keeps its default of 1.
  for (int* field : {&mode.content, &mode.contentArrange, &mode.shape, &mode.shapeArrange}) {
    if (!TakeNumber(text, *field, 10) || !Take(text, ',')) return mode;
  }
  TakeBlanks(text);
  mode.shapeText.assign(text.begin(), std::find_if(text.begin(), text.end(), IsSpace));
  return mode;
}

NumberTextList ParseNumberTextList(std::string_view text) {
  NumberTextList list;
  for (TakeBlanks(text); list.complete && !text.empty(); TakeBlanks(text)) {
    auto item = ParseNumberTextItem(text);
    // Stopping at the first bad item keeps those before it, and the caller decides whether a
    // partial list will do.
    list.complete = item && item->number >= 0;
    if (list.complete) list.items.push_back(std::move(*item));
  }
  return list;
}

}  // namespace zorvane
