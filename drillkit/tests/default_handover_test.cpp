/*
 * Checks the record that default_handover builds for a tutor: its texts, scores and pictures have
 * to fit the rooms and the screen places that the tutors use. Each test builds its own record, so
 * the tests share no state and need no order. Room and screen sizes come from the library's
 * constants, while option counts and drawing positions are written out here and have to follow the
 * tutors when those change. The last test draws the frame on a Screen and reads it back as text.
 */
#include "drillkit/default_handover.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drillkit/screen.h"
#include "drillkit/screen_text.h"
#include "drillkit/stored_picture.h"
#include "drillkit/tutor_profile.h"

namespace {

using drillkit::HandOver;
using drillkit::Tutor;

// The tutors print "1. " and an option name from column 8, and a what-next choice the same.
constexpr std::size_t longest_listed_name = drillkit::text_columns - 10;

TEST(DefaultHandover, NamesEveryOptionOfItsTutorAndNoMore) {
  struct Case {
    Tutor tutor;
    int options;
  };
  for (const auto [tutor, options] : {Case{Tutor::numline, 3}, Case{Tutor::timesign, 3},
                                      Case{Tutor::worth, 4}, Case{Tutor::balance, 4}}) {
    const HandOver record = drillkit::default_handover(tutor);
    EXPECT_EQ(drillkit::option_count(tutor), options);
    // Goes through the whole array and not just up to the option count, so that a stray name after
    // the last option is found.
    for (int i = 0; i < int(record.option_names.size()); ++i) {
      const std::string& name = record.option_names[static_cast<std::size_t>(i)];
      SCOPED_TRACE(std::string(drillkit::tutor_name(tutor)) + " option " + std::to_string(i));
      // Options are counted from 1 and entry 0 stays empty. With three options, entries 1 to 3
      // have names and those from 4 on are empty.
      EXPECT_EQ(name.empty(), i == 0 || i > options);
      // "1. " takes columns 8 to 10, so the name starts in column 11 and has text_columns - 10
      // columns left.
      EXPECT_LE(name.size(), longest_listed_name);
    }
  }
}

TEST(DefaultHandover, OptionNamesOfAnotherTutorReplaceAllOld) {
  // Goes from a tutor with four options to one with three, so a fourth name left behind would
  // show.
  HandOver record = drillkit::default_handover(Tutor::worth);
  drillkit::set_option_names(record, Tutor::numline);
  EXPECT_EQ(record.option_names, drillkit::default_handover(Tutor::numline).option_names);
  EXPECT_TRUE(record.option_names[4].empty());
}

TEST(DefaultHandover, ListTextsFitWhereTheTutorsPrintThem) {
  const HandOver record = drillkit::default_handover(Tutor::balance);
  for (std::size_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(record.choice_labels[i], std::to_string(i));
    EXPECT_FALSE(record.next_step_names[i].empty()) << i;
    EXPECT_LE(record.next_step_names[i].size(), longest_listed_name) << i;
  }
  // Praise is centred on one row: the first five with ", <first name>!" after them.
  const std::string longest_first_name(7, 'W');
  for (std::size_t i = 1; i <= 6; ++i) {
    // ", ", seven letters and "!" add 10 columns, so the first five praises can be at most
    // text_columns - 10 long. The sixth is printed without a name and may fill the row.
    const std::string line =
        record.praise_words[i] + (i <= 5 ? ", " + longest_first_name + "!" : "");
    EXPECT_FALSE(record.praise_words[i].empty()) << i;
    EXPECT_LE(line.size(), std::size_t{drillkit::text_columns}) << line;
  }
  EXPECT_TRUE(record.choice_labels[0].empty());
  EXPECT_TRUE(record.praise_words[0].empty());
  EXPECT_TRUE(record.next_step_names[0].empty());
}

TEST(DefaultHandover, EveryTutorAndLevelStartsNotTried) {
  const HandOver record = drillkit::default_handover(Tutor::timesign);
  for (int program = 0; program < drillkit::score_programs; ++program) {
    for (int level = 0; level < drillkit::score_levels; ++level) {
      for (int item = 0; item < drillkit::score_items; ++item) {
        // Four programs by two levels make eight slots that start as not tried. The loops cover
        // the rest of the table as well, where a value other than 0 is an error.
        const bool status_slot = program >= 1 && program <= 4 && level >= 1 && level <= 2 &&
                                 item == drillkit::item_status;
        EXPECT_EQ(record.score_table[program][level][item],
                  status_slot ? drillkit::status_not_tried : 0)
            << program << " " << level << " " << item;
      }
    }
  }
}

struct Placement {
  const char* name;
  // A reference into the record, which therefore has to outlive the placement.
  const drillkit::StoredPicture& picture;
  std::size_t room;
  int x, y;      // where the tutors draw it
  int bottom_y;  // the last pixel row it may cover
};

TEST(DefaultHandover, PicturesFitTheirRoomAndTheirPlaceOnTheScreen) {
  const HandOver record = drillkit::default_handover(Tutor::numline);
  const Placement placements[] = {
      {"frame", record.frame_picture, drillkit::frame_picture_room, 0, 0, 55},
      {"prompt", record.prompt_picture, drillkit::prompt_picture_room, 45, 177, 199},
      {"results", record.results_picture, drillkit::results_picture_room, 43, 60, 95},
  };
  for (const Placement& p : placements) {
    SCOPED_TRACE(p.name);
    const drillkit::PictureSize size = drillkit::picture_size(p.picture);
    EXPECT_GT(size.width, 0);
    EXPECT_GT(size.height, 0);
    EXPECT_EQ(p.picture.size(), p.room);
    // The vector fills its room whatever the picture's size, so the words that the size calls for
    // are checked separately.
    EXPECT_LE(std::size_t(drillkit::picture_word_count(size)), p.room);
    EXPECT_LE(p.x + size.width, drillkit::screen_width);
    // The last row is included, hence the - 1: a prompt drawn at row 177 may be 23 pixels high, as
    // 177 + 23 - 1 = 199.
    EXPECT_LE(p.y + size.height - 1, p.bottom_y);
  }
  EXPECT_EQ(drillkit::picture_size(record.frame_picture).width, drillkit::screen_width);
  EXPECT_TRUE(std::all_of(record.title_picture.begin(), record.title_picture.end(),
                          [](std::int16_t word) { return word == 0; }));
}

TEST(DefaultHandover, FrameCarriesAReadableLineOfText) {
  const HandOver record = drillkit::default_handover(Tutor::worth);
  drillkit::Screen screen;
  screen.copy_to(0, 0, record.frame_picture, drillkit::CopyMode::replace);
  // Columns 1 and 40 hold the border.
  const std::string row = drillkit::screen_text_row(screen, 5);
  // The text and its blanks are 38 characters, just the columns 2 to 39 between the borders. A
  // search is used because the border's own characters are also in the row.
  EXPECT_NE(row.find("   Drill and practice, step by step   "), std::string::npos) << row;
}

}  // namespace
