/*
 * Checks the text form of report cells in both directions. One test writes a cell, reads it back
 * and writes it again; the other reads texts with blanks, extra zeros, exponents, overflow and
 * missing fields. Reading hands back a cell and no error, so the fields that still have their
 * defaults show how far it came.
 */
#include "report/history/cell_text.h"

#include <gmock/gmock.h>

#include <charconv>
#include <limits>
#include <ostream>
#include <tuple>

namespace zorvane {
namespace {

// The fields of a statistic cell that the tests look at, in the order of its text.
struct Fields {
  // The defaults have to equal those of a cell into which nothing was read, so that a row can list
  // just the fields that were reached: {1, 5, 10} also expects average 0, number -1 and hits 0.
  int order = 0;
  int value = 0;
  int maximum = 0;
  double average = 0;
  int number = -1;
  int hits = 0;
  friend bool operator==(const Fields&, const Fields&) = default;
  friend void PrintTo(const Fields& fields, std::ostream* out) {
    *out << fields.order << ' ' << fields.value << '/' << fields.maximum << ':' << fields.average << ' '
         << fields.number << ' ' << fields.hits;
  }
};

// repeat, position and atPosition are not compared, but they stand before number and hits in the
// text, so reading has to get past them.
Fields Read(std::string_view text) {
  const ReportCell cell = ReadCell(CellForm::Statistic, text);
  return {cell.order, cell.overall.value, cell.overall.maximum, cell.overall.average, cell.number, cell.hits};
}

TEST(CellText, ReadsBackWhatItWrites) {
  for (const double average : {0.0, 0.05, 0.29, 4.5, 12.34, 99.99, 123456789.01}) {
    const ReportCell cell{.order = 1,
                          .repeat = 2,
                          .position = 3,
                          .overall = {36332, 40000, average},
                          .atPosition = {0, 7, average / 3},
                          .number = 16,
                          .hits = 2};
    const std::string text = WriteCell(CellForm::Statistic, cell);
    const ReportCell read = ReadCell(CellForm::Statistic, text);
    // The texts are compared and not the averages, because a text cannot hold each average
    // exactly: 12.34 / 3 has no last decimal.
    EXPECT_EQ(WriteCell(CellForm::Statistic, read), text);
    // The first colon stands before the overall average. from_chars stops at the comma after it
    // and gives the double nearest to the digits, which ReadCell has to match exactly.
    const std::string_view written = std::string_view(text).substr(text.find(':') + 1);
    double nearest = 0;
    std::from_chars(written.data(), written.data() + written.size(), nearest);
    EXPECT_EQ(read.overall.average, nearest) << text;
    EXPECT_EQ(std::tie(read.order, read.repeat, read.position, read.overall.value, read.atPosition.maximum),
              std::tie(cell.order, cell.repeat, cell.position, cell.overall.value, cell.atPosition.maximum));
  }
  // The largest 64-bit value shows that the period does not pass through a narrower type.
  const HeadCell head{std::numeric_limits<std::int64_t>::max(), 256, {5, 3}};
  const HeadCell read = ReadHeadCell(WriteHeadCell(head));
  EXPECT_EQ(std::tie(read.period, read.referenceCount, read.statistic.method, read.statistic.passes),
            std::tie(head.period, head.referenceCount, head.statistic.method, head.statistic.passes));
}

// Texts that the program does not write itself are read as far as their fields are numbers that fit, and the
// first that is not one leaves itself and the rest as they were.
TEST(CellText, ReadsForeignNumbersAndStopsAtTheFirstThatDoesNotFit) {
  // A field that fails keeps its default, and so do all after it, however well formed: in
  // 5/2147483648 the maximum is past int, so only the order and the value 5 stand. Many leading
  // zeros are no overflow, a plus sign is not accepted, and an average may have an exponent, so
  // 1e2 is 100.
  const struct {
    const char* text;
    Fields fields;
  } cases[] = {
      {"1,0,0,5/10:4.00,0/0:0.00,7,1", {1, 5, 10, 4.0, 7, 1}},
      {" 1,0, 0, 5/10: 4.00,0/0:0.00, 7, 1", {1, 5, 10, 4.0, 7, 1}},
      {"01,0,0,005/10:004.50,0/0:0.00,7,1", {1, 5, 10, 4.5, 7, 1}},
      {"1,0,0,5/10:4.5,0/0:0.00,7,1", {1, 5, 10, 4.5, 7, 1}},
      {"1,0,0,5/10:4.125,0/0:0.00,7,1", {1, 5, 10, 4.125, 7, 1}},
      {"1,0,0,5/10:-0.50,0/0:0.00,7,1", {1, 5, 10, -0.5, 7, 1}},
      {"1,0,0,5/10:1e2,0/0:0.00,7,1", {1, 5, 10, 100, 7, 1}},
      {"1,0,0,5/10:.50,0/0:0.00,7,1", {1, 5, 10, 0.5, 7, 1}},
      {"1,0,0,5/10:x,0/0:0.00,7,1", {1, 5, 10}},
      {"-2147483648,0,0,-5/10:4.00,0/0:0.00,7,1", {std::numeric_limits<int>::min(), -5, 10, 4.0, 7, 1}},
      {"2147483647,0,0,5/2147483648:4.00,0/0:0.00,7,1", {std::numeric_limits<int>::max(), 5}},
      {"1,0,0,00000000000000000000005/10:4.00,0/0:0.00,7,1", {1, 5, 10, 4.0, 7, 1}},
      {"1,0,0,99999999999999999999/10:4.00,0/0:0.00,7,1", {1}},
      {"-,0,0,5/10:4.00,0/0:0.00,7,1", {}},
      {"1,0,0,+5/10:4.00,0/0:0.00,7,1", {1}},
      {"1,0,0,5/10:4.00,0/0:0.00,7", {1, 5, 10, 4.0, 7}},
  };
  for (const auto& [text, fields] : cases) EXPECT_EQ(Read(text), fields) << text;
}

}  // namespace
}  // namespace zorvane
