// Sending the class folder's history to the school server in batches, each until the server
// acknowledges every id in it.

#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "drillkit/answer_history.h"
#include "drillkit/json_text.h"
#include "history_store/school_server.h"
#include "school_server_limits.h"

namespace history_store {
namespace {

using Line = HistorySender::Line;

// Whether the answer acknowledges every line of the batch.
bool all_acknowledged(const ApiReply& reply, const std::vector<Line>& batch) {
  const auto answer = drillkit::parsed_json(reply.body);
  if (!answer.is_object() || !answer.contains("acknowledged") || !answer["acknowledged"].is_array())
    return false;
  std::set<std::string> acknowledged;
  for (const auto& id : answer["acknowledged"])
    if (id.is_string()) acknowledged.insert(id.get<std::string>());
  for (const Line& line : batch)
    if (!acknowledged.contains(line.id)) return false;
  return true;
}

// The index of the line a refusal names ("line 3: ..."), counted from 0.
std::optional<std::size_t> refused_line(const std::string& fault) {
  std::size_t index = 0, digits = 0;
  if (!fault.starts_with("line ")) return std::nullopt;
  for (std::size_t at = 5; at < fault.size() && fault[at] >= '0' && fault[at] <= '9';
       ++at, ++digits)
    index = index * 10 + static_cast<std::size_t>(fault[at] - '0');
  if (digits == 0 || digits > 6 || fault.size() <= 5 + digits || fault[5 + digits] != ':')
    return std::nullopt;
  return index;
}

}  // namespace

HistorySender::HistorySender(ClassDevice& device, std::filesystem::path history_file)
    : device_(device),
      history_file_(std::move(history_file)),
      sent_file_(history_file_.parent_path() / drillkit::sent_mark_file_name) {}

bool HistorySender::send_pending() {
  if (device_.given_up()) return false;
  // The history is read a part at a time; each part's mark is written once the server has
  // acknowledged all of it.
  for (std::uint64_t from = drillkit::read_sent_mark(sent_file_);;) {
    std::string error;
    const auto tail = drillkit::read_history_tail(history_file_, from, error);
    if (!tail) {
      device_.give_up(error);
      return false;
    }
    if (tail->lines.empty() || tail->end_offset == from) return true;
    if (!send_lines(tail->lines)) return false;
    // Were the mark lost, the lines would be sent again, which their ids make harmless.
    if (std::string fault = drillkit::write_sent_mark(sent_file_, tail->end_offset);
        !fault.empty()) {
      std::cerr << sent_file_.string() << ": " << fault << '\n';
      return false;
    }
    from = tail->end_offset;
  }
}

bool HistorySender::send_lines(const std::vector<std::string>& texts) {
  // A line the reader counts as damaged is not sent: the server would refuse its whole batch,
  // and every reader skips it anyway.
  std::vector<Line> lines;
  for (const std::string& text : texts)
    if (auto entry = drillkit::parse_history_line(text)) lines.push_back({text, entry->id});
  for (std::size_t next = 0; next < lines.size();) {
    std::vector<Line> batch;
    for (std::size_t size = 16; next < lines.size() && batch.size() < batch_lines; ++next) {
      size += lines[next].text.size() + 1;
      if (!batch.empty() && size > batch_bytes) break;
      batch.push_back(lines[next]);
    }
    if (!send_batch(batch)) return false;
  }
  return true;
}

bool HistorySender::send_batch(std::vector<Line> batch) {
  // A line the server refuses (the server names it) would hold back every later line of the
  // class folder for good: it is left out, said once, and kept in the class folder.
  while (!batch.empty()) {
    std::string body = "{\"lines\":[";
    for (const Line& line : batch) {
      if (body.back() != '[') body += ',';
      body += line.text;
    }
    body += "]}";
    const auto reply = device_.post("lines", body);
    if (!reply) return false;
    if (reply->status == 200 && all_acknowledged(*reply, batch)) return true;
    const std::optional<std::size_t> refused =
        reply->status == 400 ? refused_line(reply_fault(*reply)) : std::nullopt;
    if (!refused || *refused >= batch.size()) {
      device_.give_up("the server did not take the answer lines: " + reply_fault(*reply));
      return false;
    }
    std::cerr << history_file_.string() << ": the line with the id " << batch[*refused].id
              << " is kept here only: the school server refuses it (" << reply_fault(*reply)
              << ")\n";
    batch.erase(batch.begin() + static_cast<std::ptrdiff_t>(*refused));
  }
  return true;
}

}  // namespace history_store
