/*
 * Builds a column description by chained calls that each change the one held field and return the
 * builder. The factories fix the type, length and upper range; the later calls overwrite single
 * properties, so where two of them set the same one, the last wins.
 */
#include "model/schema/field_builder.h"

namespace zorvane {
namespace {

constexpr int kDateTimeLength = 20;

}  // namespace

FieldBuilder::FieldBuilder(std::string_view name, ValueClass type, int length, DataKind kind,
                           std::int64_t rangeMax)
    : field_{.name = std::string(name),
             .type = type,
             .length = length,
             .nullAllowed = false,
             .valueKind = kind,
             .rangeMax = rangeMax} {}

FieldBuilder FieldBuilder::Text(std::string_view name, int length, std::optional<int> longest) {
  // For text, `rangeMax` is a byte limit: length 20 without `longest` gives 20.
  return {name, ValueClass::Text, length, DataKind::Text, longest.value_or(length)};
}

FieldBuilder FieldBuilder::Integer(std::string_view name, int digits, std::int64_t highest) {
  return {name, ValueClass::Integer, digits, DataKind::Integer, highest};
}

FieldBuilder FieldBuilder::DateTime(std::string_view name) {
  // With `rangeMin` left at its default 0, the column holds both date and time.
  return {name, ValueClass::DateTime, kDateTimeLength, DataKind::DateOrTime, 0};
}

FieldBuilder& FieldBuilder::Key() {
  field_.isKey = true;
  // Copied at the time of the call, so the length must be set by then, as the factories do.
  field_.keyLength = field_.length;
  return *this;
}

FieldBuilder& FieldBuilder::Default(std::string_view value) {
  field_.defaultValue = value;
  return *this;
}

FieldBuilder& FieldBuilder::Hidden(std::string_view title) {
  field_.title = title;
  field_.visible = field_.editable = false;
  return *this;
}

FieldBuilder& FieldBuilder::Shown(std::string_view title) {
  // Hidden clears both flags first, so Shown after Editable makes the column read-only again.
  Hidden(title).field_.visible = true;
  return *this;
}

FieldBuilder& FieldBuilder::Editable(std::string_view title) {
  Shown(title).field_.editable = true;
  return *this;
}

FieldBuilder& FieldBuilder::AutoFill(std::string_view rule) {
  field_.hasAutoFill = true;
  field_.autoFill = rule;
  return *this;
}

FieldBuilder& FieldBuilder::Initially(std::string_view value) {
  // The flag has to be cleared after AutoFill sets it, or the text would be taken for a rule.
  AutoFill(value).field_.hasAutoFill = false;
  return *this;
}

FieldBuilder& FieldBuilder::Sorted(SortDirection direction) {
  field_.defaultSort = field_.sortDirection = direction;
  return *this;
}

FieldBuilder& FieldBuilder::Width(int pixels) {
  field_.width = pixels;
  return *this;
}

}  // namespace zorvane
