// Pending records: small text files of the student's own, one a record, so that each is
// written whole by a rename and removed once it is in the class folder. Their format is this
// program's own: a first line "drilltutors pending 1", then "key=value" lines, the values
// escaped (every byte but the printable ASCII ones other than '%' as %XX), since a file name
// or a history line may hold any byte.

#include "drillkit/pending_records.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "drillkit/answer_history.h"
#include "drillkit/lock_patience.h"
#include "drillkit/replaced_file.h"
#include "drillkit/student_file.h"
#include "drillkit/user_folders.h"
#include "unix_file.h"

namespace drillkit {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view first_line = "drilltutors pending 1";
constexpr std::string_view result_kind = "result";
constexpr std::string_view lines_kind = "history";
// A run's history lines are a few hundred bytes each; anything larger is no pending file.
constexpr std::size_t max_pending_bytes = 16 * 1024 * 1024;

std::string escaped(std::string_view bytes) {
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x20 && byte < 0x7F && byte != '%') {
      text += c;
    } else {
      char code[4];
      std::snprintf(code, sizeof code, "%%%02X", byte);
      text += code;
    }
  }
  return text;
}

std::optional<std::string> unescaped(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (text[at] != '%') {
      bytes += text[at];
      continue;
    }
    if (at + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[at + 1])) ||
        !std::isxdigit(static_cast<unsigned char>(text[at + 2])))
      return std::nullopt;
    bytes += static_cast<char>(std::stoi(std::string(text.substr(at + 1, 2)), nullptr, 16));
    at += 2;
  }
  return bytes;
}

// The name a class-folder file is known by in a pending file, whichever way a program names
// it (a relative path, a folder reached through a link): its absolute path with the links of
// the folders resolved.
std::string known_name(const fs::path& file) {
  std::error_code error;
  const fs::path absolute = fs::absolute(file, error);
  if (error) return file.string();
  const fs::path resolved = fs::weakly_canonical(absolute, error);
  return (error ? absolute : resolved).string();
}

// A name that sorts in the order the files were made: the time in nanoseconds, then a random
// part, so that two programs making one at the same moment do not meet.
std::string new_pending_name(std::string_view kind) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::array<unsigned char, 4> random{};
  if (::getentropy(random.data(), random.size()) != 0) random = {};
  char name[96];
  std::snprintf(
      name, sizeof name, "%.*s-%020lld-%02x%02x%02x%02x", static_cast<int>(kind.size()),
      kind.data(),
      static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
      random[0], random[1], random[2], random[3]);
  return name;
}

std::optional<fs::path> keep(std::string_view kind, const std::string& text, std::string& error) {
  const fs::path folder = pending_folder();
  if (folder.empty()) {
    error = "no folder for pending records (neither XDG_STATE_HOME nor HOME is set)";
    return std::nullopt;
  }
  // The records are the student's own: nobody else needs to read them.
  if (const std::error_code made = make_private_folder(folder)) {
    error = folder.string() + ": cannot make the folder: " + made.message();
    return std::nullopt;
  }
  const fs::path file = folder / new_pending_name(kind);
  error = replace_file_whole(file, text, 0600);
  if (!error.empty()) return std::nullopt;
  return file;
}

// The "key=value" lines of a pending file of that kind, in order; nothing when the file is
// not one.
std::optional<std::vector<std::pair<std::string, std::string>>> read_fields(const fs::path& file,
                                                                            std::string_view kind) {
  const unix_file::RegularFile opened = unix_file::open_regular_file(file, O_RDONLY);
  if (!opened.fd) return std::nullopt;
  std::string text(max_pending_bytes + 1, '\0');
  const ssize_t got = unix_file::read_at(opened.fd.get(), text.data(), text.size(), 0);
  if (got < 0 || static_cast<std::size_t>(got) > max_pending_bytes) return std::nullopt;
  text.resize(static_cast<std::size_t>(got));
  std::vector<std::pair<std::string, std::string>> fields;
  std::size_t start = 0;
  bool first = true;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    if (end == std::string::npos) return std::nullopt;  // written whole, so never torn
    const std::string_view line = std::string_view(text).substr(start, end - start);
    start = end + 1;
    if (first) {
      if (line != first_line) return std::nullopt;
      first = false;
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    auto value = unescaped(line.substr(equals + 1));
    if (!value) return std::nullopt;
    fields.emplace_back(std::string(line.substr(0, equals)), std::move(*value));
  }
  if (fields.empty() || fields.front() != std::pair<std::string, std::string>("kind", kind))
    return std::nullopt;
  return fields;
}

std::optional<int> number_in(const std::string& text, int low, int high) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value < low || value > high) return std::nullopt;
  return value;
}

std::optional<PendingResult> result_of(
    const std::vector<std::pair<std::string, std::string>>& fields) {
  PendingResult result;
  int found = 0;
  for (const auto& [key, value] : fields) {
    std::optional<int> number;
    if (key == "class_file") {
      result.class_file = value;
    } else if (key == "last_name") {
      result.last_name = value;
    } else if (key == "first_name") {
      result.first_name = value;
    } else if (key == "program" && (number = number_in(value, 1, 4))) {
      result.program = *number;
    } else if (key == "level" && (number = number_in(value, 1, 2))) {
      result.level = *number;
    } else if (key == "tries" && (number = number_in(value, 0, 32767))) {
      result.tries = *number;
    } else if (key == "right" && (number = number_in(value, 0, 32767))) {
      result.right = *number;
    } else {
      continue;
    }
    ++found;
  }
  if (found != 7) return std::nullopt;
  return result;
}

// The pending files of that kind, oldest first.
std::vector<fs::path> pending_files(std::string_view kind) {
  std::vector<fs::path> files;
  const fs::path folder = pending_folder();
  std::error_code error;
  if (folder.empty() || !fs::is_directory(folder, error)) return files;
  const std::string prefix = std::string(kind) + "-";
  for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    if (it->path().filename().string().starts_with(prefix)) files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

fs::path pending_folder() {
  const fs::path state = user_state_home();
  return state.empty() ? state : state / "drilltutors" / "pending";
}

std::optional<fs::path> keep_pending_result(const PendingResult& result, std::string& error) {
  std::string text = std::string(first_line) + "\nkind=" + std::string(result_kind) + "\n";
  text += "class_file=" + escaped(known_name(result.class_file)) + "\n";
  text += "last_name=" + escaped(result.last_name) + "\n";
  text += "first_name=" + escaped(result.first_name) + "\n";
  text += "program=" + std::to_string(result.program) + "\n";
  text += "level=" + std::to_string(result.level) + "\n";
  text += "tries=" + std::to_string(result.tries) + "\n";
  text += "right=" + std::to_string(result.right) + "\n";
  return keep(result_kind, text, error);
}

std::optional<fs::path> keep_pending_lines(const fs::path& history_file,
                                           const std::vector<std::string>& lines,
                                           std::string& error) {
  std::string text = std::string(first_line) + "\nkind=" + std::string(lines_kind) + "\n";
  text += "history_file=" + escaped(known_name(history_file)) + "\n";
  for (const std::string& line : lines) text += "line=" + escaped(line) + "\n";
  return keep(lines_kind, text, error);
}

std::vector<PendingFile> pending_results_for(const fs::path& class_file) {
  std::vector<PendingFile> found;
  const std::vector<fs::path> files = pending_files(result_kind);
  if (files.empty()) return found;  // the usual case, and then without resolving a path
  const std::string name = known_name(class_file);
  for (const fs::path& file : files) {
    const auto fields = read_fields(file, result_kind);
    if (!fields) continue;
    auto result = result_of(*fields);
    if (result && result->class_file == name) found.push_back({file, std::move(*result), {}});
  }
  return found;
}

std::vector<PendingFile> pending_lines_for(const fs::path& history_file) {
  std::vector<PendingFile> found;
  const std::vector<fs::path> files = pending_files(lines_kind);
  if (files.empty()) return found;
  const std::string name = known_name(history_file);
  for (const fs::path& file : files) {
    const auto fields = read_fields(file, lines_kind);
    if (!fields) continue;
    PendingFile pending{file, {}, {}};
    bool ours = false;
    for (const auto& [key, value] : *fields) {
      if (key == "history_file") ours = value == name;
      if (key == "line") pending.lines.push_back(value);
    }
    if (ours) found.push_back(std::move(pending));
  }
  return found;
}

void remove_pending(const std::vector<PendingFile>& added) {
  std::error_code ignored;
  for (const PendingFile& pending : added) fs::remove(pending.path, ignored);
}

void add_pending_records(const fs::path& class_file, const fs::path& history_file) {
  if (!pending_results_for(class_file).empty()) add_pending_results(class_file, no_patience());
  if (!pending_lines_for(history_file).empty())
    append_history_lines(history_file, {}, no_patience());
}

}  // namespace drillkit
