// The server's settings as the settings file and the command line give them: an option wins
// over the file, a wrong value is named, and plain HTTP is for this machine unless the
// administrator allows it.

#include "server_settings.h"

#include <gtest/gtest.h>

namespace school_server {
namespace {

// Each row is one call of read_server_settings with a file text or none, the options and the same
// defaults. A reading ends in one of two ways: it holds settings, whose address and port are
// compared, or it holds none and its error must contain the row's fragment. Only the listen
// address, the certificate pair, allow_plain_http and two limits vary here.
TEST(ServerSettings, TheOptionWinsOverTheFileAndAWrongValueIsNamed) {
  struct Case {
    const char* name;
    std::optional<std::string> file;
    SettingOptions options;
    const char* error;  // a part of the message; empty: taken
    std::string address = "127.0.0.1";
    unsigned short port = 8080;
  };
  // Sets the listen option and nothing else, so a refused row fails for its address and not for
  // some other option.
  const auto listen = [](std::string value) {
    SettingOptions options;
    options.listen = std::move(value);
    return options;
  };
  SettingOptions plain_http_allowed = listen("0.0.0.0:8080");
  plain_http_allowed.allow_plain_http = true;
  SettingOptions with_certificate = listen("0.0.0.0:443");
  with_certificate.certificate = "server.crt";
  with_certificate.private_key = "server.key";
  // Only half of the pair is given. The expected message asks for the private key, so a lone
  // certificate must not be treated as plain HTTP and refused for its address.
  SettingOptions key_missing = listen("0.0.0.0:443");
  key_missing.certificate = "server.crt";
  const std::vector<Case> cases = {
      {"no file: the defaults", std::nullopt, {}, ""},
      {"the file's address", "listen = 127.0.0.1:9000\n", {}, "", "127.0.0.1", 9000},
      {"the option over the file's", "listen = 127.0.0.1:9000\n", listen("[::1]:9100"), "", "::1",
       9100},
      {"a port the system picks", std::nullopt, listen("127.0.0.1:0"), "", "127.0.0.1", 0},
      {"a host name is no address", std::nullopt, listen("tutors.school.example:443"),
       "not ADDRESS:PORT"},
      {"a port beyond 65535", std::nullopt, listen("127.0.0.1:70000"), "not ADDRESS:PORT"},
      {"no port", std::nullopt, listen("127.0.0.1"), "not ADDRESS:PORT"},
      {"plain HTTP to the network", std::nullopt, listen("0.0.0.0:8080"), "loopback"},
      {"plain HTTP to an IPv6 network", std::nullopt, listen("[::]:8080"), "loopback"},
      {"plain HTTP to the network, allowed by the option", std::nullopt, plain_http_allowed, "",
       "0.0.0.0", 8080},
      {"plain HTTP to the network, allowed by the file",
       "listen = 10.1.2.3:8080\nallow_plain_http = yes\n",
       {},
       "",
       "10.1.2.3",
       8080},
      {"plain HTTP allowed by a word that is no yes",
       "listen = 10.1.2.3:8080\nallow_plain_http = sure\n",
       {},
       "allow_plain_http = sure: not yes or no"},
      {"HTTPS to the network", std::nullopt, with_certificate, "", "0.0.0.0", 443},
      {"a certificate without its key", std::nullopt, key_missing, "needs its private key"},
      {"a batch of no lines", "max_batch = 0\n", {}, "max_batch = 0: not a whole number from 1"},
      {"a timeout that is no number", "idle_timeout_s = 1m\n", {}, "idle_timeout_s = 1m"},
  };
  // No row names a store, so this is the only one the reader is given.
  ServerSettings defaults;
  defaults.store = "sqlite:/var/lib/drilltutors/school.db";
  for (const Case& test_case : cases) {
    const SettingsReading reading =
        read_server_settings(test_case.file, test_case.options, defaults);
    if (std::string(test_case.error).empty()) {
      // The next two checks dereference the settings, so an empty reading has to stop here. An
      // ASSERT leaves the whole test, and the rows after the failing one do not run.
      ASSERT_TRUE(reading.settings) << test_case.name << ": " << reading.error;
      // The address is compared without the brackets of its IPv6 form: [::1]:9100 must be split
      // into ::1 and 9100.
      EXPECT_EQ(reading.settings->http.address, test_case.address) << test_case.name;
      EXPECT_EQ(reading.settings->http.port, test_case.port) << test_case.name;
    } else {
      EXPECT_FALSE(reading.settings) << test_case.name;
      EXPECT_NE(reading.error.find(test_case.error), std::string::npos)
          << test_case.name << ": " << reading.error;
    }
  }
}

// The defaults passed are empty, so each value checked below comes from the file or from the
// option. The file also opens with a comment line, and its store value has further equals signs in
// it; both must be read without an error.
TEST(ServerSettings, TheFileSetsTheStoreTheSiteAndTheLimits) {
  const std::string file =
      "# the school's settings\n"
      "store = postgresql:host=/run/postgresql dbname=drilltutors\n"
      "site = /srv/tutors\n"
      "certificate = /etc/drilltutors/server.crt\n"
      "private_key = /etc/drilltutors/server.key\n"
      "max_body_bytes = 2097152\n"
      "max_batch = 100\n"
      "idle_timeout_s = 30\n";
  SettingOptions options;
  options.store = "sqlite:/tmp/school.db";
  const SettingsReading reading = read_server_settings(file, options, {});
  ASSERT_TRUE(reading.settings) << reading.error;
  const ServerSettings& settings = *reading.settings;
  EXPECT_EQ(settings.store, "sqlite:/tmp/school.db") << "the option wins";
  EXPECT_EQ(settings.http.site, std::filesystem::path("/srv/tutors"));
  // The certificate and the key together switch TLS on. The ASSERT guards the dereference on the
  // next line.
  ASSERT_TRUE(settings.http.tls);
  EXPECT_EQ(settings.http.tls->private_key, "/etc/drilltutors/server.key");
  // The body limit is the HTTP layer's, which refuses a body before reading it, and the API's.
  EXPECT_EQ(settings.http.body_bytes, 2097152u);
  EXPECT_EQ(settings.api.limits.body_bytes, 2097152u);
  EXPECT_EQ(settings.api.limits.batch_items, 100u);
  // The file gives a bare number of seconds. A value with a unit, such as 1m, is refused in the
  // test above.
  EXPECT_EQ(settings.http.idle_timeout, std::chrono::seconds(30));
}

}  // namespace
}  // namespace school_server
