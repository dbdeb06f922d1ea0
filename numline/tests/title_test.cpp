// numline's title picture: the built-in list loads into the record as the picture the
// profile's layout gives, outlined dotted letters with a shadow.
#include <gtest/gtest.h>

#include "drillkit/default_handover.h"
#include "drillkit/headless_platform.h"
#include "drillkit/lesson.h"
#include "drillkit/tutor_profile.h"
#include "numline_drill.h"
#include "title_words.h"

namespace {

TEST(Title, LoadsAsOutlinedDottedLettersWithAShadow) {
  const drillkit::TutorProfile& profile = drillkit::tutor_profile(drillkit::Tutor::numline);
  const drillkit::TitleLayout& layout = profile.title;
  const int width = layout.x2 - layout.x1 + 1;
  const int height = layout.y2 - layout.y1 + 1;
  ASSERT_EQ(numline::title_words().size(), static_cast<std::size_t>(layout.list_words));
  EXPECT_EQ(numline::title_words()[0], height) << "the list carries the height";

  drillkit::HeadlessPlatform platform;
  drillkit::Machine machine{platform};
  drillkit::HandOver record = drillkit::default_handover(drillkit::Tutor::numline);
  numline::NumlineDrill drill;
  drillkit::Lesson lesson{machine, record, profile, drill};
  lesson.load_images();
  const drillkit::StoredPicture& title = record.title_picture;
  EXPECT_EQ(title[0], 2 * width);
  EXPECT_EQ(title[1], height);

  int colours[4] = {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) ++colours[drillkit::picture_pixel(title, x, y)];
  EXPECT_GT(colours[3], 500) << "outline";
  EXPECT_GT(colours[1], 100) << "dots";
  EXPECT_GT(colours[2], 200) << "shadow";
  // The last row lies in the words after the list, which load_images fills with zeros.
  for (int x = 0; x < width; ++x) EXPECT_EQ(drillkit::picture_pixel(title, x, height - 1), 0) << x;
}

}  // namespace
