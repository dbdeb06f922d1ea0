#include "teacher_pages.h"

#include <array>

#include "site_files.h"

namespace school_server {
namespace {

struct PageFile {
  std::string_view name;
  std::string_view bytes;
};

// The files of server/teacher/, as bytes made at build time (embed_files.cmake).
#include "teacher_pages.inc"

}  // namespace

std::optional<EmbeddedFile> teacher_page(std::string_view path) {
  if (path.empty()) path = "index.html";
  for (const PageFile& file : teacher_page_files)
    if (file.name == path) return EmbeddedFile{media_type(file.name), file.bytes};
  return std::nullopt;
}

}  // namespace school_server
