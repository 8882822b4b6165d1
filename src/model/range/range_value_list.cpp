/*
 * Reads, writes and checks the values that a parameter may take, and keeps a collection of such
 * lists by code. FromDataRangeXml takes the two classes first, because they decide which child
 * elements count and how their texts are normalised. CheckValue brings a text to the same normal
 * form before it compares. AddValue, AddList and FindList turn null into empty text and then share
 * the checks of the C++ methods. Places count from 1, which leaves 0 for a value that is not
 * found.
 */
#include "model/range/range_value_list.h"

#include <algorithm>

#include "foundation/core_item.h"
#include "foundation/esxml.h"
#include "model/pick/number_list.h"
#include "platform/number_text.h"
#include "platform/text.h"

namespace zorvane {
namespace {

// The element and attributes in which a document holds one value of a range class.
struct ValueElement {
  std::string_view name;
  std::string_view first;
  std::string_view second;
};

constexpr ValueElement kRangeElement{"range", "from", "to"};
constexpr ValueElement kChoiceElement{"enumerate", "value", "title"};

std::string_view OrEmpty(const char* text) { return text ? text : ""; }

// Detaching from a RefPtr hands the caller a reference of its own, apart from the one that the
// collection holds.
IRangeValueList* HandOut(CRangeValueList* list) { return RefPtr<IRangeValueList>(list).Detach(); }

}  // namespace

bool CRangeValueList::FromDataRangeXml(std::string_view text) {
  if (text.empty()) return false;
  dataClass = kNoDataClass;
  rangeClass = RangeClass::None;
  values_.clear();
  currentValue.clear();

  CEsXmlDocument document;
  document.ParseUnique(text);
  const EsXmlNode* element = document.FindNode("datarange");
  if (!element) return false;
  // A missing or unreadable number becomes -1, for the range class the same as None, and is
  // refused by the check below.
  dataClass = ValueClass{ScanInt(element->Text("dataclass")).value_or(-1)};
  rangeClass = RangeClass{ScanInt(element->Text("rangeclass")).value_or(-1)};
  currentValue = element->Text("value");
  if (!HasDataClass() || rangeClass < RangeClass::Any || rangeClass > RangeClass::Enumeration) return false;

  for (const EsXmlNode& child : element->Children()) {
    if (rangeClass == RangeClass::Ranges && child.GetName() == kRangeElement.name) {
      // The count is taken before the push, so the first range gets the key for 1. Ranges are
      // keyed by number because two of them may share a lower end.
      values_.push_back({ItemKey(GetValueCount() + 1), rangeClass,
                         NormalizeValue(child.Text(kRangeElement.first)),
                         NormalizeValue(child.Text(kRangeElement.second))});
    } else if (rangeClass == RangeClass::Enumeration && child.GetName() == kChoiceElement.name) {
      // An empty or repeated choice ends the reading; the choices before it stay in the list.
      if (!Add(NormalizeValue(child.Text(kChoiceElement.first)), child.Text(kChoiceElement.second)))
        return false;
    }
  }
  return true;
}

std::string CRangeValueList::ToDataRangeXml() const {
  CEsXmlDocument document;
  EsXmlNode& element = document.AppendChild("datarange")
                           .SetAttribute("dataclass", static_cast<int>(dataClass))
                           .SetAttribute("rangeclass", static_cast<int>(rangeClass))
                           .SetAttribute("value", currentValue);
  // A list of class Any is written without child elements, even if it holds values.
  if (rangeClass == RangeClass::Ranges || rangeClass == RangeClass::Enumeration) {
    const ValueElement& form = rangeClass == RangeClass::Ranges ? kRangeElement : kChoiceElement;
    for (const CRangeValue& value : values_) {
      // rangeClass is a public field and may have changed since a value was added. Values of the
      // former class stay in the list but are left out here.
      if (value.kind != rangeClass) continue;
      element.AppendChild(form.name)
          .SetAttribute(form.first, value.first)
          .SetAttribute(form.second, value.second);
    }
  }
  return document.WriteText();
}

std::string CRangeValueList::NormalizeValue(std::string_view text) const {
  // Plain text keeps its outer blanks, as they may be part of the value.
  if (!HasDataClass() || dataClass == ValueClass::Text) return std::string(text);
  const std::string_view trimmed = Trim(text);
  return trimmed.empty() ? std::string() : NormalForm(trimmed, dataClass);
}

int CRangeValueList::CheckValue(std::string_view text) const {
  if (!HasDataClass()) return 0;
  switch (rangeClass) {
    case RangeClass::Any:
      return 1;
    case RangeClass::Ranges:
      // A list without ranges sets no limit, so it permits any text. Otherwise the bool becomes 1
      // or 0.
      return values_.empty() || LiesInARange(NormalizeValue(text));
    case RangeClass::Enumeration:
      return PlaceOf(NormalizeValue(text));
    default:
      return 0;
  }
}

bool CRangeValueList::HasDataClass() const {
  return dataClass >= ValueClass::Text && dataClass <= ValueClass::Time;
}

bool CRangeValueList::LiesInARange(std::string_view value) const {
  return std::ranges::any_of(values_, [&](const CRangeValue& range) {
    // Both ends belong to the range, so 5 to 10 holds 5 and 10. The comparison follows the data
    // class, since as plain text "10" would sort before "5".
    return range.kind == RangeClass::Ranges && CompareValues(range.first, value, dataClass) <= 0 &&
           CompareValues(value, range.second, dataClass) <= 0;
  });
}

bool CRangeValueList::Add(std::string_view first, std::string_view second) {
  // Refusing a key that is present keeps the answer of PlaceOf unambiguous.
  if (first.empty() || PlaceOf(first) != 0) return false;
  values_.push_back({std::string(first), rangeClass, std::string(first), std::string(second)});
  return true;
}

int CRangeValueList::PlaceOf(std::string_view key) const {
  const auto found = std::ranges::find(values_, key, &CRangeValue::key);
  return found == values_.end() ? 0 : static_cast<int>(found - values_.begin()) + 1;
}

bool CRangeValueList::ClearValues() {
  values_.clear();
  return true;
}

bool CRangeValueList::AddValue(const char* value, const char* title) {
  return Add(OrEmpty(value), OrEmpty(title));
}

bool CRangeValueList::DeleteValue(const char* value) {
  // The values behind the deleted one move up, so places obtained earlier may no longer fit.
  return std::erase_if(values_, [key = OrEmpty(value)](const auto& entry) { return entry.key == key; }) != 0;
}

int CRangeValueList::FindValue(const char* value) {
  const std::string_view key = OrEmpty(value);
  if (PlaceOf(key) == 0) return 0;
  // Counts the keys up to and including this one in text order, so the answer is a rank and not
  // the place in values_. With the keys b, a, c, "b" gives 2 although it stands first.
  return static_cast<int>(std::ranges::count_if(values_, [key](auto& entry) { return entry.key <= key; }));
}

bool CRangeValueList::GetValue(int place, char** out) {
  const CRangeValue* value = ElementAt(values_, place);
  // For a place outside the list GiveText is not called, so `out` stays untouched.
  return value && GiveText(value->first, out);
}

bool CRangeValueList::GetTitle(int place, char** out) {
  const CRangeValue* value = ElementAt(values_, place);
  return value && GiveText(value->second, out);
}

CRangeValueList* CRangeValueLists::Add(std::string_view code, ValueClass dataClass, RangeClass rangeClass) {
  if (code.empty() || Find(code)) return nullptr;
  // The pointer is borrowed: the collection holds the reference. It stays valid when lists_ grows,
  // since only the RefPtr entries move, not the lists they point to.
  return lists_.emplace_back(MakeRef<CRangeValueList>(code, dataClass, rangeClass)).get();
}

CRangeValueList* CRangeValueLists::Find(std::string_view code) const {
  const auto found = std::ranges::find_if(lists_, [code](const auto& list) { return list->code == code; });
  return found == lists_.end() ? nullptr : found->get();
}

std::string CRangeValueLists::ToCollectionXml() const {
  CEsXmlDocument document;
  for (const auto& list : lists_) {
    document.AppendChild("rangevaluecollection")
        .SetAttribute("code", list->code)
        .SetAttribute("data", list->ToDataRangeXml());
  }
  return document.WriteText();
}

bool CRangeValueLists::ClearLists() {
  lists_.clear();
  return true;
}

IRangeValueList* CRangeValueLists::AddList(const char* code, int dataClass, int rangeClass) {
  // The class numbers are not checked here. With one outside the known values, CheckValue answers
  // 0 for every text.
  return HandOut(Add(OrEmpty(code), ValueClass{dataClass}, RangeClass{rangeClass}));
}

bool CRangeValueLists::DeleteList(const char* code) {
  return std::erase_if(lists_, [key = OrEmpty(code)](const auto& list) { return list->code == key; }) != 0;
}

IRangeValueList* CRangeValueLists::GetListAt(int place) {
  const auto* list = ElementAt(lists_, place);
  return list ? HandOut(list->get()) : nullptr;
}

IRangeValueList* CRangeValueLists::FindList(const char* code) { return HandOut(Find(OrEmpty(code))); }

}  // namespace zorvane
