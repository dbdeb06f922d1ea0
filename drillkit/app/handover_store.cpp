#include "handover_store.h"

#include <system_error>
#include <utility>

#include "drillkit/handover_file.h"
#include "private_file.h"

namespace drillkit {

HandOverStore::HandOverStore(std::filesystem::path given) : file_(std::move(given)) {}

std::optional<std::string> HandOverStore::save(const HandOver& record) {
  std::string error;
  if (file_.empty()) {
    const MadeFile made = make_private_file(PrivateFile::handover, [&](const auto& path) {
      std::string fault;
      write_handover(path, record, fault);
      return fault;
    });
    if (made.path.empty()) return "cannot write the hand-over record: " + made.error;
    file_ = made.path;
  } else if (!write_handover(file_, record, error)) {
    return error;
  }
  saved_ = record;
  return std::nullopt;
}

void HandOverStore::remove_if_private() const {
  if (file_.empty() || !is_private_file(PrivateFile::handover, file_)) return;
  std::error_code ignored;
  std::filesystem::remove(file_, ignored);
}

}  // namespace drillkit
