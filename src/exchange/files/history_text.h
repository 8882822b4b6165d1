#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/table/data_row.h"
#include "model/texts/text_ids.h"

// Draws as plain text: one on each line, with blanks or commas between the fields.
namespace zorvane {

class EsXmlNode;

// Each has the id of the text that asks about it.
enum class LineFault {
  TooManyFields = texts::kLineTooManyFields,
  BadField = texts::kLineBadField,  // An empty field, or a value that the record cannot hold.
  BadDraw = texts::kLineBadDraw,    // A record that is no draw, for a field that the asker names.
  TooFewFields = texts::kLineTooFewFields,
  PeriodHeld = texts::kLinePeriodHeld,
  // A draw that the history holds as it stands: left out without a question. The text tells how many were.
  Repeat = texts::kLinesAlreadyHeld,
};

// Takes an element with one attribute for each column; false fails the import.
using RecordSink = std::function<bool(const EsXmlNode& record)>;
// Whether to go on after that line, which counts from 1.
using FaultQuestion = std::function<bool(LineFault fault, int line)>;
// Judges a whole record before it is added: none to add it, or the fault that leaves its line out, which is
// asked about unless it is a repeat.
using RecordCheck = std::function<std::optional<LineFault>(const EsXmlNode& record)>;

// Told after each line how many bytes of the text are still to be read.
using ReadProgress = std::function<void(std::size_t bytesLeft)>;

// Makes a record of every line that has one field for each name in `columnList` and passes `check`. False for
// an empty text, a column list with an empty name and a record that is refused; true also when the user has
// stopped it.
bool ReadHistoryText(std::string_view columnList, std::string_view text, const RecordSink& addRecord,
                     const FaultQuestion& goOn, const RecordCheck& check = {},
                     const ReadProgress& progress = {});

// The stored values of those columns, with tabs between them and CR LF after each row.
std::string WriteHistoryText(std::span<const CDataRow> rows, std::span<const int> columns);
// The same for one row, appended to `text`.
void AppendHistoryLine(std::string& text, const CDataRow& row, std::span<const int> columns);

}  // namespace zorvane
