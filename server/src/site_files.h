#pragma once
// The site's files as the server sends them: the best compressed copy the browser takes
// (F.br, F.gz beside F), a cache rule by the name (hashed names never change, everything else
// is checked again at each visit), the media type by the ending.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace school_server {

struct SiteFile {
  std::filesystem::path file;    // what to send: F, F.br or F.gz
  std::string content_type;      // of F
  std::string content_encoding;  // "br", "gzip" or empty
  std::string cache_control;
  std::string etag;
  std::uint64_t size = 0;
};

// The file for a request path ("/", "/drill.wasm", "/teacher/"), or nullopt when the site has
// none: a path that leaves the folder, names a hidden file or is no regular file is none.
std::optional<SiteFile> site_file(const std::filesystem::path& site, std::string_view path,
                                  std::string_view accept_encoding);

// The media type of a file by its name's ending.
std::string_view media_type(std::string_view file_name);
// Whether the name has the form <stem>.<16 hexadecimal digits>.<ending>.
bool is_hashed_name(std::string_view file_name);
// The compressed copies the Accept-Encoding header takes, best first among br and gzip.
bool accepts_encoding(std::string_view accept_encoding, std::string_view coding);

inline constexpr std::string_view immutable_cache = "public, max-age=31536000, immutable";
inline constexpr std::string_view checked_cache = "no-cache";

}  // namespace school_server
