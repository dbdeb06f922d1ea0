/*
 * Draws the report's line and bar charts as SVG text, built up by appending strings. Both charts
 * open with the same element, which carries a title and description for screen readers, then place
 * their shapes by fixed measures in viewBox units, so the page can scale them freely. SVG counts y
 * downwards and paints later elements over earlier ones, which decides the signs in the formulas
 * and the order of appending. Titles, descriptions and labels are escaped on the way in; nothing
 * is shared between calls but the constant styles.
 */
#include "svg_chart.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "html_text.h"

namespace students {
namespace {

enum class Marker { circle, square, triangle, diamond, triangle_down, cross };

struct LineStyle {
  const char* colour;
  const char* dash;
  Marker marker;
};
// Colours that stay apart for the common colour blindnesses, and dashes and markers for grey
// prints.
constexpr std::array<LineStyle, 6> line_styles = {{{"#0072b2", "", Marker::circle},
                                                   {"#d55e00", "6 3", Marker::square},
                                                   {"#009e73", "2 2", Marker::triangle},
                                                   {"#cc79a7", "8 3 2 3", Marker::diamond},
                                                   {"#e69f00", "1 3", Marker::triangle_down},
                                                   {"#56b4e9", "4 4", Marker::cross}}};
// How far apart lines on the same values are set, in the chart's units.
constexpr double line_spacing = 3.5;

std::string number(double value) {
  // One decimal is fine enough for these units, and the fixed format never gives an exponent.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// The chart fills the width it is given (the page's) and keeps its proportions.
std::string svg_open(const ChartText& text, int width, int height) {
  // The title and desc elements get ids made from text.id, and aria-labelledby points to them.
  // Charts on the same page therefore need different ids, and the id must be plain text, since it
  // is written unescaped.
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" class=\"chart\" width=\"100%\" "
         "viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) +
         "\" preserveAspectRatio=\"xMinYMin meet\" aria-labelledby=\"" + text.id + "-t " + text.id +
         "-d\"><title id=\"" + text.id + "-t\">" + html_escaped(text.title) +
         "</title><desc id=\"" + text.id + "-d\">" + html_escaped(text.description) + "</desc>";
}

std::string label(double x, double y, const std::string& text, const char* anchor = "start") {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
         html_escaped(text) + "</text>";
}

std::string marker(Marker shape, double x, double y, const char* colour) {
  const std::string fill = std::string(" fill=\"") + colour + "\"";
  // Corners are offsets from the marker's centre. As y grows downwards, {0, -4.5} is the top of
  // the upright triangle.
  auto polygon = [&](std::initializer_list<std::pair<double, double>> corners) {
    std::string points;
    for (const auto& [dx, dy] : corners) points += number(x + dx) + "," + number(y + dy) + " ";
    return "<polygon points=\"" + points + "\"" + fill + "/>";
  };
  switch (shape) {
    case Marker::circle:
      return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\"" + fill + "/>";
    case Marker::square:
      return "<rect x=\"" + number(x - 3.5) + "\" y=\"" + number(y - 3.5) +
             "\" width=\"7\" height=\"7\"" + fill + "/>";
    case Marker::triangle:
      return polygon({{0, -4.5}, {4.5, 3.5}, {-4.5, 3.5}});
    case Marker::diamond:
      return polygon({{0, -5}, {5, 0}, {0, 5}, {-5, 0}});
    case Marker::triangle_down:
      return polygon({{0, 4.5}, {4.5, -3.5}, {-4.5, -3.5}});
    case Marker::cross:
      // The cross consists of two open lines with no area to fill, so it takes the colour as a
      // stroke.
      return "<path d=\"M" + number(x - 4) + " " + number(y - 4) + "L" + number(x + 4) + " " +
             number(y + 4) + "M" + number(x - 4) + " " + number(y + 4) + "L" + number(x + 4) + " " +
             number(y - 4) + "\" stroke=\"" + colour + "\" stroke-width=\"2.5\"/>";
  }
  return {};
}

}  // namespace

std::string line_chart_svg(const ChartText& text, const std::vector<LineSeries>& series,
                           double x_span, const std::vector<AxisTick>& ticks) {
  constexpr double left = 48, top = 14, plot_width = 700, plot_height = 200, legend_width = 230;
  const int width = static_cast<int>(left + plot_width + 20 + legend_width);
  const int height = static_cast<int>(top + plot_height + 34);
  const double x_scale = x_span > 0 ? plot_width / x_span : 0;
  // A span of zero, when all points fall on one day, would mean dividing by zero; everything then
  // goes to the middle of the plot, x = 398. With a span of 30, day 15 lands there too: 48 + 15 *
  // 700 / 30.
  auto x_of = [&](double x) { return x_span > 0 ? left + x * x_scale : left + plot_width / 2; };
  std::string svg = svg_open(text, width, height);
  svg += "<g class=\"axes\">";
  for (int percent : {0, 50, 80, 100}) {
    // 100 % lies at the top edge, y = 14, and 0 % at y = 214; the 80 % line comes to 14 + 200 *
    // 0.2 = 54 and gets a class of its own for the stylesheet.
    const double y = top + plot_height * (1 - percent / 100.0);
    svg += "<line x1=\"" + number(left) + "\" x2=\"" + number(left + plot_width) + "\" y1=\"" +
           number(y) + "\" y2=\"" + number(y) + "\"" +
           (percent == 80 ? " class=\"pass-mark\"" : "") + "/>";
    svg += label(left - 6, y + 4, std::to_string(percent) + " %", "end");
  }
  for (const AxisTick& tick : ticks) {
    const double x = x_of(tick.x);
    svg += "<line x1=\"" + number(x) + "\" x2=\"" + number(x) + "\" y1=\"" +
           number(top + plot_height) + "\" y2=\"" + number(top + plot_height + 5) + "\"/>";
    svg += label(x, top + plot_height + 20, tick.label, "middle");
  }
  svg += "</g>";
  for (std::size_t i = 0; i < series.size(); ++i) {
    // The styles repeat after six lines: the seventh looks like the first and differs only in its
    // shift and its legend row.
    const LineStyle& style = line_styles[i % line_styles.size()];
    // The lines' order sets them apart around their values, so that two on the same values
    // (two tutors at 100 %) lie side by side instead of one hiding the other.
    const double shift =
        line_spacing * (static_cast<double>(i) - static_cast<double>(series.size() - 1) / 2);
    // The shifts are centred on zero. With two lines they are -1.75 and 1.75, so the first is
    // drawn slightly below its true value and the second slightly above; a single line is not
    // shifted. The size is at least 1 inside the loop, so size() - 1 cannot wrap around.
    auto y_of = [&](double y) { return top + plot_height * (1 - y / 100.0) - shift; };
    const std::string stroke =
        std::string("stroke=\"") + style.colour + "\"" +
        (*style.dash ? std::string(" stroke-dasharray=\"") + style.dash + "\"" : std::string());
    std::string points;
    for (const auto& [x, y] : series[i].points)
      points += number(x_of(x)) + "," + number(y_of(y)) + " ";
    // A polyline through one point shows nothing, so a single result appears as its marker alone.
    // The markers are added after the line to lie on top of it.
    if (series[i].points.size() > 1)
      svg +=
          "<polyline fill=\"none\" stroke-width=\"2\" " + stroke + " points=\"" + points + "\"/>";
    for (const auto& [x, y] : series[i].points)
      svg += marker(style.marker, x_of(x), y_of(y), style.colour);
    // Legend rows are 20 units apart, the first at y = 28. The sample line and marker sit 4 units
    // above the text's baseline, level with the middle of the letters.
    const double legend_y = top + 14 + 20 * static_cast<double>(i);
    const double legend_x = left + plot_width + 20;
    svg += "<line x1=\"" + number(legend_x) + "\" x2=\"" + number(legend_x + 30) + "\" y1=\"" +
           number(legend_y - 4) + "\" y2=\"" + number(legend_y - 4) + "\" stroke-width=\"2\" " +
           stroke + "/>";
    svg += marker(style.marker, legend_x + 15, legend_y - 4, style.colour);
    svg += label(legend_x + 36, legend_y, series[i].name);
  }
  return svg + "</svg>";
}

std::string bar_chart_svg(const ChartText& text, const std::vector<Bar>& bars) {
  constexpr double label_width = 330, bar_space = 560, row_height = 22;
  int most = 0;
  for (const Bar& bar : bars) most = std::max(most, bar.value);
  // The extra 60 units leave room for the figure that is written after the longest bar.
  const int width = static_cast<int>(label_width + bar_space + 60);
  const int height = static_cast<int>(row_height * static_cast<double>(bars.size()) + 8);
  std::string svg = svg_open(text, width, height);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double y = 4 + row_height * static_cast<double>(i);
    // The largest value fills the whole bar space and the others are in proportion: with a largest
    // value of 8, a bar of 2 is 560 * 2 / 8 = 140 long. If all values are zero, the length is 0
    // and only the label and the figure show.
    const double length = most > 0 ? bar_space * bars[i].value / most : 0;
    svg += label(label_width - 8, y + 14, bars[i].label, "end");
    svg += "<rect class=\"bar\" x=\"" + number(label_width) + "\" y=\"" + number(y + 3) +
           "\" width=\"" + number(length) + "\" height=\"" + number(row_height - 7) + "\"/>";
    svg += label(label_width + length + 6, y + 14, std::to_string(bars[i].value));
  }
  return svg + "</svg>";
}

}  // namespace students
