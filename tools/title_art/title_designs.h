#pragma once
// Each tutor's title: how it is drawn and how its generated word file begins.

#include <string>

#include "drillkit/screen.h"
#include "drillkit/stored_picture.h"
#include "drillkit/tutor.h"

namespace title_art {

// Each draws its title with the top-left corner at (0, 0) of an empty screen, in a picture
// of `size`.
void draw_timesign_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_numline_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_worth_title(drillkit::Screen& screen, drillkit::PictureSize size);
void draw_balance_title(drillkit::Screen& screen, drillkit::PictureSize size);

// What a word file's header says about the list below it.
struct ListFacts {
  drillkit::PictureSize size;
  int first_word = 0;  // the picture word that the list's first word becomes
  int word_count = 0;
};

struct TitleDesign {
  drillkit::Tutor tutor;
  void (*draw)(drillkit::Screen& screen, drillkit::PictureSize size);
  std::string (*file_header)(const ListFacts& list);  // the first lines, each ended by '\n'
  bool comma_after_last;  // whether the file's last word is followed by a comma
};

const TitleDesign& title_design(drillkit::Tutor tutor);

}  // namespace title_art
