// The launcher's link to the school server in the browser: the page that holds the program
// makes the calls (web/page/school_server.js), from the queue it sends this browser's answer
// lines from, and hands the launcher the answers; the program itself never calls the server
// here, so that no line goes twice.

#include <iostream>

#include "page_calls.h"
#include "page_link.h"

namespace history_store {
namespace {

class PageLink final : public LauncherLink {
 public:
  std::optional<ApiReply> roster() override { return answer(drillkit::page::school_roster); }

  std::optional<ApiReply> progress(const std::string& request) override {
    return answer([&request] { return drillkit::page::school_progress(request); });
  }

  void give_up(const std::string& why) override {
    if (given_up_) return;
    given_up_ = true;
    std::cerr << "school server: " << why << "; the launcher shows this browser's class file\n";
  }

 private:
  // An answer that did not come is the page's to say (in its console); the page also keeps a
  // server that is slow or away from holding the launcher more than once.
  template <class Ask>
  std::optional<ApiReply> answer(Ask ask) {
    if (given_up_) return std::nullopt;
    const auto answered = ask();
    if (!answered) return std::nullopt;
    return ApiReply{answered->status, answered->body};
  }

  bool given_up_ = false;
};

}  // namespace

std::unique_ptr<LauncherLink> page_launcher_link() {
  if (!drillkit::page::answers_for_school_server()) return nullptr;
  return std::make_unique<PageLink>();
}

}  // namespace history_store
