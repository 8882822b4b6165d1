#pragma once

// The built-in reports are three layouts in five variants. Regions have no variant without frequencies.
namespace zorvane {

// No report shows more draws, or offers older ones.
inline constexpr int kMaxReportDraws = 256;

enum class ReportLayout {
  Balls,          // A column for each ball of a group.
  BallsByRegion,  // A column for each ball of each region.
  Regions,        // A column for each region.
};

enum class ReportVariant { Hits, Frequency, Ranked, ByPosition, ByPositionRanked };

struct ReportKind {
  constexpr bool HasRegions() const { return layout != ReportLayout::Balls; }
  // Shows how often a column's numbers came up before each draw, and not only which were drawn.
  constexpr bool HasFrequencies() const { return variant != ReportVariant::Hits; }
  // A column stands for a rank, from the lowest frequency up, and the cell tells who holds it.
  constexpr bool IsRanked() const {
    return variant == ReportVariant::Ranked || variant == ReportVariant::ByPositionRanked;
  }
  // An ordered group shows the frequencies of its result positions side by side.
  constexpr bool IsByPosition() const {
    return variant == ReportVariant::ByPosition || variant == ReportVariant::ByPositionRanked;
  }

  ReportLayout layout;
  ReportVariant variant;
};

}  // namespace zorvane
