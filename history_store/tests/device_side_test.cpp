// The device's side without a school server: the token file it keeps, and a server that
// refuses connections or takes them and never answers: the lesson waits once at most, and
// every line stays in the class folder for a later send.

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

#include "device_token.h"
#include "drillkit/answer_history.h"
#include "drillkit_testing/environment_setting.h"
#include "drillkit_testing/files.h"
#include "drillkit_testing/scratch_folder.h"
#include "history_store/school_server.h"
#include "school_server_limits.h"

namespace {

namespace fs = std::filesystem;
using drillkit_testing::mode_of;

TEST(DeviceToken, KeptForItsServerAndClassReadableByTheUserOnly) {
  drillkit_testing::ScratchFolder scratch;
  // Must be set before device_token_file() is called: the path is then resolved inside the scratch
  // folder and the user's real token stays untouched.
  const drillkit_testing::EnvironmentSetting state{"XDG_STATE_HOME", scratch.path().string()};
  const fs::path file = history_store::device_token_file();
  EXPECT_EQ(file, scratch / "drilltutors" / "school-device.json");
  const std::string server = "https://tutors.school.example/";
  ASSERT_EQ(history_store::write_device_token(file, server, "K7Q4MZP", "secret-1"), "");
  EXPECT_EQ(mode_of(file), 0600u);
  EXPECT_EQ(mode_of(file.parent_path()), 0700u);
  // Server and class code must both match. The two failing cases change one of them each, so a
  // check that compared only the other would be noticed.
  const struct {
    const char* name;
    std::string server, class_code;
    std::optional<std::string> token;
  } cases[] = {
      {"its server and class", server, "K7Q4MZP", "secret-1"},
      {"another class", server, "ABC2345", std::nullopt},
      {"another server", "https://other.example/", "K7Q4MZP", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(history_store::read_device_token(file, c.server, c.class_code), c.token);
  }
  // Joining another class replaces the token whole.
  ASSERT_EQ(history_store::write_device_token(file, server, "ABC2345", "secret-2"), "");
  EXPECT_EQ(history_store::read_device_token(file, server, "ABC2345"), "secret-2");
  EXPECT_EQ(history_store::read_device_token(file, server, "K7Q4MZP"), std::nullopt);
  EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
      << "no temporary file is left behind";
}

TEST(DeviceToken, ALinkInTheTokensPlaceIsNotFollowed) {
  drillkit_testing::ScratchFolder scratch;
  const fs::path planted = scratch / "planted.json";
  // The planted file names the very server and class asked for below, so a read that followed the
  // link would return "planted" instead of nothing.
  drillkit_testing::write_file(
      planted, R"({"server":"https://s/","class_code":"K7Q4MZP","device_token":"planted"})");
  fs::create_directories(scratch / "drilltutors");
  const fs::path file = scratch / "drilltutors" / "school-device.json";
  fs::create_symlink(planted, file);
  EXPECT_EQ(history_store::read_device_token(file, "https://s/", "K7Q4MZP"), std::nullopt);
}

// A loopback port that takes connections into its queue and never answers them, or (closed)
// one that refuses them.
class LoopbackPort {
 public:
  explicit LoopbackPort(bool listening) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, which lets the kernel pick a free one at bind; getsockname then reads back
    // which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // With listen the kernel completes connections by itself, up to the queue's length, though
    // nothing calls accept: a client connects and then waits for a reply. Without it the socket is
    // closed, so a connect to that port is refused, and the -1 keeps the destructor from closing
    // the descriptor again.
    if (listening)
      ::listen(fd_, 16);
    else
      ::close(std::exchange(fd_, -1));
  }
  ~LoopbackPort() {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Sends stderr to a file while it lives.
class StderrCapture {
 public:
  // The flush sends text already buffered to the old target before descriptor 2 is switched; the
  // duplicate keeps that target open for the destructor to restore.
  explicit StderrCapture(const fs::path& file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  // Flushed before the switch back, so that the last buffered text still lands in the file.
  ~StderrCapture() {
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  // A copy would restore and close the same saved descriptor a second time.
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

 private:
  int saved_ = -1;
};

// Each of the five flushes triggers a send through after_write. The waits are added up and held to
// one request's limit plus a second: 5 + 1 = 6 seconds for the silent server, where five separate
// timeouts would take 25.
TEST(ServerThatDoesNotAnswer, TheLessonWaitsOnceAtMostAndKeepsEveryLine) {
  const struct {
    const char* name;
    bool listening;
    std::chrono::seconds at_most;
  } cases[] = {
      {"connections refused", false, std::chrono::seconds(1)},
      {"connections taken, never answered", true,
       std::chrono::seconds(history_store::request_timeout_s + 1)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    drillkit_testing::ScratchFolder scratch;
    const drillkit_testing::EnvironmentSetting state{"XDG_STATE_HOME", scratch.path().string()};
    const LoopbackPort port{c.listening};
    const fs::path history_file = scratch / "HISTORY.JSONL";
    std::chrono::steady_clock::duration waited{};
    {
      // Declared first in the block and so destroyed last: whatever the objects below print while
      // they go away is still captured, and the file is complete when it is read after the block.
      const StderrCapture capture{scratch / "stderr"};
      history_store::ClassDevice device{{port.url(), "K7Q-4MZP", ""}};
      history_store::HistorySender sender{device, history_file};
      // A fixed day and offset keep the entries independent of the clock and time zone of the
      // machine.
      drillkit::AnswerHistory history{history_file, [] {
                                        return drillkit::LocalDay{"2026-03-02", "+00:00"};
                                      }};
      // The callback holds a reference to sender, which is declared before history and therefore
      // outlives it.
      history.after_write = [&] { sender.send_pending(); };
      for (int i = 0; i < 5; ++i) {
        drillkit::HistoryEntry entry;
        entry.tutor = "timesign";
        entry.problem = std::to_string(i) + " X 2 =";
        history.add(entry, 36000 + i);
        // Only the flush is timed, since that is where a pupil would wait; making the entry does
        // not count.
        const auto start = std::chrono::steady_clock::now();
        history.flush();
        waited += std::chrono::steady_clock::now() - start;
      }
      EXPECT_TRUE(device.given_up());
    }
    EXPECT_LT(waited, c.at_most);
    const auto said = drillkit_testing::text_lines(drillkit_testing::read_file(scratch / "stderr"));
    // Five sends were attempted but one message is allowed: the sender speaks at the first failure
    // and stays quiet afterwards.
    ASSERT_EQ(said.size(), 1u) << "one line for the run";
    EXPECT_TRUE(said[0].starts_with("school server: ")) << said[0];
    EXPECT_NE(said[0].find("stay in the class folder"), std::string::npos) << said[0];
    std::string error;
    // The entries themselves are dropped by the empty callback; only the count in the result
    // matters here.
    EXPECT_EQ(drillkit::read_history_file(
                  history_file, [](drillkit::HistoryEntry&&) {}, error)
                  ->entries,
              5);
    EXPECT_FALSE(fs::exists(scratch / "HISTORY.SENT")) << "nothing was marked as sent";
    EXPECT_FALSE(fs::exists(history_store::device_token_file())) << "no device was joined";
  }
}

}  // namespace
