#pragma once
// The file that the record is handed over through: the one given with --handover, or else a
// private one, made when the record is first saved.

#include <filesystem>
#include <optional>
#include <string>

#include "drillkit/handover.h"

namespace drillkit {

class HandOverStore {
 public:
  // `given` is the --handover file; empty for none.
  explicit HandOverStore(std::filesystem::path given);

  // Writes the record whole, or not at all: returns why it could not. A private file is
  // tried in each private folder in turn.
  std::optional<std::string> save(const HandOver& record);
  // Whether the file holds exactly this record from the last save.
  bool holds(const HandOver& record) const { return saved_ && *saved_ == record; }
  // The file; empty until a private one has been made.
  const std::filesystem::path& file() const { return file_; }
  // Removes the file if it is a private one: called when the chain ends here.
  void remove_if_private() const;

 private:
  std::filesystem::path file_;
  std::optional<HandOver> saved_;
};

}  // namespace drillkit
