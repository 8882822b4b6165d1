#pragma once

#include <string_view>

#include "expression/filter/language.h"
#include "expression/rule/code_sink.h"
#include "model/lottery/ball_model.h"
#include "model/pick/choose_source.h"

namespace zorvane {

enum class SourceParse {
  Read,
  Error,    // A fault in the text, which the sink names.
  Refused,  // A number twice in the repeat part: nothing to name, and the whole row is of no use.
};

// Replaces the repeat limits and sources by those of a group's column; after an error they are what was read
// so far. `text` is trimmed. `sink` may be null, else it has entered the column.
SourceParse ParseNumberSources(const FilterLanguage& language, const CBallGroup& group, std::string_view text,
                               CNumberSourceSettings& settings, CodeSink* sink);

}  // namespace zorvane
