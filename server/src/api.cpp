/*
 * Turns a request held as plain values into an answer. Api::handle wraps Api::route, which picks a
 * path by name. Joins and logins hand out tokens after a throttle check, device paths need a
 * bearer token, and teacher paths need a session cookie, with a CSRF token for changes. Paths
 * under classes/{id} go on to class_request once the class is known to be the teacher's. Failures
 * found while checking return as error responses, while store failures travel as exceptions up to
 * handle. The store gets hashes of device and session tokens, so the plain token exists just in
 * the reply that issues it.
 */
#include "api.h"

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "class_views.h"
#include "drillkit/answer_history.h"
#include "drillkit/json_text.h"
#include "drillkit/student_data.h"
#include "drillkit/utf8_text.h"
#include "secrets.h"

namespace school_server {
namespace {

using nlohmann::json;

ApiResponse json_response(int status, const json& body) {
  // Texts that came in as UTF-8 go out as UTF-8; a stored name that is not would be replaced.
  return {status, "application/json", drillkit::json_text_mending_utf8(body), {}};
}

ApiResponse error_response(int status, const std::string& message) {
  // The doubled braces matter: nlohmann reads a list of pairs that start with a string as an
  // object, so this gives {"error": "..."} and not an array.
  return json_response(status, {{"error", message}});
}

ApiResponse text_response(std::string content_type, std::string body) {
  return {200, std::move(content_type), std::move(body), {}};
}

// An empty result stands for "no token", and callers test for it before asking the store. "Bearer
// abc" gives "abc"; the bare scheme with nothing after it gives "", as does another scheme or
// another spelling such as "bearer".
std::string bearer_token(const std::string& authorization) {
  constexpr std::string_view scheme = "Bearer ";
  if (authorization.size() <= scheme.size() || !authorization.starts_with(scheme)) return "";
  return authorization.substr(scheme.size());
}

json class_json(const ClassInfo& info) {
  return {{"id", info.id}, {"name", info.name}};
}

json roster_json(const ClassInfo& info, const Roster& roster) {
  // Started as an array so that a class without students answers [] and not null, which is what a
  // default json value would print.
  json students = json::array();
  for (const RosterEntry& entry : roster.students) {
    json student = {{"last_name", entry.last_name},
                    {"first_name", entry.first_name},
                    {"record_last_name", entry.record.last_name},
                    {"record_first_name", entry.record.first_name}};
    // The key is left out, not set to null, for a student without a PIN, so a reader has to test
    // whether it is there.
    if (entry.pin_hash) student["pin_hash"] = *entry.pin_hash;
    students.push_back(std::move(student));
  }
  return {{"class", class_json(info)}, {"pins", roster.pins}, {"students", std::move(students)}};
}

// Works for any list whose items have an id. Callers use it after the store call has returned: if
// that call throws, no id is acknowledged and the device does not take the items as kept.
template <class Items>
json acknowledged(const Items& items) {
  json ids = json::array();
  for (const auto& item : items) ids.push_back(item.id);
  return {{"acknowledged", std::move(ids)}};
}

// The whole text must be digits of a non-negative 64-bit number. "12" gives 12, while "", "12a",
// "-1" and a number too large for the type give nullopt: from_chars reports an error for the empty
// and the overflowing text, and the end pointer exposes trailing characters.
std::optional<std::int64_t> whole_number(std::string_view text) {
  std::int64_t number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end != text.data() + text.size() || number < 0) return std::nullopt;
  return number;
}

// A name that is absent and one given without a value both come back as "", so callers cannot tell
// them apart and treat both as not given.
std::string query_value(const ApiRequest& request, const std::string& name) {
  const auto found = request.query.find(name);
  return found == request.query.end() ? "" : found->second;
}

// The student a teacher's request names in its query, as the class file keeps them.
std::optional<StudentName> queried_student(const ApiRequest& request, std::string& error) {
  // Both names are checked before they are converted, and the first fault found ends the search.
  // On nullopt the error text is set for the caller to send as a 400.
  const std::string last = query_value(request, "last_name");
  const std::string first = query_value(request, "first_name");
  for (const std::string* name : {&last, &first})
    if (const std::string_view fault = drillkit::name_fault(*name); !fault.empty()) {
      error = "a name " + std::string(fault);
      return std::nullopt;
    }
  // One empty name is accepted, since a student may be kept under a single name; two empty ones
  // would select nobody in particular.
  if (last.empty() && first.empty()) {
    error = "last_name and first_name name no student";
    return std::nullopt;
  }
  return record_names(last, first);
}

// The file name goes between the quotes as it is, without escaping, so it must contain no quote or
// line break. The callers here pass fixed names.
ApiResponse attachment(std::string content_type, std::string body, const std::string& file_name) {
  ApiResponse response = text_response(std::move(content_type), std::move(body));
  response.headers.emplace_back("Content-Disposition",
                                "attachment; filename=\"" + file_name + "\"");
  return response;
}

}  // namespace

std::string Api::student_export(const ClassInfo& info, const StudentName& student) {
  // The same form as `students --export-student` writes of a class folder.
  drillkit::ClassList list;
  // The roster goes in whole, with the names of the class's other students; the records and
  // history below are narrowed to the one student before they are passed on.
  const Roster roster = store_.roster(info.id);
  list.pins = roster.pins;
  for (const RosterEntry& entry : roster.students)
    list.students.push_back({entry.first_name, entry.last_name, entry.record.first_name,
                             entry.record.last_name, entry.pin_hash.value_or("")});
  // Compares names in the store's form, which is why callers pass a StudentName made by
  // record_names and not the raw query text. The record is numbered 1 whatever its place in the
  // class.
  std::vector<drillkit::StudentEntry> records;
  for (const StudentRecord& kept : store_.class_record(info.id))
    if (kept.student == student)
      records.push_back(drillkit::listed_student(1, student_record_text(kept)));
  // Starts from 0 to take the student's history from its beginning. A line that cannot be parsed
  // is left out of the export without an error.
  std::vector<drillkit::HistoryEntry> history;
  for (const std::string& line : store_.history(info.id, 0, student))
    if (auto entry = drillkit::parse_history_line(line)) history.push_back(std::move(*entry));
  return drillkit::student_data_text(
      info.name,
      {drillkit::utf8_to_cp437(student.last_name), drillkit::utf8_to_cp437(student.first_name)},
      list, records, history);
}

Api::Api(Store& store, ApiSettings settings, std::function<std::int64_t()> now_ms)
    : store_(store), settings_(std::move(settings)), now_ms_(std::move(now_ms)) {}

// The last stop for exceptions from the routes below. The detail goes to stderr and the client
// gets a general sentence. An unreachable store is told apart from other failures because trying
// again can help: it answers 503 with Retry-After, the others 500.
ApiResponse Api::handle(const ApiRequest& request) {
  try {
    return route(request);
  } catch (const StoreError& error) {
    if (error.kind() == StoreError::Kind::unavailable) {
      std::cerr << "store unavailable: " << error.what() << '\n';
      ApiResponse response = error_response(503, "the store cannot be reached; try again later");
      response.headers.emplace_back("Retry-After", std::to_string(settings_.retry_after_s));
      return response;
    }
    std::cerr << "store failed: " << error.what() << '\n';
    return error_response(500, "the store failed to do this");
  } catch (const std::exception& error) {
    std::cerr << "request failed: " << error.what() << '\n';
    return error_response(500, "the server failed to do this");
  }
}

ApiResponse Api::route(const ApiRequest& request) {
  if (!request.path.starts_with(api_prefix)) return error_response(404, "no such API");
  // A body is JSON, said so: a page of another site cannot send that without the browser
  // asking first, so no form elsewhere can log a teacher in or join a device.
  if (!request.body.empty() && !request.content_type.starts_with("application/json"))
    return error_response(415, "the body must be application/json");
  // A view into request.path, not a copy, so it is valid as long as the request is.
  // "/api/v1/classes/12/roster" leaves "classes/12/roster".
  const std::string_view what = std::string_view(request.path).substr(api_prefix.size());
  const auto only = [&](std::string_view method) { return request.method == method; };
  if (what == "join") return only("POST") ? join(request) : error_response(405, "POST only");
  if (what == "login") return only("POST") ? login(request) : error_response(405, "POST only");
  // These two groups check the method themselves, after the caller is identified, so a request
  // without valid credentials gets 401 or 403 before it could get 405.
  if (what == "lines" || what == "records" || what == "progress" || what == "roster")
    return device_request(request, what);
  if (what == "logout" || what == "session" || what == "classes" || what.starts_with("classes/"))
    return teacher_request(request, what);
  return error_response(404, "no such API");
}

std::string Api::join_link(const ApiRequest& request, const std::string& code) const {
  std::string base = settings_.public_url;
  if (base.empty())
    base = std::string(request.secure ? "https://" : "http://") + request.host + "/";
  if (base.back() != '/') base += '/';
  return base + "?join=" + shown_class_code(code);
}

std::string Api::cookie_attributes(const ApiRequest& request, std::int64_t max_age_s) const {
  // Behind a reverse proxy that does TLS the request comes in plain, but the teacher's browser
  // reaches the server over HTTPS, as its public address says: the cookie is then Secure too,
  // so that the browser never sends it over plain HTTP.
  const bool over_https = request.secure || settings_.public_url.starts_with("https://");
  // Starts with a semicolon because callers append it directly to the cookie's value. A max_age_s
  // of 0 makes the browser drop the cookie, which is how logout uses it.
  return "; Path=/; HttpOnly; SameSite=Strict; Max-Age=" + std::to_string(max_age_s) +
         (over_https ? "; Secure" : "");
}

// The result is the longest wait among the keys, so a login is held back if either its account or
// its address has used up its tries. The clock is read once, so that all keys are measured against
// the same moment.
std::int64_t Api::throttle_wait_s(const std::vector<std::string>& keys) {
  const std::int64_t now = now_ms_();
  std::int64_t wait_ms = 0;
  for (const std::string& key : keys) {
    const auto times = store_.failed_tries(key, now - settings_.try_window_ms);
    // Below the limit the key adds no wait. This test also keeps the index below from running
    // under zero.
    if (static_cast<int>(times.size()) < settings_.failed_tries) continue;
    // The window ends a minute after the try that made the count.
    const std::int64_t until =
        times[times.size() - static_cast<std::size_t>(settings_.failed_tries)] +
        settings_.try_window_ms;
    // Relies on the times being in ascending order. With a limit of 5 and a window of 60 s, tries
    // at 0, 10, 20, 30 and 40 s give until = 60 s, when the first one leaves the window; at 45 s
    // the wait is 15 s.
    wait_ms = std::max(wait_ms, until - now);
  }
  // Rounds up to whole seconds, as Retry-After needs: 14 001 ms becomes 15 s. Rounding down would
  // invite a try that is still too early.
  return wait_ms <= 0 ? 0 : (wait_ms + 999) / 1000;
}

namespace {

// Carries the same wait that throttle_wait_s worked out, so a client that obeys the header returns
// when the window has room again.
ApiResponse too_many_tries(std::int64_t wait_s) {
  ApiResponse response = error_response(429, "too many failed tries; wait a minute");
  response.headers.emplace_back("Retry-After", std::to_string(wait_s));
  return response;
}

}  // namespace

ApiResponse Api::join(const ApiRequest& request) {
  // The prefix keeps failed joins apart from failed logins of the same address. Many pupils may
  // share one address, and their mistyped class codes must not lock the teacher out.
  const std::vector<std::string> keys = {"join-address:" + request.remote_address};
  if (const auto wait_s = throttle_wait_s(keys); wait_s > 0) return too_many_tries(wait_s);
  const auto checked = checked_join(request.body);
  if (!checked.value) return error_response(400, checked.error);
  // An empty code is not looked up but still ends in the 404 below and counts as a failed try. A
  // body that fails the check above returns 400 and is not counted.
  const auto info = checked.value->class_code.empty()
                        ? std::nullopt
                        : store_.class_by_code(checked.value->class_code);
  if (!info) {
    const std::int64_t now = now_ms_();
    store_.add_failed_try(keys, now, now - settings_.try_window_ms);
    return error_response(404, "no class has this code");
  }
  // The device must keep this token, as the store is given its hash and cannot return the token
  // itself. The device is bound to the class here, and later requests take the class from that
  // binding.
  const std::string token = new_token();
  store_.add_device(info->id, token_hash(token), checked.value->device_name, now_ms_());
  return json_response(201, {{"device_token", token}, {"class", class_json(*info)}});
}

ApiResponse Api::login(const ApiRequest& request) {
  // The body is checked before the throttle, unlike in join, because the account's key needs the
  // name from it.
  const auto checked = checked_login(request.body);
  if (!checked.value) return error_response(400, checked.error);
  const std::vector<std::string> keys = {"teacher:" + checked.value->name,
                                         "login-address:" + request.remote_address};
  if (const auto wait_s = throttle_wait_s(keys); wait_s > 0) return too_many_tries(wait_s);
  const auto teacher = store_.teacher(checked.value->name);
  // An unknown name costs as much as a wrong password, so that the time tells no names.
  static const std::string unknown_hash = password_hash("no teacher").value_or("");
  // The password test stands first on purpose: && would skip it for an unknown teacher if
  // has_value() came first, and the quick answer would then show that the name does not exist.
  const bool matches =
      password_matches(teacher ? teacher->password_hash : unknown_hash, checked.value->password) &&
      teacher.has_value();
  if (!matches) {
    const std::int64_t now = now_ms_();
    // Counts the failure under both keys, so that trying many names from one address and trying
    // one name from many addresses each reach the limit.
    store_.add_failed_try(keys, now, now - settings_.try_window_ms);
    return error_response(401, "wrong name or password");
  }
  const std::string token = new_token();
  const std::string csrf_token = new_token();
  // The session token travels in the HttpOnly cookie, which page scripts cannot read. The CSRF
  // token goes in the body instead, because the page has to read it and send it back in a header.
  store_.add_session(token_hash(token), teacher->id, csrf_token, now_ms_() + settings_.session_ms);
  ApiResponse response =
      json_response(200, {{"teacher", teacher->name}, {"csrf_token", csrf_token}});
  // The cookie's life is given in seconds and matches the session's in the store: 43 200 000 ms
  // gives Max-Age=43200.
  response.headers.emplace_back("Set-Cookie",
                                std::string(session_cookie) + "=" + token +
                                    cookie_attributes(request, settings_.session_ms / 1000));
  return response;
}

// Serves lines, records, progress and roster. The class comes from the device's stored entry and
// not from the request, so a device reaches its own class alone.
ApiResponse Api::device_request(const ApiRequest& request, std::string_view what) {
  const std::string token = bearer_token(request.authorization);
  const auto device = token.empty() ? std::nullopt : store_.device(token_hash(token));
  if (!device) return error_response(401, "no device token, or one this server does not know");
  if (what == "roster") {
    if (request.method != "GET") return error_response(405, "GET only");
    const auto info = store_.class_info(device->class_id);
    if (!info) return error_response(404, "the class is gone");
    return json_response(200, roster_json(*info, store_.roster(device->class_id)));
  }
  if (request.method != "POST") return error_response(405, "POST only");
  if (what == "lines") {
    const auto lines = checked_lines(request.body, settings_.limits);
    if (!lines.value) return error_response(400, lines.error);
    // The store call comes before the reply. If it throws, handle answers with an error and the
    // device gets no acknowledgement for these lines.
    store_.add_lines(*device, *lines.value, now_ms_());
    return json_response(200, acknowledged(*lines.value));
  }
  if (what == "records") {
    const auto records = checked_records(request.body, settings_.limits);
    if (!records.value) return error_response(400, records.error);
    store_.add_records(*device, *records.value, now_ms_());
    return json_response(200, acknowledged(*records.value));
  }
  // What remains here is "progress", as route passes no other names. It is a POST although it
  // reads, since the student is named in a JSON body.
  const auto student = checked_student(request.body);
  if (!student.value) return error_response(400, student.error);
  return json_response(
      200, {{"scores", score_digits(store_.student_scores(device->class_id, *student.value))}});
}

ApiResponse Api::teacher_request(const ApiRequest& request, std::string_view what) {
  // Passing the current time to the store lets it judge whether the session is still running. An
  // empty cookie is settled here without a lookup.
  const std::string token = cookie_value(request.cookie, session_cookie);
  const auto session = token.empty() ? std::nullopt : store_.session(token_hash(token), now_ms_());
  if (!session) {
    // A device's token is no teacher's: it may not read the class.
    const std::string device_token = bearer_token(request.authorization);
    if (!device_token.empty() && store_.device(token_hash(device_token)))
      return error_response(403, "a device may not do this");
    return error_response(401, "not logged in");
  }
  // GET and HEAD pass without a CSRF token, so the branches they reach must not change anything. A
  // new path that writes has to demand another method, or it would escape this check.
  const bool changes = request.method != "GET" && request.method != "HEAD";
  if (changes && !same_secret(request.csrf_token, session->csrf_token))
    return error_response(403, "the X-CSRF-Token header does not match the session");
  // Gives a reloaded page its CSRF token back, which it could not read from the cookie.
  if (what == "session") {
    if (changes) return error_response(405, "GET only");
    return json_response(200,
                         {{"teacher", session->teacher_name}, {"csrf_token", session->csrf_token}});
  }
  if (what == "logout") {
    if (request.method != "POST") return error_response(405, "POST only");
    // The session is ended in the store first, so the token stops working even if the browser
    // keeps the cookie. The reply then overwrites the cookie with an empty value and an age of 0.
    store_.end_session(token_hash(token));
    ApiResponse response = json_response(200, json::object());
    response.headers.emplace_back(
        "Set-Cookie", std::string(session_cookie) + "=" + cookie_attributes(request, 0));
    return response;
  }
  if (what == "classes") {
    if (request.method == "GET") {
      json classes = json::array();
      for (const ClassSummary& summary : store_.classes(session->teacher_id))
        classes.push_back({{"id", summary.info.id},
                           {"name", summary.info.name},
                           {"code", shown_class_code(summary.info.code)},
                           {"join_link", join_link(request, summary.info.code)},
                           {"students", summary.students},
                           {"lines", summary.lines},
                           {"pins", summary.info.pins},
                           {"devices", summary.devices}});
      return json_response(200, classes);
    }
    if (request.method != "POST") return error_response(405, "GET or POST only");
    const auto name = checked_class_name(request.body);
    if (!name.value) return error_response(400, name.error);
    // A new code meets a taken one very seldom (31^7 codes): try a few.
    for (int attempt = 0; attempt < 8; ++attempt)
      if (const auto made = store_.add_class(session->teacher_id, *name.value, new_class_code()))
        return json_response(201, {{"id", made->id},
                                   {"name", made->name},
                                   {"code", shown_class_code(made->code)},
                                   {"join_link", join_link(request, made->code)}});
    return error_response(503, "no free class code was found; try again");
  }
  // classes/{id}/...
  std::string_view rest = what.substr(std::string_view("classes/").size());
  const std::size_t slash = rest.find('/');
  const auto class_id = whole_number(rest.substr(0, slash));
  const auto info = class_id ? store_.class_info(*class_id) : std::nullopt;
  // Another teacher's class is "no such class", so that ids cannot be probed.
  if (!info || info->teacher_id != session->teacher_id) return error_response(404, "no such class");
  return class_request(request, *info,
                       slash == std::string_view::npos ? "" : rest.substr(slash + 1));
}

// Expects info to belong to the logged-in teacher and the CSRF token to be checked already;
// teacher_request does both. It makes no ownership check of its own.
ApiResponse Api::class_request(const ApiRequest& request, const ClassInfo& info,
                               std::string_view what) {
  const auto only = [&](std::string_view method) { return request.method == method; };
  if (what == "code") {
    if (!only("POST")) return error_response(405, "POST only");
    for (int attempt = 0; attempt < 8; ++attempt) {
      const std::string code = new_class_code();
      // The store decides whether the code can be used, and a refusal leads to a freshly drawn
      // one. Up to eight are tried before the 503.
      if (store_.set_class_code(info.id, code))
        return json_response(200, {{"id", info.id},
                                   {"name", info.name},
                                   {"code", shown_class_code(code)},
                                   {"join_link", join_link(request, code)}});
    }
    return error_response(503, "no free class code was found; try again");
  }
  if (what == "roster") {
    if (only("GET")) return json_response(200, roster_json(info, store_.roster(info.id)));
    if (!only("PUT")) return error_response(405, "GET or PUT only");
    const RosterCheck checked = checked_roster(request.body, settings_.limits);
    // A clash gets 409 to set it apart from a roster that is malformed, which gets 400. In both
    // cases the stored roster stays as it was.
    if (!checked.roster.value)
      return error_response(checked.clash ? 409 : 400, checked.roster.error);
    store_.set_roster(info.id, *checked.roster.value);
    // Reads the roster back from the store, so the teacher's page shows what was kept and not what
    // it sent.
    return json_response(200, roster_json(info, store_.roster(info.id)));
  }
  if (what == "students") {
    if (!only("DELETE")) return error_response(405, "DELETE only");
    std::string error;
    // The student is named in the query, in the same way as for the export below. A name that
    // cannot be used stops here, before anything is removed.
    const auto student = queried_student(request, error);
    if (!student) return error_response(400, error);
    const RemovedStudent removed = store_.remove_student(info.id, *student);
    return json_response(200,
                         {{"removed", {{"lines", removed.lines}, {"records", removed.records}}}});
  }
  // Everything from here on reads, so one test covers it. It also comes before the final 404: an
  // unknown name asked for with POST gets 405.
  if (!only("GET")) return error_response(405, "GET only");
  if (what == "devices") {
    json devices = json::array();
    for (const DeviceSummary& device : store_.devices(info.id))
      devices.push_back({{"name", device.name},
                         {"joined_at_ms", device.joined_at_ms},
                         {"lines", device.lines},
                         {"records", device.records}});
    return json_response(200, devices);
  }
  if (what == "table") {
    // Only "csv" selects the download; a missing or different format gives the plain text table,
    // shown in the browser instead of saved.
    const std::string format = query_value(request, "format");
    if (format == "csv")
      return attachment("text/csv; charset=utf-8",
                        class_table(info.name, store_.class_record(info.id), TableForm::csv),
                        "class.csv");
    return text_response("text/plain; charset=utf-8",
                         class_table(info.name, store_.class_record(info.id), TableForm::text));
  }
  if (what == "records")
    return attachment("application/octet-stream", class_file_bytes(store_.class_record(info.id)),
                      "STUDENTS.DAT");
  if (what == "history") {
    const std::string after_text = query_value(request, "after");
    // A missing value means from the start, but one that is present and unreadable is an error.
    // Treating "12a" as 0 would send the whole history to someone who asked for a part.
    const auto after =
        after_text.empty() ? std::optional<std::int64_t>(0) : whole_number(after_text);
    if (!after) return error_response(400, "after is not a whole number");
    std::string body;
    // Each line gets its own line break, the last one too, as newline-delimited JSON expects. An
    // empty history gives an empty file.
    for (const std::string& line : store_.history(info.id, *after, std::nullopt))
      body += line + "\n";
    return attachment("application/x-ndjson", std::move(body), "HISTORY.JSONL");
  }
  if (what == "report") {
    students::ReportFilter filter;
    if (const std::string student = query_value(request, "student"); !student.empty())
      filter.student = student;
    // Each query name is paired with a pointer to the filter field it sets, so both dates go
    // through the same check. An empty value leaves its end of the range open.
    for (const auto& [name, date] :
         {std::pair{"from", &filter.from_date}, std::pair{"to", &filter.to_date}}) {
      const std::string value = query_value(request, name);
      if (value.empty()) continue;
      if (!drillkit::is_stamp_date(value))
        return error_response(400, std::string(name) + " is not a date YYYY-MM-DD");
      *date = value;
    }
    return text_response(
        "text/html; charset=utf-8",
        class_report_page(info.name, store_.history(info.id, 0, std::nullopt), filter));
  }
  // Reached with GET alone, and kept apart from "students" above because the names are compared
  // whole.
  if (what == "students/export") {
    std::string error;
    const auto student = queried_student(request, error);
    if (!student) return error_response(400, error);
    return attachment("application/json", student_export(info, *student), "student.json");
  }
  return error_response(404, "no such API");
}

}  // namespace school_server
