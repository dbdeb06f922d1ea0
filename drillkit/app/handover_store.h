#pragma once
// The file that the record is handed over through: the one given with --handover, or else a
// private one, made when the record is first saved.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "drillkit/handover.h"

namespace drillkit {

class HandOverStore {
 public:
  // `given` is the --handover file; empty for none.
  explicit HandOverStore(std::filesystem::path given);

  // Writes the record whole, or not at all: returns why it could not. A private file is
  // tried in each private folder in turn.
  std::optional<std::string> save(const HandOver& record);
  // The same before a tutor starts, which will hand a record back through the same file: the
  // file also keeps room for the largest record, so that the tutor can always write it back.
  // A folder without that room is no place for the private file.
  std::optional<std::string> save_for_a_tutor(const HandOver& record);
  // Keeps a private file ready for the keys not read yet, with room for `bytes` of them, so
  // that passing them on at the hand-over cannot fail for want of room. Why not, when it
  // cannot.
  std::optional<std::string> keep_room_for_keys(std::size_t bytes);
  // Passes the keys on (in the key notation): into the file kept ready, else into a new
  // private file. The file (empty for no keys), or nothing with the reason in `error`.
  std::optional<std::filesystem::path> pass_keys(std::string_view text, std::string& error);
  // Whether the file holds exactly this record from the last save.
  bool holds(const HandOver& record) const { return saved_ && *saved_ == record; }
  // The file; empty until a private one has been made.
  const std::filesystem::path& file() const { return file_; }
  // Removes the file if it is a private one, and a keys file kept ready: called when the
  // chain ends here.
  void remove_if_private() const;

 private:
  enum class Room { as_needed, for_the_way_back };
  std::optional<std::string> write(const HandOver& record, Room room);

  std::filesystem::path file_;
  std::optional<HandOver> saved_;
  std::filesystem::path ready_keys_file_;  // empty: none kept ready
};

}  // namespace drillkit
