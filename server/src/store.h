#pragma once
// The school server's store: teachers and their sessions, classes and their devices, the
// answer lines and class-file records the devices send, the class record kept from them, and
// the class lists. Every call is one transaction on a connection of its own, so the HTTP
// layer may call from several threads at once; a fault throws StoreError.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "store_connection.h"

namespace school_server {

// A student as the class file names them: the record's last name (15) and first name (7),
// UTF-8. The lines, records and class record of one student meet under these names.
struct StudentName {
  std::string last_name;
  std::string first_name;
  bool operator==(const StudentName&) const = default;
};

// Tries and right answers of the eight tutor-and-level slots, in the class file's order:
// (program 1, level 1), (1, 2), (2, 1), ... (4, 2).
using ScoreSlots = std::array<int, 16>;

struct Teacher {
  std::int64_t id = 0;
  std::string name;
  std::string password_hash;
};

struct TeacherSession {
  std::int64_t teacher_id = 0;
  std::string teacher_name;
  std::string csrf_token;
};

struct ClassInfo {
  std::int64_t id = 0;
  std::int64_t teacher_id = 0;
  std::string name;
  std::string code;  // 7 letters and digits, without the dash
  bool pins = false;
};

struct ClassSummary {
  ClassInfo info;
  std::int64_t students = 0;  // with a result in the class record
  std::int64_t lines = 0;
  std::int64_t devices = 0;
};

struct Device {
  std::int64_t id = 0;
  std::int64_t class_id = 0;
};

// A device of a class as its teacher sees it: the name it gave when it joined, and what it
// has sent.
struct DeviceSummary {
  std::string name;
  std::int64_t joined_at_ms = 0;
  std::int64_t lines = 0;
  std::int64_t records = 0;
};

// A scored run: the class record's slot of the tutor (program number) and level.
struct ScoredRun {
  int program = 0;
  int level = 0;
  int tries = 0;
  int right = 0;
  std::string time;  // the line's local time, as the history writes it
};

struct LineToStore {
  std::string id;
  StudentName student;
  std::string text;  // the line's JSON
  std::optional<ScoredRun> scored_run;
};

struct RecordToStore {
  std::string id;
  StudentName student;
  std::string scores;  // 32 digits
};

struct StudentRecord {
  StudentName student;
  ScoreSlots slots{};
};

struct RosterEntry {
  std::string last_name;
  std::string first_name;
  StudentName record;
  std::optional<std::string> pin_hash;
};
struct Roster {
  bool pins = false;
  std::vector<RosterEntry> students;
};

struct RemovedStudent {
  std::int64_t lines = 0;
  std::int64_t records = 0;
};

class Store {
 public:
  // `setting` as open_store_connection takes it; at most `connections` are open at once.
  Store(std::string setting, std::size_t connections);
  ~Store();
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;

  // Makes the schema or moves it forward; the version it had before (0: a new store). A
  // schema newer than this server's is refused.
  int migrate();
  // Throws unless the schema is this server's (what a server checks before it serves).
  void check_schema();

  // True when the teacher is new; else the password is replaced.
  bool set_teacher(const std::string& name, const std::string& password_hash);
  std::optional<Teacher> teacher(const std::string& name);
  void add_session(const std::string& token_hash, std::int64_t teacher_id,
                   const std::string& csrf_token, std::int64_t expires_at_ms);
  std::optional<TeacherSession> session(const std::string& token_hash, std::int64_t now_ms);
  void end_session(const std::string& token_hash);
  // The times of the key's failed tries after `since_ms`, oldest first.
  std::vector<std::int64_t> failed_tries(const std::string& key, std::int64_t since_ms);
  // Notes a failed try under each key, and forgets those older than `forget_before_ms`.
  void add_failed_try(const std::vector<std::string>& keys, std::int64_t at_ms,
                      std::int64_t forget_before_ms);

  // nullopt when the code is taken already.
  std::optional<ClassInfo> add_class(std::int64_t teacher_id, const std::string& name,
                                     const std::string& code);
  std::vector<ClassSummary> classes(std::int64_t teacher_id);
  std::optional<ClassInfo> class_info(std::int64_t class_id);
  std::optional<ClassInfo> class_by_code(const std::string& code);
  // False when the code is taken already.
  bool set_class_code(std::int64_t class_id, const std::string& code);

  std::int64_t add_device(std::int64_t class_id, const std::string& token_hash,
                          const std::string& name, std::int64_t at_ms);
  std::optional<Device> device(const std::string& token_hash);
  // The class's devices in the order they joined.
  std::vector<DeviceSummary> devices(std::int64_t class_id);

  // All of the batch or nothing. A line or record whose id the class has already is left as
  // it is; a new scored run updates the class record where it is the student's latest, a new
  // record fills only the slots that have no result yet.
  void add_lines(const Device& device, const std::vector<LineToStore>& lines, std::int64_t at_ms);
  void add_records(const Device& device, const std::vector<RecordToStore>& records,
                   std::int64_t at_ms);

  ScoreSlots student_scores(std::int64_t class_id, const StudentName& student);
  // Every student of the class record, by last name, then first name.
  std::vector<StudentRecord> class_record(std::int64_t class_id);
  // The class's lines in the order stored, after the first `after` of them; only the
  // student's when one is named.
  std::vector<std::string> history(std::int64_t class_id, std::int64_t after,
                                   const std::optional<StudentName>& student);
  Roster roster(std::int64_t class_id);
  void set_roster(std::int64_t class_id, const Roster& roster);
  RemovedStudent remove_student(std::int64_t class_id, const StudentName& student);

 private:
  class Lease;
  using Work = std::function<void(StoreConnection&)>;
  enum class Access { reads, writes };
  // Runs `work` inside one transaction on a pooled connection: committed when it returns,
  // rolled back when it throws.
  void in_transaction(Access access, const Work& work);
  // Runs `work` as one batch of a group commit: the batches that wait while a commit is made
  // go together into the next transaction, each inside a savepoint of its own, so that one
  // sync of the database's log serves them all and a batch that fails leaves the others.
  void in_group_commit(const Work& work);
  struct GroupedBatch;
  void commit_group(const std::vector<std::shared_ptr<GroupedBatch>>& batches);
  std::unique_ptr<StoreConnection> take_connection();
  void give_back(std::unique_ptr<StoreConnection> connection);
  int schema_version(StoreConnection& connection);

  std::string setting_;
  std::size_t connections_;
  std::size_t open_ = 0;
  std::vector<std::unique_ptr<StoreConnection>> idle_;
  std::mutex mutex_;
  std::condition_variable returned_;
  std::mutex sqlite_writer_;
  std::mutex group_mutex_;
  std::condition_variable group_committed_;
  std::vector<std::shared_ptr<GroupedBatch>> group_queue_;
  bool group_leader_ = false;
};

}  // namespace school_server
