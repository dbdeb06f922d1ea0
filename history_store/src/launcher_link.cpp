// The launcher's link to the school server: the device's own calls where a setting names the
// server, else the page's (in the browser).

#include "page_link.h"

namespace history_store {
namespace {

// This device calling the server itself: its history's unsent lines go first, so that the
// class record it then reads holds every result of this device.
class DeviceLink final : public LauncherLink {
 public:
  DeviceLink(drillkit::SchoolServerSetting setting, std::filesystem::path history_file)
      : device_(std::move(setting)), sender_(device_, std::move(history_file)) {}

  std::optional<ApiReply> roster() override { return device_.get("roster"); }

  std::optional<ApiReply> progress(const std::string& request) override {
    if (!sender_.send_pending()) return std::nullopt;
    return device_.post("progress", request);
  }

  void give_up(const std::string& why) override { device_.give_up(why); }

 private:
  ClassDevice device_;
  HistorySender sender_;
};

}  // namespace

std::unique_ptr<LauncherLink> launcher_link(const drillkit::SchoolServerSetting& setting,
                                            const std::filesystem::path& history_file) {
  if (sends_to_server(setting)) return std::make_unique<DeviceLink>(setting, history_file);
  return page_launcher_link();
}

}  // namespace history_store
