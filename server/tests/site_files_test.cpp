// Which file, copy and cache rule a request for the site gets.

#include "site_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "drillkit_testing/scratch_folder.h"

namespace school_server {
namespace {

// Builds a small site on disk and asks site_file for one path and one Accept-Encoding per row.
// Each file holds its own name as its content, so the size alone tells which copy was picked:
// drill.0123456789abcdef.wasm.gz is 30 bytes, the plain file 27.
TEST(SiteFiles, CompressedCopiesCacheRulesAndMediaTypes) {
  drillkit_testing::ScratchFolder site;
  // The folder has to be there before the loop, because an ofstream makes no folders and would
  // fail without a word.
  std::filesystem::create_directory(site / "teacher");
  for (const char* name :
       {"index.html", "drill.0123456789abcdef.wasm", "drill.0123456789abcdef.wasm.br",
        "drill.0123456789abcdef.wasm.gz", "page.js", "page.js.gz", ".hidden", "teacher/index.html"})
    std::ofstream(site / name) << name;
  // Unlike teacher, this folder has no index.html, so /folder gets no file where /teacher gets its
  // index page.
  std::filesystem::create_directory(site / "folder");
  struct Case {
    const char* path;
    const char* accept_encoding;
    const char* file;  // nullptr: none
    const char* encoding;
    const char* type;
    std::string_view cache;
  };
  // Brotli is preferred to gzip whatever their order in the header, q=0 rules a coding out, and
  // page.js has no .br copy, so a client that takes only br gets it plain. The media type stays
  // that of the plain file. A path with a parent step is refused even where it would end inside
  // the site, as /folder/../index.html does.
  const std::vector<Case> cases = {
      {"/", "", "index.html", "", "text/html; charset=utf-8", checked_cache},
      {"/index.html", "gzip, br", "index.html", "", "text/html; charset=utf-8", checked_cache},
      {"/drill.0123456789abcdef.wasm", "gzip, deflate, br", "drill.0123456789abcdef.wasm.br", "br",
       "application/wasm", immutable_cache},
      {"/drill.0123456789abcdef.wasm", "gzip", "drill.0123456789abcdef.wasm.gz", "gzip",
       "application/wasm", immutable_cache},
      {"/drill.0123456789abcdef.wasm", "br;q=0, gzip;q=0.5", "drill.0123456789abcdef.wasm.gz",
       "gzip", "application/wasm", immutable_cache},
      {"/drill.0123456789abcdef.wasm", "identity", "drill.0123456789abcdef.wasm", "",
       "application/wasm", immutable_cache},
      {"/page.js", "br", "page.js", "", "text/javascript; charset=utf-8", checked_cache},
      {"/teacher", "", "teacher/index.html", "", "text/html; charset=utf-8", checked_cache},
      {"/missing.js", "", nullptr, "", "", ""},
      {"/.hidden", "", nullptr, "", "", ""},
      {"/../etc/passwd", "", nullptr, "", "", ""},
      {"/folder/../index.html", "", nullptr, "", "", ""},
      {"/%2e%2e/index.html", "", nullptr, "", "", ""},
      {"/folder", "", nullptr, "", "", ""},
      {"index.html", "", nullptr, "", "", ""},
  };
  for (const Case& test_case : cases) {
    SCOPED_TRACE(std::string(test_case.path) + " with " + test_case.accept_encoding);
    const auto file = site_file(site.path(), test_case.path, test_case.accept_encoding);
    // A row without a file has nothing more to compare, and reading the fields of an empty result
    // would be undefined.
    if (!test_case.file) {
      EXPECT_FALSE(file);
      continue;
    }
    ASSERT_TRUE(file);
    EXPECT_EQ(file->file, site / test_case.file);
    EXPECT_EQ(file->content_encoding, test_case.encoding);
    EXPECT_EQ(file->content_type, test_case.type);
    EXPECT_EQ(file->cache_control, test_case.cache);
    EXPECT_EQ(file->size, std::string(test_case.file).size());
  }
  // Each copy has its own tag, so that a cache never mixes them.
  EXPECT_NE(site_file(site.path(), "/page.js", "gzip")->etag,
            site_file(site.path(), "/page.js", "")->etag);
}

// A hashed name is a stem that is not empty, a dot, exactly 16 lower-case hex digits and an
// extension. The refused names each break one part: capitals, 15 digits, an empty stem, no stem,
// no hash. In the test above the name of this form gets immutable_cache and the others
// checked_cache.
TEST(SiteFiles, HashedNames) {
  EXPECT_TRUE(is_hashed_name("drill.0123456789abcdef.wasm"));
  EXPECT_FALSE(is_hashed_name("drill.0123456789ABCDEF.wasm"));
  EXPECT_FALSE(is_hashed_name("drill.0123456789abcde.wasm"));
  EXPECT_FALSE(is_hashed_name(".0123456789abcdef.wasm"));
  EXPECT_FALSE(is_hashed_name("0123456789abcdef.wasm"));
  EXPECT_FALSE(is_hashed_name("drill.wasm"));
}

}  // namespace
}  // namespace school_server
