#include "drillkit/speech_service.h"

#include <dlfcn.h>
#include <libspeechd.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace drillkit {

namespace {

constexpr const char* library_soname = "libspeechd.so.2";

struct SpeechCalls {
  decltype(&spd_open2) open;
  decltype(&spd_say) say;
  decltype(&spd_cancel) cancel;
  decltype(&spd_close) close;
};

template <typename Call>
bool find(void* library, const char* name, Call& call) {
  call = reinterpret_cast<Call>(dlsym(library, name));
  return call != nullptr;
}

// The calls, or nothing with `error` set. The library stays loaded: the connection lives in it.
std::optional<SpeechCalls> load_calls(std::string& error) {
  void* library = dlopen(library_soname, RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) {
    error = std::string("cannot load ") + dlerror();
    return std::nullopt;
  }
  SpeechCalls calls{};
  if (find(library, "spd_open2", calls.open) && find(library, "spd_say", calls.say) &&
      find(library, "spd_cancel", calls.cancel) && find(library, "spd_close", calls.close))
    return calls;
  error = std::string(library_soname) + " lacks a call this program uses";
  return std::nullopt;
}

}  // namespace

// Shared by the service and its thread, so that the thread may outlive a service whose
// program is ending while the speech service still holds a call up.
struct SpeechService::Worker {
  enum class Kind { say, cancel };
  struct Request {
    Kind kind;
    std::string text;
  };

  explicit Worker(Autospawn spawn) : autospawn(spawn) {}

  void run() {
    std::unique_lock lock(mutex);
    for (;;) {
      wake.wait(lock, [this] { return stopping || !requests.empty(); });
      if (stopping) break;
      Request request = std::move(requests.front());
      requests.pop_front();
      lock.unlock();
      serve(request);
      lock.lock();
    }
    lock.unlock();
    if (connection) calls->close(connection);
  }

  // Connects on the first request, so that starting the service costs the lesson nothing.
  void serve(const Request& request) {
    if (!connected()) return;
    if (request.kind == Kind::say)
      calls->say(connection, SPD_MESSAGE, request.text.c_str());
    else
      calls->cancel(connection);
  }

  bool connected() {
    if (connection) return true;
    if (given_up) return false;
    given_up = true;  // one try, one line on stderr
    std::string error;
    calls = load_calls(error);
    if (calls) {
      char* refusal = nullptr;
      connection = calls->open("drilltutors", "read-aloud", nullptr, SPD_MODE_SINGLE, nullptr,
                               autospawn == Autospawn::yes ? 1 : 0, &refusal);
      if (!connection) error = refusal ? refusal : "speech-dispatcher did not answer";
      std::free(refusal);
    }
    if (!connection) std::fprintf(stderr, "read-aloud: no speech: %s\n", error.c_str());
    return connection != nullptr;
  }

  const Autospawn autospawn;
  std::mutex mutex;
  std::condition_variable wake;
  std::deque<Request> requests;
  bool stopping = false;
  // Used by the thread alone.
  std::optional<SpeechCalls> calls;
  SPDConnection* connection = nullptr;
  bool given_up = false;
};

SpeechService::SpeechService(Autospawn autospawn) : worker_(std::make_shared<Worker>(autospawn)) {
  std::thread([worker = worker_] { worker->run(); }).detach();
}

SpeechService::~SpeechService() {
  {
    const std::lock_guard lock(worker_->mutex);
    worker_->stopping = true;
  }
  worker_->wake.notify_one();
}

void SpeechService::say(std::string_view text) {
  {
    const std::lock_guard lock(worker_->mutex);
    worker_->requests.push_back({Worker::Kind::say, std::string(text)});
  }
  worker_->wake.notify_one();
}

void SpeechService::cancel() {
  {
    const std::lock_guard lock(worker_->mutex);
    // What has not gone to the service yet need not go at all.
    worker_->requests.clear();
    worker_->requests.push_back({Worker::Kind::cancel, {}});
  }
  worker_->wake.notify_one();
}

}  // namespace drillkit
