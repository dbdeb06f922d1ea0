/*
 * Prints the student file as an aligned terminal table. The constructor writes the heading and
 * fixes the width of the number column from the record count; each added record then becomes a
 * block of lines, with the names on the first one, and finish reports a torn tail. Widths are
 * counted before text becomes UTF-8 or gains colour codes, since both add bytes that take no
 * column. The writer keeps a reference to the stream, which must outlive it.
 */
#include "listing_table.h"

#include <algorithm>
#include <string_view>

#include "listed_text.h"
#include "score_cells.h"

namespace students {
namespace {

using drillkit::StudentEntry;

// The heading, the rule and the cells share these widths; the 10 columns of figures in a level
// leave 9 for its status word.
constexpr std::size_t tutor_width = 8, level_width = 19;
constexpr std::string_view gap = "  ";

// Text longer than the width is kept whole, so it pushes the later columns along rather than
// losing letters.
std::string padded(std::string_view text, std::size_t width) {
  std::string field(text);
  if (field.size() < width) field.append(width - field.size(), ' ');
  return field;
}

std::string right_aligned(std::string_view text, std::size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + std::string(text);
}

// The line character takes three bytes in UTF-8 but one column, so it is repeated by count and not
// padded by size.
std::string rule(std::size_t width) {
  std::string line;
  for (std::size_t i = 0; i < width; ++i) line += "\u2500";
  return line;
}

class Painter {
 public:
  explicit Painter(bool colour) : colour_(colour) {}
  std::string status(std::int16_t status) const {
    const std::string_view word = drillkit::status_word(status);
    if (!colour_) return std::string(word);
    // Green for passed, yellow for tried, dim for the rest; the reset after the word keeps the
    // colour out of the padding.
    const char* code = status == drillkit::status_passed  ? "32"
                       : status == drillkit::status_tried ? "33"
                                                          : "2";
    return "\x1b[" + std::string(code) + "m" + std::string(word) + "\x1b[0m";
  }
  std::string warning(std::string_view text) const {
    return colour_ ? "\x1b[31m" + std::string(text) + "\x1b[0m" : std::string(text);
  }

 private:
  bool colour_;
};

// "right of tries" and the status, the status words of a column lined up, padded to the
// column as it shows (colour codes aside).
std::string level_cell(const ScoreCell& cell, const Painter& painter) {
  constexpr std::size_t figures_width = 10;  // "10 of 10  "
  std::string figures(figures_width, ' ');
  if (cell.tries != 0 || cell.right != 0)
    figures =
        padded(right_aligned(std::to_string(cell.right), 2) + " of " + std::to_string(cell.tries),
               figures_width - 2) +
        "  ";
  // Measured on the bare word, without colour codes: six letters after the ten columns of figures
  // make 16, so three blanks fill the 19.
  const std::size_t shown = figures.size() + drillkit::status_word(cell.status).size();
  return figures + painter.status(cell.status) +
         std::string(level_width > shown ? level_width - shown : 0, ' ');
}

// Names are padded in code page 437, one byte a character, before they become UTF-8.
std::string name_columns(const StudentEntry& entry, std::size_t number_width) {
  return right_aligned(std::to_string(entry.record_number), number_width) + std::string(gap) +
         listed_text(padded(entry.last_name, drillkit::last_name_width)) + std::string(gap) +
         listed_text(padded(entry.first_name, drillkit::first_name_width)) + std::string(gap);
}

void write_student(std::ostream& out, const StudentEntry& entry, std::size_t number_width,
                   const Painter& painter) {
  const std::string names = name_columns(entry, number_width);
  // As wide as the number and both names with their gaps, so that the tutor lines after the first
  // start in the same column.
  const std::string indent(number_width + gap.size() + drillkit::last_name_width + gap.size() +
                               drillkit::first_name_width + gap.size(),
                           ' ');
  if (entry.damaged) {
    out << names << painter.warning("damaged record, the scores are not all digits:") << '\n'
        << indent << listed_text(entry.scores) << '\n';
    return;
  }
  bool first_line = true;
  for (drillkit::Tutor tutor : drillkit::all_tutors) {
    std::string line = (first_line ? names : indent) +
                       padded(drillkit::tutor_name(tutor), tutor_width) + std::string(gap);
    for (int level = 1; level <= levels_per_tutor; ++level)
      line += level_cell(score_cell(entry, tutor, level), painter) + std::string(gap);
    // The last cell's padding and gap would otherwise trail; a coloured word ends in its reset
    // code, so nothing of it is cut.
    line.erase(line.find_last_not_of(' ') + 1);
    out << line << '\n';
    first_line = false;
  }
}

}  // namespace

TableWriter::TableWriter(std::ostream& out, const std::string& file_name,
                         const drillkit::StudentFileShape& shape, bool colour)
    : out_(out), shape_(shape), colour_(colour) {
  const std::size_t count = shape.records;
  out << file_name << ": " << count << (count == 1 ? " student" : " students");
  if (count == 0) {
    out << '\n';
    return;
  }
  out << ", right answers of tries by tutor and level\n\n";
  number_width_ = std::max<std::size_t>(1, std::to_string(count).size());
  out << right_aligned("#", number_width_) << gap << padded("Last name", drillkit::last_name_width)
      << gap << padded("First", drillkit::first_name_width) << gap << padded("Tutor", tutor_width)
      << gap << padded("Level 1", level_width) << gap << "Level 2\n";
  out << rule(number_width_) << gap << rule(drillkit::last_name_width) << gap
      << rule(drillkit::first_name_width) << gap << rule(tutor_width) << gap << rule(level_width)
      << gap << rule(level_width) << '\n';
}

void TableWriter::add(const StudentEntry& entry) {
  // The blank line goes between blocks, so none stands before the first student or after the last.
  if (!first_) out_ << '\n';
  write_student(out_, entry, number_width_, Painter(colour_));
  first_ = false;
}

void TableWriter::finish() {
  if (shape_.torn_tail_bytes <= 0) return;
  out_ << '\n'
       << Painter(colour_).warning("After record " + std::to_string(shape_.records) + ": " +
                                   std::to_string(shape_.torn_tail_bytes) +
                                   " bytes that are not a whole record (a write cut short).")
       << "\nThe next new student's record will replace them.\n";
}

}  // namespace students
