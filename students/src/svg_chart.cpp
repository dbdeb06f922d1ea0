#include "svg_chart.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "html_text.h"

namespace students {
namespace {

struct LineStyle {
  const char* colour;
  const char* dash;
};
// Colours that stay apart for the common colour blindnesses, and dashes for grey prints.
constexpr std::array<LineStyle, 6> line_styles = {{{"#0072b2", ""},
                                                   {"#d55e00", "6 3"},
                                                   {"#009e73", "2 2"},
                                                   {"#cc79a7", "8 3 2 3"},
                                                   {"#e69f00", "1 3"},
                                                   {"#56b4e9", "4 4"}}};

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

std::string svg_open(const ChartText& text, int width, int height) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" role=\"img\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\" viewBox=\"0 0 " + std::to_string(width) +
         " " + std::to_string(height) + "\" aria-labelledby=\"" + text.id + "-t " + text.id +
         "-d\"><title id=\"" + text.id + "-t\">" + html_escaped(text.title) +
         "</title><desc id=\"" + text.id + "-d\">" + html_escaped(text.description) + "</desc>";
}

std::string label(double x, double y, const std::string& text, const char* anchor = "start") {
  return "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\" text-anchor=\"" + anchor + "\">" +
         html_escaped(text) + "</text>";
}

}  // namespace

std::string line_chart_svg(const ChartText& text, const std::vector<LineSeries>& series,
                           double x_span, const std::string& x_first, const std::string& x_last) {
  constexpr double left = 44, top = 10, plot_width = 480, plot_height = 150, legend_width = 130;
  const int width = static_cast<int>(left + plot_width + legend_width);
  const int height = static_cast<int>(top + plot_height + 30);
  std::string svg = svg_open(text, width, height);
  svg += "<g class=\"axes\">";
  for (int percent : {0, 50, 100}) {
    const double y = top + plot_height * (1 - percent / 100.0);
    svg += "<line x1=\"" + number(left) + "\" x2=\"" + number(left + plot_width) + "\" y1=\"" +
           number(y) + "\" y2=\"" + number(y) + "\"/>";
    svg += label(left - 4, y + 4, std::to_string(percent) + " %", "end");
  }
  svg += label(left, top + plot_height + 18, x_first);
  svg += label(left + plot_width, top + plot_height + 18, x_last, "end");
  svg += "</g>";
  const double x_scale = x_span > 0 ? plot_width / x_span : 0;
  for (std::size_t i = 0; i < series.size(); ++i) {
    const LineStyle& style = line_styles[i % line_styles.size()];
    std::string points;
    for (const auto& [x, y] : series[i].points) {
      const double px = x_span > 0 ? left + x * x_scale : left + plot_width / 2;
      points += number(px) + "," + number(top + plot_height * (1 - y / 100.0)) + " ";
    }
    const std::string stroke =
        std::string("stroke=\"") + style.colour + "\"" +
        (*style.dash ? std::string(" stroke-dasharray=\"") + style.dash + "\"" : std::string());
    if (series[i].points.size() == 1) {
      // A single run is a dot: a line needs two points.
      const auto [x, y] = series[i].points.front();
      const double px = x_span > 0 ? left + x * x_scale : left + plot_width / 2;
      svg += "<circle cx=\"" + number(px) + "\" cy=\"" +
             number(top + plot_height * (1 - y / 100.0)) + "\" r=\"3\" fill=\"" + style.colour +
             "\"/>";
    } else {
      svg +=
          "<polyline fill=\"none\" stroke-width=\"2\" " + stroke + " points=\"" + points + "\"/>";
    }
    const double legend_y = top + 14 + 18 * static_cast<double>(i);
    const double legend_x = left + plot_width + 12;
    svg += "<line x1=\"" + number(legend_x) + "\" x2=\"" + number(legend_x + 24) + "\" y1=\"" +
           number(legend_y - 4) + "\" y2=\"" + number(legend_y - 4) + "\" stroke-width=\"2\" " +
           stroke + "/>";
    svg += label(legend_x + 30, legend_y, series[i].name);
  }
  return svg + "</svg>";
}

std::string bar_chart_svg(const ChartText& text, const std::vector<Bar>& bars) {
  constexpr double label_width = 190, bar_space = 300, row_height = 20;
  int most = 0;
  for (const Bar& bar : bars) most = std::max(most, bar.value);
  const int width = static_cast<int>(label_width + bar_space + 50);
  const int height = static_cast<int>(row_height * static_cast<double>(bars.size()) + 8);
  std::string svg = svg_open(text, width, height);
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const double y = 4 + row_height * static_cast<double>(i);
    const double length = most > 0 ? bar_space * bars[i].value / most : 0;
    svg += label(label_width - 6, y + 13, bars[i].label, "end");
    svg += "<rect class=\"bar\" x=\"" + number(label_width) + "\" y=\"" + number(y + 2) +
           "\" width=\"" + number(length) + "\" height=\"" + number(row_height - 6) + "\"/>";
    svg += label(label_width + length + 6, y + 13, std::to_string(bars[i].value));
  }
  return svg + "</svg>";
}

}  // namespace students
