#pragma once
// Lines out of bytes that arrive in pieces (a file read block after block), each line held to a
// stated length, so that a reader keeps one block and at most one line in memory however large
// the file is and however long a damaged line in it runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drillkit {

class LineSplitter {
 public:
  explicit LineSplitter(std::size_t max_line_bytes) : max_line_bytes_(max_line_bytes) {}

  // Calls take(line, too_long) for every line that the bytes end, the line without its '\n'.
  // A line longer than the limit is passed once, empty, with too_long set: its bytes are
  // dropped as they come instead of being gathered.
  template <class Take>
  void feed(std::string_view bytes, Take&& take) {
    while (!bytes.empty()) {
      const std::size_t end = bytes.find('\n');
      const std::string_view piece = bytes.substr(0, end);
      const bool ended = end != std::string_view::npos;
      if (!too_long_ && partial_.size() + piece.size() > max_line_bytes_) {
        too_long_ = true;
        partial_ = std::string();
      }
      if (!ended) {
        if (!too_long_) partial_.append(piece);
        bytes_fed_ += bytes.size();
        return;
      }
      bytes_fed_ += end + 1;
      lines_end_ = bytes_fed_;
      if (too_long_)
        take(std::string_view(), true);
      else if (partial_.empty())
        take(piece, false);  // the whole line lies in this piece: no copy
      else
        take(std::string_view(partial_.append(piece)), false);
      partial_.clear();
      too_long_ = false;
      bytes.remove_prefix(end + 1);
    }
  }

  // How many of the bytes fed so far belong to lines that have ended.
  std::uint64_t ended_lines_bytes() const { return lines_end_; }

  // The bytes after the last line end, if there are any, as a last line without its end.
  template <class Take>
  void finish(Take&& take) {
    if (partial_.empty() && !too_long_) return;
    take(too_long_ ? std::string_view() : std::string_view(partial_), too_long_);
    partial_.clear();
    too_long_ = false;
  }

 private:
  std::size_t max_line_bytes_;
  std::string partial_;  // the start of a line that the next piece goes on with
  bool too_long_ = false;
  std::uint64_t bytes_fed_ = 0;
  std::uint64_t lines_end_ = 0;
};

}  // namespace drillkit
