/*
 * Prints the tutors of the registry down the screen with a status word for each level, taken from
 * the score table. One running row number ties the entries together: a tutor with one level takes
 * one row, and one with two levels takes three, a heading and a row for each level.
 */
#include "tutor_list.h"

#include <cstdint>
#include <string>

#include "drillkit/student_file.h"
#include "drillkit/tutor.h"

namespace menu {
namespace {

constexpr int number_column = 3;
constexpr int topic_column = 6;
constexpr int level_column = 8;
constexpr int status_column = 32;

std::int16_t status_of(const drillkit::ScoreTable& scores, const drillkit::TutorIdentity& identity,
                       int level) {
  // The table is indexed by the tutor's own program number, not by its place in the list.
  return scores[identity.program_number][level][drillkit::item_status];
}

}  // namespace

int show_tutor_list(drillkit::Screen& screen, const drillkit::ScoreTable& scores, int first_row) {
  int row = first_row;
  for (std::size_t i = 0; i < drillkit::tutor_registry.size(); ++i) {
    const drillkit::TutorIdentity& entry = drillkit::tutor_registry[i];
    screen.print_at(row, number_column, std::to_string(i + 1) + ".");
    screen.print_at(row, topic_column, entry.topic);
    // An empty second level name marks a tutor with one level; its status is that of level 1 and
    // stands beside the topic.
    if (entry.level_names[1].empty()) {
      screen.print_at(row, status_column, drillkit::status_word(status_of(scores, entry, 1)));
      ++row;
      continue;
    }
    ++row;
    for (int level = 1; level <= 2; ++level) {
      // Levels count from 1 in the score table, but their names from 0.
      screen.print_at(row, level_column, entry.level_names[static_cast<std::size_t>(level - 1)]);
      screen.print_at(row, status_column, drillkit::status_word(status_of(scores, entry, level)));
      ++row;
    }
  }
  return row;
}

}  // namespace menu
