// How long the screen layer takes for the drawing a tutor does between two key waits.

#include <benchmark/benchmark.h>

#include <string>

#include "drillkit/screen.h"

namespace {

// Three benchmarks draw on a Screen held in memory, with no window involved: text over all rows, a
// filled rectangle and a copy taken and put back. Each makes its screen before the timed loop, so
// construction isn't measured, and passes the pixel pointer to DoNotOptimize so that the drawing
// counts as used.
void BM_PrintFullTextScreen(benchmark::State& state) {
  drillkit::Screen screen;
  const std::string row(drillkit::text_columns, 'W');
  for (auto _ : state) {
    for (int r = 1; r <= drillkit::text_rows; ++r) {
      screen.locate(r, 1);
      screen.print(row);
    }
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_PrintFullTextScreen);

void BM_ClearBelowTheTitle(benchmark::State& state) {
  drillkit::Screen screen;
  for (auto _ : state) {
    screen.line(0, 56, 320, 200, 0, drillkit::Shape::filled);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_ClearBelowTheTitle);

void BM_CopyPictureRoundTrip(benchmark::State& state) {
  drillkit::Screen screen;
  // Drawn once, outside the timed loop, over the same corners that the loop copies.
  screen.line(40, 65, 276, 120, 2, drillkit::Shape::filled);
  for (auto _ : state) {
    const drillkit::StoredPicture picture = screen.copy_from(40, 65, 276, 120);
    screen.copy_to(40, 65, picture, drillkit::CopyMode::exclusive_or);
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_CopyPictureRoundTrip);

}  // namespace
