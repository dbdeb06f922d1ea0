// The title tool: its word files are the committed ones, its command line, and the pieces the
// titles are built from (letters, spacing, outlines, shadows, slicing into list words).

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "drillkit/stored_picture.h"
#include "drillkit/tutor_profile.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/program_run.h"
#include "drillkit_testing/scratch_folder.h"
#include "letter_bitmap.h"
#include "letter_spacing.h"
#include "pixel_mask.h"
#include "title_list.h"

namespace title_art {
namespace {

namespace fs = std::filesystem;
using drillkit::Tutor;

// Runs the built tool as a separate program, so the tests see its exit status and error text as a
// caller would.
drillkit_testing::ProgramOutput run_tool(std::vector<std::string> arguments) {
  return drillkit_testing::run_built_program({.program = TITLE_ART_TOOL, .arguments = arguments});
}

TEST(TitleArtTool, RemakesEachTutorsCommittedWordFile) {
  for (Tutor tutor : drillkit::all_tutors) {
    const std::string name{drillkit::tutor_name(tutor)};
    const fs::path committed = fs::path(PROJECT_SOURCE_DIR) / name / "src" / "title_words.inc";
    // A new folder for each tutor, so a file left by the run before cannot stand in for this one.
    const drillkit_testing::ScratchFolder folder;
    const drillkit_testing::ProgramOutput run = run_tool({name, (folder / "made.inc").string()});
    // Stops here on failure, since the file read next may not exist.
    ASSERT_EQ(run.status, 0) << name << ": " << run.err;
    const std::string made = drillkit_testing::read_file(folder / "made.inc");
    // Without this, an empty result would pass against an empty committed file.
    EXPECT_FALSE(made.empty()) << name;
    // Comparing inside EXPECT_TRUE keeps the contents of both files out of the failure message,
    // which gives the command to run instead.
    EXPECT_TRUE(made == drillkit_testing::read_file(committed))
        << "title_art " << name << " " << committed.string()
        << " remakes it; look at the title with --png before committing";
  }
}

// The width and height a PNG's header gives (big-endian words after the signature and the
// chunk's length and name).
std::array<std::uint32_t, 2> png_size(const std::string& png) {
  auto word = [&](std::size_t at) {
    std::uint32_t value = 0;
    // Each step moves the earlier bytes up by eight bits, so 0, 0, 1, 2 gives 1 * 256 + 2 = 258.
    // The cast keeps a byte of 0x80 or more from turning negative and setting the upper bits.
    for (std::size_t i = 0; i < 4; ++i)
      value = value << 8 | static_cast<unsigned char>(png[at + i]);
    return value;
  };
  // The signature takes 8 bytes, the chunk's length and name 4 each, and the two sizes 8 more: 24
  // in all. The helper above does not check its index, so this test must come before it is called.
  if (png.size() < 24) return {0, 0};
  return {word(16), word(20)};
}

TEST(TitleArtTool, WritesThePictureAsAPngAtTheScaleAsked) {
  const drillkit::TitleLayout& layout = drillkit::tutor_profile(Tutor::worth).title;
  // The layout's corners both belong to the picture, hence the + 1 here and for the height.
  const std::uint32_t width = static_cast<std::uint32_t>(layout.x2 - layout.x1 + 1);
  const std::uint32_t height = static_cast<std::uint32_t>(layout.y2 - layout.y1 + 1);
  struct Case {
    std::vector<std::string> scale_option;
    std::uint32_t scale;
  };
  // The first case passes no scale and so pins the default of 3; the second shows that the option
  // replaces it.
  for (const Case& c : {Case{{}, 3}, Case{{"--scale", "2"}, 2}}) {
    const drillkit_testing::ScratchFolder folder;
    std::vector<std::string> arguments{"worth", (folder / "w.inc").string(), "--png",
                                       (folder / "w.png").string()};
    arguments.insert(arguments.end(), c.scale_option.begin(), c.scale_option.end());
    ASSERT_EQ(run_tool(arguments).status, 0);
    const std::array<std::uint32_t, 2> size =
        png_size(drillkit_testing::read_file(folder / "w.png"));
    EXPECT_EQ(size[0], width * c.scale) << "scale " << c.scale;
    EXPECT_EQ(size[1], height * c.scale) << "scale " << c.scale;
  }
}

TEST(TitleArtTool, RefusesABadCommandLineOrAnUnwritableFile) {
  const drillkit_testing::ScratchFolder folder;
  const std::string out = (folder / "out.inc").string();
  const std::string png = (folder / "out.png").string();
  // Opening a file for output does not create missing folders, so the tool's write fails.
  const std::string unwritable = (folder / "no such folder" / "out.inc").string();
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
  };
  // The last case is a well-formed command line that fails only once the title is drawn and its
  // words are to be written. The others are faults in the arguments themselves.
  const Case cases[] = {
      {"an unknown tutor", {"algebra", out}},
      {"no output file", {"numline"}},
      {"a scale without a PNG", {"numline", out, "--scale", "2"}},
      {"a scale of 0", {"numline", out, "--png", png, "--scale", "0"}},
      {"a folder that is not there", {"numline", unwritable}},
  };
  for (const Case& c : cases) {
    const drillkit_testing::ProgramOutput run = run_tool(c.arguments);
    EXPECT_NE(run.status, 0) << c.what;
    EXPECT_FALSE(run.err.empty()) << c.what;
    // Checked after each run, so the message names the case that left a picture behind.
    EXPECT_FALSE(fs::exists(png)) << c.what;
  }
  // The cases share this path and none of them may write it, so one check after the loop covers
  // them all.
  EXPECT_FALSE(fs::exists(out)) << "a refused command line wrote the word file";
}

TEST(LetterBitmap, TakesTheInkOfEachDrawingForm) {
  const std::string_view rows[] = {"#..", ".#.", "..#"};
  const LetterBitmap drawn = LetterBitmap::from_rows(rows);
  EXPECT_EQ(drawn.width(), 3);
  EXPECT_EQ(drawn.height(), 3);
  EXPECT_TRUE(drawn.ink(1, 1));
  EXPECT_FALSE(drawn.ink(1, 0));
  // Column 3 is one past the last; asking for it gives no ink and does not throw.
  EXPECT_FALSE(drawn.ink(3, 2)) << "outside the letter";
  EXPECT_EQ(drawn.first_ink(2), 2);
  EXPECT_EQ(drawn.last_ink(0), 0);

  const Stroke strokes[] = {{0, 0, 2, 0}, {1, 3, 1, 1}};  // a T, its stem drawn upwards
  const LetterBitmap stroked = LetterBitmap::from_strokes(3, 4, strokes);
  // The top stroke inks row 0 and the stem column 1. The stem's ends are given bottom first, so
  // this also shows that their order does not matter.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 3; ++column)
      EXPECT_EQ(stroked.ink(column, row), row == 0 || column == 1) << column << "," << row;

  // Columns 2 and 4 only: the letter is cut to columns 2..4 and each row doubled.
  const drillkit::Glyph glyph{0x20, 0x08, 0, 0, 0, 0, 0, 0x28};
  // The cut moves column 2 to 0 and column 4 to 2, a width of 4 - 2 + 1 = 3. Eight glyph rows,
  // each doubled, make 16.
  const LetterBitmap tall = LetterBitmap::from_glyph(glyph, 2);
  EXPECT_EQ(tall.width(), 3);
  EXPECT_EQ(tall.height(), 16);
  EXPECT_TRUE(tall.ink(0, 0) && tall.ink(0, 1) && tall.ink(2, 2) && tall.ink(2, 3));
  // Glyph row 0 has no ink in its right column, and row 4 here comes from glyph row 2, which is
  // empty.
  EXPECT_FALSE(tall.ink(2, 0) || tall.ink(0, 4));
  // Glyph row 7 lands on rows 14 and 15 with both outer columns inked and the middle one blank.
  EXPECT_TRUE(tall.ink(0, 15) && tall.ink(2, 14) && !tall.ink(1, 15));
}

TEST(LetterBitmap, RefusesMalformedDrawings) {
  const std::string_view ragged[] = {"##", "#"};
  EXPECT_THROW(LetterBitmap::from_rows(ragged), std::invalid_argument);
  const Stroke diagonal[] = {{0, 0, 2, 2}};
  EXPECT_THROW(LetterBitmap::from_strokes(3, 3, diagonal), std::invalid_argument);
  // Both ends of a stroke are inked, so one that ends at column 3 needs a letter four wide.
  // Running outside the letter is reported with another exception type than a malformed stroke.
  const Stroke too_long[] = {{0, 0, 3, 0}};
  EXPECT_THROW(LetterBitmap::from_strokes(3, 3, too_long), std::out_of_range);
  // A character that was never drawn must throw, not come back as a blank letter.
  const RowLetter a[] = {{'A', {"#"}}};
  EXPECT_THROW(LetterSet{a}['B'], std::out_of_range);
}

TEST(LetterSpacing, KerningFitsEachPairToItsShapes) {
  const std::string_view bar_rows[] = {"##", "##", "##", "##"};
  const std::string_view ell_rows[] = {"#...", "#...", "#...", "####"};
  // The wide bar is in row 0, out of reach of the L's foot: row 3 is compared with rows 2 and 3
  // only, the last two there are.
  const std::string_view top_rows[] = {"###", ".#.", ".#.", ".#."};
  const std::string_view low_rows[] = {"....", "....", "#...", "...."};
  const LetterBitmap bar = LetterBitmap::from_rows(bar_rows);
  const LetterBitmap ell = LetterBitmap::from_rows(ell_rows);
  const LetterBitmap top = LetterBitmap::from_rows(top_rows);
  const LetterBitmap low = LetterBitmap::from_rows(low_rows);
  struct Case {
    const char* pair;
    // The cases refer to the bitmaps above and do not copy them, so those must live as long as the
    // cases.
    const LetterBitmap& left;
    const LetterBitmap& right;
    int advance;
  };
  const Case cases[] = {
      {"straight sides stand the gap apart", bar, bar, 2 + 2},
      // Only the L's foot (row 3, to column 3) limits the T, through its stem (column 1) in
      // rows 2 and 3: 3 + 1 + 2 - 1 = 5, one column less than the L's cell and the gap.
      {"a letter moves in over an open side", ell, top, 5},
      // The right letter's one pixel (row 2, column 0) must clear the L's foot in the row
      // below it as well: 3 + 1 + 2 - 0.
      {"the rows above and below count", ell, low, 6},
  };
  // Every pair is fitted with a gap of 2. Two bars give 1 + 1 + 2 - 0 = 4.
  for (const Case& c : cases) EXPECT_EQ(letter_advance(c.left, c.right, 2), c.advance) << c.pair;
}

TEST(LetterSpacing, PlacesLettersAndWords) {
  // The cells are 2, 3 and 2 columns wide. C's ink starts in column 1, which is what kerning can
  // use.
  const RowLetter drawn[] = {{'A', {"##", "##"}}, {'B', {"#..", "###"}}, {'C', {".#", ".#"}}};
  const LetterSet letters{drawn};
  struct Case {
    const char* text;
    Spacing spacing;
    std::vector<int> xs;
    int width;
  };
  // Inside a word B starts at 0 + 2 + 1 = 3, after a break at 0 + 2 + 5 = 7, and its 3 columns
  // make the widths 6 and 10. Two blanks count as one break, and blanks at either end change
  // nothing. Kerned, C starts at 2 + 1 + 1 - 1 = 3, where its cell alone would put it at 4.
  const Case cases[] = {
      {"AB", {.letter_gap = 1, .word_gap = 5}, {0, 3}, 6},
      {"A B", {.letter_gap = 1, .word_gap = 5}, {0, 7}, 10},
      {"A  B", {.letter_gap = 1, .word_gap = 5}, {0, 7}, 10},
      {" AB ", {.letter_gap = 1, .word_gap = 5}, {0, 3}, 6},
      // Kerned, C's blank first column lets it in by one; a word break is never kerned.
      {"BC", {.letter_gap = 1, .kerning = Kerning::by_shape}, {0, 3}, 5},
      {"B C", {.letter_gap = 1, .word_gap = 2, .kerning = Kerning::by_shape}, {0, 5}, 7},
  };
  for (const Case& c : cases) {
    const PlacedText placed = place_text(c.text, letters, c.spacing);
    std::vector<int> xs;
    for (const PlacedLetter& letter : placed.letters) xs.push_back(letter.x);
    EXPECT_EQ(xs, c.xs) << '"' << c.text << '"';
    EXPECT_EQ(placed.width, c.width) << '"' << c.text << '"';
    EXPECT_EQ(placed.height, 2) << '"' << c.text << '"';
  }
  // D is not in the set, and the lookup's exception passes through the placing.
  EXPECT_THROW(place_text("AD", letters, {}), std::out_of_range);
}

// The pixels of a mask within the rectangle (0, 0) .. (width - 1, height - 1), as rows of '#'.
std::vector<std::string> rows_of(const PixelMask& mask, int width, int height) {
  // Rows of text make a failed comparison show the shape itself.
  std::vector<std::string> rows;
  for (int y = 0; y < height; ++y) {
    std::string row;
    for (int x = 0; x < width; ++x) row += mask.at(x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

TEST(PixelMask, OutlinesShadowsAndSlants) {
  const RowLetter drawn[] = {{'L', {"#.", "##"}}};
  const LetterSet letters{drawn};
  // Ink at (1, 1), (1, 2) and (2, 2): one pixel in from the corner, so the outline has room on
  // every side.
  const PixelMask ell = text_mask(place_text("L", letters, {}), 1, 1);
  EXPECT_EQ(rows_of(ell, 5, 5),
            (std::vector<std::string>{".....", ".#...", ".##..", ".....", "....."}));
  EXPECT_EQ(rows_of(outline(ell), 5, 5),
            (std::vector<std::string>{"###..", "#.##.", "#..#.", "####.", "....."}));
  // The grown L fills columns and rows 0 to 3 except its corner (3, 0). Moved by one it lacks (4,
  // 1), so the shadow on the right begins at row 2.
  EXPECT_EQ(rows_of(without(shifted(grown(ell), 1, 1), grown(ell)), 5, 5),
            (std::vector<std::string>{".....", ".....", "....#", "....#", ".####"}));
  // Two rows leaning 3 at the top: (2 - 1 - 0) * 3 / 2 = 1 column, none at the foot.
  EXPECT_EQ(rows_of(text_mask(place_text("L", letters, {}), 0, 0, {.top_lean_px = 3}), 3, 2),
            (std::vector<std::string>{".#.", "##."}));

  // At the screen's edges the outline and a shift are cut; ink beyond them is refused.
  const PixelMask corner = text_mask(place_text("L", letters, {}), 0, 0);
  // With the L in the corner, the outline's parts at column -1 and row -1 are lost without an
  // error.
  EXPECT_EQ(rows_of(outline(corner), 3, 3), (std::vector<std::string>{".##", "..#", "###"}));
  // The L's left column leaves the screen, and only the end of its foot remains, now at column 0.
  EXPECT_EQ(rows_of(shifted(corner, -1, 0), 2, 2), (std::vector<std::string>{"..", "#."}));
  EXPECT_THROW(text_mask(place_text("L", letters, {}), -1, 0), std::out_of_range);
  // The stem still fits in the last column; the foot's second pixel is the one that falls outside.
  EXPECT_THROW(text_mask(place_text("L", letters, {}), drillkit::screen_width - 1, 0),
               std::out_of_range);

  drillkit::Screen screen;
  // This pixel lies in the L's open corner, next to its ink but not part of it.
  screen.set_pixel(2, 1, 3);
  // The colour depends on the position: (1, 1) gives 2 % 2 + 1 = 1 and (1, 2) gives 3 % 2 + 1 = 2.
  paint(screen, ell, [](int x, int y) { return (x + y) % 2 + 1; });
  EXPECT_EQ(screen.pixel(1, 1), 1);
  EXPECT_EQ(screen.pixel(1, 2), 2);
  EXPECT_EQ(screen.pixel(2, 2), 1);
  EXPECT_EQ(screen.pixel(2, 1), 3) << "pixels outside the mask are left alone";
}

TEST(TitleList, CutsThePictureWhereLoadImagesPutsItBack) {
  // A picture 8 pixels wide (one word a row) and 4 high.
  const drillkit::StoredPicture picture{16, 4, 0, 7, -3, 0};
  drillkit::TitleLayout layout{};
  struct Case {
    const char* layout;
    std::optional<int> height_word;
    int zero_words_before;
    int list_words;
    std::vector<std::int16_t> list;  // empty: refused
  };
  // With the height supplied and one zero word, the list starts at word 1 + 1 + 1 = 3 and may
  // leave out word 2, which is blank. With two zero words it starts at 4 and would lose the 7 in
  // word 3. A list of three words from word 1 ends before the -3 in word 4.
  const Case cases[] = {
      {"the list carries the height", std::nullopt, 0, 5, {4, 0, 7, -3, 0}},
      {"zeros after the picture", std::nullopt, 0, 7, {4, 0, 7, -3, 0, 0, 0}},
      {"the blank first row left out", 4, 1, 3, {7, -3, 0}},
      {"a list shorter than the ink", std::nullopt, 0, 3, {}},
      {"ink in the words set to zero", 4, 2, 2, {}},
      {"a height that is not the picture's", 5, 1, 3, {}},
  };
  // One layout serves all the cases, so the three fields that the cut reads are set anew each
  // time.
  for (const Case& c : cases) {
    layout.height_word = c.height_word;
    layout.zero_words_before = c.zero_words_before;
    layout.list_words = c.list_words;
    if (c.list.empty())
      EXPECT_THROW(title_list_words(picture, layout), std::runtime_error) << c.layout;
    else
      EXPECT_EQ(title_list_words(picture, layout), c.list) << c.layout;
  }
}

}  // namespace
}  // namespace title_art
