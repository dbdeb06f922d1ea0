/*
 * Finds the file of the web site that answers a request path, along with the headers that describe
 * it. site_file turns the path into one below the site folder, falls back to a folder's
 * index.html, and then prefers a compressed copy lying beside the file if the client takes it.
 * Nothing is read here but the files' size and time, from which the ETag is made.
 */
#include "site_files.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <boost/beast/http/rfc7230.hpp>
#include <utility>

namespace school_server {
namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 13> media_types = {{
    {".html", "text/html; charset=utf-8"},
    {".js", "text/javascript; charset=utf-8"},
    {".mjs", "text/javascript; charset=utf-8"},
    {".css", "text/css; charset=utf-8"},
    {".wasm", "application/wasm"},
    {".json", "application/json"},
    {".webmanifest", "application/manifest+json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".ico", "image/x-icon"},
    {".txt", "text/plain; charset=utf-8"},
    {".xml", "application/xml"},
    {".map", "application/json"},
}};

struct FileFacts {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
};

// A folder gives nullopt just as a missing file does, which leads site_file to try its index.html.
std::optional<FileFacts> regular_file(const std::filesystem::path& file) {
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  return FileFacts{
      static_cast<std::uint64_t>(info.st_size),
      static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

// The path's parts below the site folder; nullopt for one that would leave it or that names a
// hidden file (a dot file, or "." and "..").
std::optional<std::filesystem::path> relative_path(std::string_view path) {
  // Percent signs are refused rather than decoded, so the tests below see the same characters the
  // file system will.
  if (!path.starts_with('/') || path.find('\0') != std::string_view::npos ||
      path.find('\\') != std::string_view::npos || path.find('%') != std::string_view::npos)
    return std::nullopt;
  std::filesystem::path relative;
  std::size_t start = 1;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part = path.substr(start, end - start);
    if (part.starts_with('.')) return std::nullopt;
    // Empty parts are skipped, so "/a//b" gives a/b.
    if (!part.empty()) relative /= std::string(part);
    start = end + 1;
  }
  // "/" becomes index.html and "/teacher/" becomes teacher/index.html.
  if (path.ends_with('/') || relative.empty()) relative /= "index.html";
  return relative;
}

}  // namespace

std::string_view media_type(std::string_view file_name) {
  for (const auto& [ending, type] : media_types)
    if (file_name.ends_with(ending)) return type;
  return "application/octet-stream";
}

bool is_hashed_name(std::string_view file_name) {
  const std::size_t last_dot = file_name.rfind('.');
  // At least 18 characters have to precede the last dot: a name of one or more, a dot and 16 hash
  // digits. This also keeps the unsigned subtractions below from wrapping. In
  // "app.0123456789abcdef.js" the last dot is at 20, the hash starts at 4 and its dot is at 3.
  if (last_dot == std::string_view::npos || last_dot < 18) return false;
  const std::string_view hash = file_name.substr(last_dot - 16, 16);
  return file_name[last_dot - 17] == '.' && last_dot - 17 > 0 &&
         std::all_of(hash.begin(), hash.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool accepts_encoding(std::string_view accept_encoding, std::string_view coding) {
  namespace http = boost::beast::http;
  // The first entry for the coding decides, and a coding not listed is not accepted. A q of "0" or
  // "0.000" has only zeros and dots and refuses it; "0.5" does not.
  for (const auto& [token, parameters] : http::ext_list(accept_encoding)) {
    if (token != coding) continue;
    for (const auto& [name, value] : parameters)
      if (name == "q" && value.find_first_not_of("0.") == boost::beast::string_view::npos)
        return false;  // q=0: not wanted
    return true;
  }
  return false;
}

std::optional<SiteFile> site_file(const std::filesystem::path& site, std::string_view path,
                                  std::string_view accept_encoding) {
  auto relative = relative_path(path);
  if (!relative) return std::nullopt;
  std::filesystem::path file = site / *relative;
  auto facts = regular_file(file);
  if (!facts && !path.ends_with('/')) {
    // A folder's own page, as "/teacher" for "/teacher/".
    file /= "index.html";
    facts = regular_file(file);
  }
  if (!facts) return std::nullopt;
  // Taken before a compressed copy is chosen, so that app.js.br keeps the media type and cache
  // rule of app.js.
  const std::string name = file.filename().string();
  SiteFile chosen{file, std::string(media_type(name)),
                  "",   std::string(is_hashed_name(name) ? immutable_cache : checked_cache),
                  "",   facts->size};
  // The order here is the preference: br wins over gzip when both are accepted and present,
  // whatever their q values.
  for (const auto& [coding, ending] : {std::pair{"br", ".br"}, std::pair{"gzip", ".gz"}}) {
    if (!accepts_encoding(accept_encoding, coding)) continue;
    const std::filesystem::path copy = file.string() + ending;
    if (const auto copy_facts = regular_file(copy)) {
      chosen.file = copy;
      chosen.content_encoding = coding;
      facts = copy_facts;
      chosen.size = copy_facts->size;
      break;
    }
  }
  // Uses the size and time of the file actually sent, plus the coding, so the plain and compressed
  // forms of a page have different tags.
  chosen.etag = "\"" + std::to_string(facts->size) + "-" + std::to_string(facts->modified_ns) +
                (chosen.content_encoding.empty() ? "" : "-" + chosen.content_encoding) + "\"";
  return chosen;
}

}  // namespace school_server
