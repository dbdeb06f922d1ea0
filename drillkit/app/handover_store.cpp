/*
 * Keeps the hand-over record and the unread keys in files for the next program. Both kinds of save
 * go through write, which settles on a file the first time and stays with it. A keys file may be
 * prepared early with keep_room_for_keys; pass_keys then uses it up, and remove_if_private clears
 * away what is left when the chain ends.
 */
#include "handover_store.h"

#include <system_error>
#include <utility>

#include "drillkit/file_name_text.h"
#include "drillkit/handover_file.h"
#include "drillkit/whole_file.h"
#include "private_file.h"

namespace drillkit {

HandOverStore::HandOverStore(std::filesystem::path given) : file_(std::move(given)) {}

std::optional<std::string> HandOverStore::save(const HandOver& record) {
  return write(record, Room::as_needed);
}

std::optional<std::string> HandOverStore::save_for_a_tutor(const HandOver& record) {
  return write(record, Room::for_the_way_back);
}

std::optional<std::string> HandOverStore::write(const HandOver& record, Room room) {
  // Returns an empty text on success. It serves a given file and a private one alike; for the
  // latter, make_private_file calls it with the path to try.
  auto write_to = [&](const std::filesystem::path& file) {
    std::string fault;
    if (!write_handover(file, record, fault)) return fault;
    if (room == Room::for_the_way_back) {
      // The largest record: the tutor adds its title picture, and may grow the record to it.
      if (const std::string no_room = keep_file_room(file, max_handover_file_size());
          !no_room.empty())
        return file_name_text(file) + ": no room for the record the tutor hands back: " + no_room;
    }
    return std::string();
  };
  if (file_.empty()) {
    const MadeFile made = make_private_file(PrivateFile::handover, write_to);
    if (made.path.empty()) return "cannot write the hand-over record: " + made.error;
    // From now on later saves write to this same file and look for no other folder.
    file_ = made.path;
  } else if (std::string fault = write_to(file_); !fault.empty()) {
    return fault;
  }
  // Reached only when the record, and any room asked for, is in place, so a failed save leaves
  // `saved_` as it was.
  saved_ = record;
  return std::nullopt;
}

std::optional<std::string> HandOverStore::keep_room_for_keys(std::size_t bytes) {
  // A file already kept ready stands as it is, whatever `bytes` a later call asks for.
  if (!ready_keys_file_.empty()) return std::nullopt;
  const MadeFile made = make_private_file(PrivateFile::keys, [&](const auto& path) {
    const std::string no_room = keep_file_room(path, bytes);
    return no_room.empty() ? no_room : file_name_text(path) + ": no room for the keys: " + no_room;
  });
  if (made.path.empty()) return "cannot keep room for the keys: " + made.error;
  ready_keys_file_ = made.path;
  return std::nullopt;
}

std::optional<std::filesystem::path> HandOverStore::pass_keys(std::string_view text,
                                                              std::string& error) {
  std::error_code ignored;
  // Taken out of the member first, so the file is used at most once and remove_if_private no
  // longer deletes it once it is passed on.
  const std::filesystem::path ready = std::exchange(ready_keys_file_, {});
  if (text.empty()) {
    if (!ready.empty()) std::filesystem::remove(ready, ignored);
    // An empty path inside the optional means there are no keys; an empty optional means failure.
    return std::filesystem::path{};
  }
  if (!ready.empty()) {
    if (write_file_in_place(ready, text).empty()) return ready;
    // The prepared file could not be written, so it is dropped and a new one is tried below.
    std::filesystem::remove(ready, ignored);
  }
  const MadeFile made = make_private_file(PrivateFile::keys, [&](const auto& path) {
    const std::string fault = write_whole_file(path, text);
    return fault.empty() ? fault : file_name_text(path) + ": cannot write: " + fault;
  });
  if (made.path.empty()) {
    error = made.error;
    return std::nullopt;
  }
  return made.path;
}

void HandOverStore::remove_if_private() const {
  std::error_code ignored;
  if (!ready_keys_file_.empty()) std::filesystem::remove(ready_keys_file_, ignored);
  // Goes by the path, not by who made the file, so a private file received through --handover is
  // removed too, while any other given file stays.
  if (file_.empty() || !is_private_file(PrivateFile::handover, file_)) return;
  std::filesystem::remove(file_, ignored);
}

}  // namespace drillkit
