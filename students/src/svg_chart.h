#pragma once
// The report's charts as inline SVG: no script and nothing loaded, a title and a description
// that say in words what the chart shows, for a screen reader and for a reader of the source.
// Each chart scales to the width of the page.

#include <string>
#include <utility>
#include <vector>

namespace students {

struct ChartText {
  std::string id;           // unique in the page, for the title's and description's ids
  std::string title;        // plain text; escaped here
  std::string description;  // plain text; escaped here
};

// One line of a line chart: points (x, y) with x in [0, x_span] and y in [0, 100].
struct LineSeries {
  std::string name;
  std::vector<std::pair<double, double>> points;
};

// A labelled place on the x axis.
struct AxisTick {
  double x = 0;
  std::string label;
};

// Lines of percentages over x, each with its own colour, dash and marker (so that a black and
// white print tells them apart), a marker on every point, and each line set a little apart
// from the others so that two lines on the same values both show. A legend; the y axis
// labelled 0 %, 50 %, 100 % and the x axis at its ticks.
std::string line_chart_svg(const ChartText& text, const std::vector<LineSeries>& series,
                           double x_span, const std::vector<AxisTick>& ticks);

struct Bar {
  std::string label;
  int value = 0;
};

// Horizontal bars, each with its label and its value written beside it.
std::string bar_chart_svg(const ChartText& text, const std::vector<Bar>& bars);

}  // namespace students
