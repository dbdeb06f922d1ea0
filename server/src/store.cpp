/*
 * Keeps teachers, sessions, classes, devices, history lines and scores in an SQL database, SQLite
 * or PostgreSQL, through a small pool of connections. An operation borrows a connection for as
 * long as a Lease lives, runs its statements in one transaction and turns the text columns it gets
 * back into plain structs. Lines and records sent by devices go through in_group_commit instead,
 * where one thread commits the waiting batches of several threads together. The pool's counters
 * are guarded by mutex_, the batch queue by group_mutex_, and SQLite writers take turns on
 * sqlite_writer_. The tables must exist before the other operations work: migrate makes them and
 * check_schema refuses a store of another version.
 */
#include "store.h"

#include <charconv>
#include <limits>

#include "store_schema.h"

namespace school_server {
namespace {

using Kind = StoreError::Kind;

// NULL and an empty string come out the same. Where the difference counts, as for the PIN hash in
// roster(), the optional is passed on as it is.
std::string text_of(const std::optional<std::string>& value) {
  return value.value_or("");
}

// Columns arrive as text, so "42" becomes 42. NULL, text that does not start with a number and a
// value too large for 64 bits all give 0.
std::int64_t number_of(const std::optional<std::string>& value) {
  std::int64_t number = 0;
  if (value) std::from_chars(value->data(), value->data() + value->size(), number);
  return number;
}

// Reads by position: the row must start with the five columns of class_columns in that order.
// classes() writes them out itself with a table prefix and appends its counts after them.
ClassInfo class_from(const SqlRow& row) {
  return {.id = number_of(row[0]),
          .teacher_id = number_of(row[1]),
          .name = text_of(row[2]),
          .code = text_of(row[3]),
          .pins = number_of(row[4]) != 0};
}

// The order is tied to the indexes in class_from; change both together, and the SELECT in
// classes() too.
constexpr const char* class_columns = "id, teacher_id, name, code, pins";

// The slot of a program and level among the eight: tries at 2 * slot, right answers after.
std::size_t slot_index(int program, int level) {
  // Program 1 to 4 and level 1 or 2 give slots 0 to 7: program 3, level 2 is 2 * 2 + 1 = 5, so its
  // tries are at 10 and its right answers at 11. Callers index with the result unchecked, so the
  // values must be in range.
  return static_cast<std::size_t>(2 * (program - 1) + (level - 1));
}

// Fills the slot from a scored run where it is the student's latest (by time, then id).
void put_scored_run(StoreConnection& connection, std::int64_t class_id, const StudentName& student,
                    const ScoredRun& run, const std::string& id) {
  // When the WHERE is false the stored row stays as it is, so runs may arrive in any order and the
  // same one wins. Times are compared as text, so a later time must also sort later. A row made by
  // add_records has the time '' and gives way to a run with a time.
  connection.run(
      "INSERT INTO class_scores (class_id, record_last_name, record_first_name, program, level,"
      " tries, right_answers, run_time, source_id) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9)"
      " ON CONFLICT (class_id, record_last_name, record_first_name, program, level)"
      " DO UPDATE SET tries = excluded.tries, right_answers = excluded.right_answers,"
      " run_time = excluded.run_time, source_id = excluded.source_id"
      " WHERE class_scores.run_time < excluded.run_time OR"
      " (class_scores.run_time = excluded.run_time AND class_scores.source_id < "
      "excluded.source_id)",
      {class_id, student.last_name, student.first_name, std::int64_t{run.program},
       std::int64_t{run.level}, std::int64_t{run.tries}, std::int64_t{run.right}, run.time, id});
}

// The ids of rows removed or made, counted from a RETURNING clause.
std::int64_t row_count(const SqlRows& rows) {
  // A DELETE without a RETURNING clause gives no rows, so this would count 0 for it.
  return static_cast<std::int64_t>(rows.size());
}

}  // namespace

// A connection borrowed from the pool; it goes back when the lease ends, unless it broke.
class Store::Lease {
 public:
  // May block until a connection is free. If take_connection throws, no lease exists and the
  // destructor does not run; take_connection has then already freed the slot it claimed.
  explicit Lease(Store& store) : store_(store), connection_(store.take_connection()) {}
  ~Lease() { store_.give_back(std::move(connection_)); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  StoreConnection& operator*() { return *connection_; }

 private:
  // The store must outlive the lease, whose destructor calls back into it.
  Store& store_;
  std::unique_ptr<StoreConnection> connection_;
};

// Nothing is opened here; connections are made on demand. A setting of 0 becomes 1, since with
// none allowed the first take_connection would wait for ever.
Store::Store(std::string setting, std::size_t connections)
    : setting_(std::move(setting)), connections_(connections == 0 ? 1 : connections) {}

Store::~Store() = default;

// Prefers an idle connection, opens a new one while the limit allows, and otherwise waits for
// give_back.
std::unique_ptr<StoreConnection> Store::take_connection() {
  {
    std::unique_lock lock(mutex_);
    // open_ counts the idle connections, the lent ones and those still being opened, so together
    // they stay within connections_.
    returned_.wait(lock, [&] { return !idle_.empty() || open_ < connections_; });
    if (!idle_.empty()) {
      auto connection = std::move(idle_.back());
      idle_.pop_back();
      return connection;
    }
    // The slot is claimed under the lock, but the opening, which can be slow, happens outside it.
    // With a limit of 4 and 3 open, two threads arriving together cannot both open: the first
    // makes it 4 and the second waits.
    ++open_;
  }
  try {
    return open_store_connection(setting_);
  } catch (...) {
    // Gives the claimed slot back and wakes a waiter, which can then try to open one itself.
    // Without this each failed opening would shrink the pool for good.
    give_back(nullptr);
    throw;
  }
}

// A null or broken connection only lowers the count, which lets a later caller open a fresh one in
// its place. The broken one is closed after the lock is released, as the parameter ends.
void Store::give_back(std::unique_ptr<StoreConnection> connection) {
  {
    std::lock_guard lock(mutex_);
    if (connection && connection->usable())
      idle_.push_back(std::move(connection));
    else
      --open_;
  }
  // One connection or one slot has come free, so waking one waiter is enough.
  returned_.notify_one();
}

// Commits when work returns and rolls back when it throws, passing the exception on. Work must use
// only the connection it is given: calling another operation of the store from inside would take a
// second connection, and a nested SQLite write would wait on sqlite_writer_, which this thread
// already holds.
void Store::in_transaction(Access access, const Work& work) {
  Lease lease(*this);
  StoreConnection& connection = *lease;
  // SQLite: a writer takes the write lock at the start, so that two writers never both read
  // and then find they cannot upgrade; readers take none and go on beside the writer (WAL).
  const bool sqlite = connection.dialect() == Dialect::sqlite;
  // The server's own SQLite writers take turns here: one that waited in SQLite's busy
  // handler would sleep in steps of up to 100 ms, where this wakes it as the other commits.
  std::unique_lock<std::mutex> one_writer(sqlite_writer_, std::defer_lock);
  // Held until the function ends, so past the COMMIT or ROLLBACK. Being declared after the lease,
  // it is released before the connection goes back to the pool.
  if (sqlite && access == Access::writes) one_writer.lock();
  // Outside the try, because a BEGIN that fails leaves no transaction to roll back.
  connection.run(sqlite && access == Access::writes ? "BEGIN IMMEDIATE" : "BEGIN", {});
  try {
    work(connection);
    // Inside the try, because a failed COMMIT can leave the transaction open, and the rollback
    // must then end it.
    connection.run("COMMIT", {});
  } catch (...) {
    // Without the rollback a usable connection would return to the pool in the middle of a
    // transaction, and the next borrower's BEGIN would fail.
    try {
      connection.run("ROLLBACK", {});
    } catch (const StoreError&) {
      // The connection is gone; its transaction went with it.
    }
    // Passes on the first exception, not one from the rollback, since that is what the caller has
    // to know.
    throw;
  }
}

// Shared by the thread that waits for the batch and the one that commits it. The work is set
// before the batch is queued; finished and error are written and read under group_mutex_.
struct Store::GroupedBatch {
  Work work;
  bool finished = false;
  std::exception_ptr error;
};

// Returns once the batch is committed, or throws its error. While thread A commits its own batch,
// B and C queue theirs; when A is done, one of them leads and commits both in a single
// transaction, so the log is synced once instead of twice. The work may run on another thread than
// the caller's.
void Store::in_group_commit(const Work& work) {
  auto batch = std::make_shared<GroupedBatch>();
  batch->work = work;
  std::unique_lock lock(group_mutex_);
  group_queue_.push_back(batch);
  // After each wake-up the batch is either finished by another leader or still queued. A leader
  // takes the whole queue, so a thread that comes to lead finds its own batch in it and leaves
  // after that one round.
  while (!batch->finished) {
    if (group_leader_) {
      group_committed_.wait(lock);
      continue;
    }
    // No commit is being made: this thread makes the next one, for every batch waiting.
    group_leader_ = true;
    std::vector<std::shared_ptr<GroupedBatch>> batches;
    // Empties the queue under the lock; batches that come from now on wait for the next commit.
    batches.swap(group_queue_);
    // Lets other threads queue their batches during the commit. commit_group also locks
    // group_mutex_ itself, so holding it here would block.
    lock.unlock();
    commit_group(batches);
    lock.lock();
    group_leader_ = false;
    // Wakes all, because the finished batches belong to different threads and one thread of those
    // still queued has to lead next.
    group_committed_.notify_all();
  }
  // Each thread throws the error of its own batch; a failure of the whole group reaches every
  // thread in it.
  if (batch->error) std::rethrow_exception(batch->error);
}

// Runs the batches in one write transaction, each in its own savepoint, so that one refused batch
// does not undo its neighbours. Results are published only after the transaction has ended, since
// a failing COMMIT undoes the batches that had gone well too.
void Store::commit_group(const std::vector<std::shared_ptr<GroupedBatch>>& batches) {
  std::vector<std::exception_ptr> errors(batches.size());
  std::exception_ptr group_error;
  try {
    in_transaction(Access::writes, [&](StoreConnection& connection) {
      for (std::size_t i = 0; i < batches.size(); ++i) {
        // Needed for PostgreSQL above all, where a failed statement blocks the rest of the
        // transaction until a rollback to a savepoint. The name can be used again because each
        // round releases it.
        connection.run("SAVEPOINT batch", {});
        try {
          batches[i]->work(connection);
          connection.run("RELEASE SAVEPOINT batch", {});
        } catch (const StoreError&) {
          if (!connection.usable()) throw;  // the connection went: the whole group with it
          // Only a StoreError is kept to its batch. Any other exception from the work leaves the
          // loop, rolls the group back and becomes the error of every batch in it.
          errors[i] = std::current_exception();
          // Undoes the batch but leaves the savepoint standing, so the RELEASE after it is what
          // removes it.
          connection.run("ROLLBACK TO SAVEPOINT batch", {});
          connection.run("RELEASE SAVEPOINT batch", {});
        }
      }
    });
  } catch (...) {
    // Also catches a failure to get a connection, to begin or to commit.
    group_error = std::current_exception();
  }
  // With three batches of which the second fails, errors holds null, the error, null: the first
  // and third are stored. If the COMMIT then fails, all three get group_error instead.
  std::lock_guard lock(group_mutex_);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    batches[i]->error = group_error ? group_error : errors[i];
    batches[i]->finished = true;
  }
}

// Looks for the table first, because selecting from a missing one would throw and, in PostgreSQL,
// spoil the transaction migrate is in.
int Store::schema_version(StoreConnection& connection) {
  const bool dialect_sqlite = connection.dialect() == Dialect::sqlite;
  const SqlRows tables = connection.run(
      dialect_sqlite ? "SELECT name FROM sqlite_master WHERE type = 'table' AND name = $1"
                     : "SELECT table_name FROM information_schema.tables"
                       " WHERE table_schema = current_schema() AND table_name = $1",
      {std::string("schema_version")});
  if (tables.empty()) return 0;
  const SqlRows version = connection.run("SELECT version FROM schema_version", {});
  // A table without a row counts as version 0, the same as no table.
  return version.empty() ? 0 : static_cast<int>(number_of(version[0][0]));
}

// Returns the version found before any change. All steps share one transaction, so a failing
// statement leaves the old schema and version. From version 2 with a newest of 4, it runs 3 and 4
// and returns 2.
int Store::migrate() {
  int before = 0;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    before = schema_version(connection);
    if (before > newest_schema_version())
      throw StoreError(Kind::failed, "the store's schema is version " + std::to_string(before) +
                                         ", newer than this server's " +
                                         std::to_string(newest_schema_version()) +
                                         ": run a newer drilltutors-server");
    if (before == 0) {
      connection.run("CREATE TABLE schema_version (version INTEGER NOT NULL)", {});
      // The loop below only updates the version, so it needs this row to exist.
      connection.run("INSERT INTO schema_version (version) VALUES (0)", {});
    }
    for (const Migration& migration : store_migrations()) {
      if (migration.version <= before) continue;
      for (const std::string& statement : migration.statements)
        connection.run(statement_for(statement, connection.dialect()), {});
      connection.run("UPDATE schema_version SET version = $1", {std::int64_t{migration.version}});
    }
  });
  return before;
}

// Changes nothing: it throws unless the version is exactly the newest this server knows, with a
// message that says what to run.
void Store::check_schema() {
  Lease lease(*this);
  const int version = schema_version(*lease);
  if (version == newest_schema_version()) return;
  if (version == 0)
    throw StoreError(Kind::failed,
                     "the store has no schema yet: run drilltutors-server --init-store");
  if (version < newest_schema_version())
    throw StoreError(Kind::failed,
                     "the store's schema is version " + std::to_string(version) +
                         ", older than this server's: run drilltutors-server --init-store");
  throw StoreError(Kind::failed, "the store's schema is version " + std::to_string(version) +
                                     ", newer than this server's " +
                                     std::to_string(newest_schema_version()) +
                                     ": run a newer drilltutors-server");
}

// Returns true for a new teacher and false when the name existed and got the new password.
bool Store::set_teacher(const std::string& name, const std::string& password_hash) {
  bool added = false;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    // RETURNING gives a row only when the insert took place. DO NOTHING rather than an update in
    // the same statement keeps the two cases apart, as sessions are ended only in the second.
    added = connection
                .run(
                    "INSERT INTO teachers (name, password_hash) VALUES ($1, $2)"
                    " ON CONFLICT (name) DO NOTHING RETURNING id",
                    {name, password_hash})
                .size() == 1;
    if (!added) {
      connection.run("UPDATE teachers SET password_hash = $2 WHERE name = $1",
                     {name, password_hash});
      // A new password ends the sessions that the old one opened.
      connection.run(
          "DELETE FROM sessions WHERE teacher_id IN (SELECT id FROM teachers WHERE name = $1)",
          {name});
    }
  });
  return added;
}

std::optional<Teacher> Store::teacher(const std::string& name) {
  std::optional<Teacher> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    const SqlRows rows =
        connection.run("SELECT id, name, password_hash FROM teachers WHERE name = $1", {name});
    if (!rows.empty())
      found = Teacher{number_of(rows[0][0]), text_of(rows[0][1]), text_of(rows[0][2])};
  });
  return found;
}

void Store::add_session(const std::string& token_hash, std::int64_t teacher_id,
                        const std::string& csrf_token, std::int64_t expires_at_ms) {
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    connection.run(
        "INSERT INTO sessions (token_hash, teacher_id, csrf_token, expires_at)"
        " VALUES ($1, $2, $3, $4)",
        {token_hash, teacher_id, csrf_token, expires_at_ms});
  });
}

// A session ends at the very millisecond of expires_at. Expired rows stay in the table until
// add_failed_try sweeps them, so the time must be checked here.
std::optional<TeacherSession> Store::session(const std::string& token_hash, std::int64_t now_ms) {
  std::optional<TeacherSession> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    const SqlRows rows = connection.run(
        "SELECT sessions.teacher_id, teachers.name, sessions.csrf_token FROM sessions"
        " JOIN teachers ON teachers.id = sessions.teacher_id"
        " WHERE sessions.token_hash = $1 AND sessions.expires_at > $2",
        {token_hash, now_ms});
    if (!rows.empty())
      found = TeacherSession{number_of(rows[0][0]), text_of(rows[0][1]), text_of(rows[0][2])};
  });
  return found;
}

void Store::end_session(const std::string& token_hash) {
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    connection.run("DELETE FROM sessions WHERE token_hash = $1", {token_hash});
  });
}

// Oldest first, and strictly after since_ms: a try at that very moment is left out.
std::vector<std::int64_t> Store::failed_tries(const std::string& key, std::int64_t since_ms) {
  std::vector<std::int64_t> times;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    for (const SqlRow& row :
         connection.run("SELECT at FROM failed_tries WHERE try_key = $1 AND at > $2 ORDER BY at",
                        {key, since_ms}))
      times.push_back(number_of(row[0]));
  });
  return times;
}

// Also does the housekeeping: old tries and expired sessions are deleted on this occasion. One try
// leaves a row for each key, all with the same time.
void Store::add_failed_try(const std::vector<std::string>& keys, std::int64_t at_ms,
                           std::int64_t forget_before_ms) {
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    connection.run("DELETE FROM failed_tries WHERE at < $1", {forget_before_ms});
    connection.run("DELETE FROM sessions WHERE expires_at < $1", {at_ms});
    for (const std::string& key : keys)
      connection.run("INSERT INTO failed_tries (try_key, at) VALUES ($1, $2)", {key, at_ms});
  });
}

// Returns nullopt when another class has the code, so the caller can try a different one; nothing
// is stored then.
std::optional<ClassInfo> Store::add_class(std::int64_t teacher_id, const std::string& name,
                                          const std::string& code) {
  std::optional<ClassInfo> made;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    const SqlRows rows = connection.run(
        std::string("INSERT INTO classes (teacher_id, name, code) VALUES ($1, $2, $3)"
                    " ON CONFLICT (code) DO NOTHING RETURNING ") +
            class_columns,
        {teacher_id, name, code});
    if (!rows.empty()) made = class_from(rows[0]);
  });
  return made;
}

std::vector<ClassSummary> Store::classes(std::int64_t teacher_id) {
  std::vector<ClassSummary> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    // Students are counted by the distinct names in class_scores, so one who is on the roster but
    // has no score yet is not counted.
    const SqlRows rows = connection.run(
        "SELECT c.id, c.teacher_id, c.name, c.code, c.pins,"
        " (SELECT COUNT(*) FROM (SELECT DISTINCT record_last_name, record_first_name"
        "   FROM class_scores WHERE class_id = c.id) AS s),"
        " (SELECT COUNT(*) FROM history_lines WHERE class_id = c.id),"
        " (SELECT COUNT(*) FROM devices WHERE class_id = c.id)"
        " FROM classes c WHERE c.teacher_id = $1 ORDER BY c.name, c.id",
        {teacher_id});
    for (const SqlRow& row : rows)
      found.push_back({class_from(row), number_of(row[5]), number_of(row[6]), number_of(row[7])});
  });
  return found;
}

std::optional<ClassInfo> Store::class_info(std::int64_t class_id) {
  std::optional<ClassInfo> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    const SqlRows rows = connection.run(
        std::string("SELECT ") + class_columns + " FROM classes WHERE id = $1", {class_id});
    if (!rows.empty()) found = class_from(rows[0]);
  });
  return found;
}

std::optional<ClassInfo> Store::class_by_code(const std::string& code) {
  std::optional<ClassInfo> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    const SqlRows rows = connection.run(
        std::string("SELECT ") + class_columns + " FROM classes WHERE code = $1", {code});
    if (!rows.empty()) found = class_from(rows[0]);
  });
  return found;
}

// False means that the code is in use, even by this class itself, or that there is no such class.
bool Store::set_class_code(std::int64_t class_id, const std::string& code) {
  bool set = false;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    // Leaves only the lambda; the transaction still commits, with nothing changed.
    if (!connection.run("SELECT id FROM classes WHERE code = $1", {code}).empty()) return;
    set =
        !connection.run("UPDATE classes SET code = $2 WHERE id = $1 RETURNING id", {class_id, code})
             .empty();
  });
  return set;
}

std::int64_t Store::add_device(std::int64_t class_id, const std::string& token_hash,
                               const std::string& name, std::int64_t at_ms) {
  std::int64_t id = 0;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    id = number_of(connection
                       .run("INSERT INTO devices (class_id, token_hash, name, joined_at)"
                            " VALUES ($1, $2, $3, $4) RETURNING id",
                            {class_id, token_hash, name, at_ms})
                       .at(0)
                       .at(0));
  });
  return id;
}

// The left joins keep devices that have sent nothing, and COALESCE turns their missing counts into
// 0.
std::vector<DeviceSummary> Store::devices(std::int64_t class_id) {
  std::vector<DeviceSummary> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    // The class's lines and records are counted once each, by the class's index, rather than
    // the whole tables once for every device.
    const SqlRows rows = connection.run(
        "SELECT d.name, d.joined_at, COALESCE(l.sent, 0), COALESCE(r.sent, 0) FROM devices d"
        " LEFT JOIN (SELECT device_id, COUNT(*) AS sent FROM history_lines WHERE class_id = $1"
        "   GROUP BY device_id) l ON l.device_id = d.id"
        " LEFT JOIN (SELECT device_id, COUNT(*) AS sent FROM class_records WHERE class_id = $1"
        "   GROUP BY device_id) r ON r.device_id = d.id"
        " WHERE d.class_id = $1 ORDER BY d.joined_at, d.id",
        {class_id});
    for (const SqlRow& row : rows)
      found.push_back(
          {row[0].value_or(""), number_of(row[1]), number_of(row[2]), number_of(row[3])});
  });
  return found;
}

std::optional<Device> Store::device(const std::string& token_hash) {
  std::optional<Device> found;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    const SqlRows rows =
        connection.run("SELECT id, class_id FROM devices WHERE token_hash = $1", {token_hash});
    if (!rows.empty()) found = Device{number_of(rows[0][0]), number_of(rows[0][1])};
  });
  return found;
}

// An id the class already has is skipped, so a device can send the same lines again when it got no
// answer.
void Store::add_lines(const Device& device, const std::vector<LineToStore>& lines,
                      std::int64_t at_ms) {
  // Capturing by reference holds even when another thread runs this, because in_group_commit does
  // not return before the batch is finished.
  in_group_commit([&](StoreConnection& connection) {
    for (const LineToStore& line : lines) {
      const bool added =
          !connection
               .run(
                   "INSERT INTO history_lines (class_id, id, device_id, record_last_name,"
                   " record_first_name, line, stored_at) VALUES ($1, $2, $3, $4, $5, $6, $7)"
                   " ON CONFLICT (class_id, id) DO NOTHING RETURNING seq",
                   {device.class_id, line.id, device.id, line.student.last_name,
                    line.student.first_name, line.text, at_ms})
               .empty();
      // Only a newly stored line touches the scores, in the same savepoint, so line and score are
      // kept or undone together.
      if (added && line.scored_run)
        put_scored_run(connection, device.class_id, line.student, *line.scored_run, line.id);
    }
  });
}

// Stores each record once per class and uses its scores only for slots that have none yet.
void Store::add_records(const Device& device, const std::vector<RecordToStore>& records,
                        std::int64_t at_ms) {
  in_group_commit([&](StoreConnection& connection) {
    for (const RecordToStore& record : records) {
      const bool added =
          !connection
               .run(
                   "INSERT INTO class_records (class_id, id, device_id, record_last_name,"
                   " record_first_name, scores, stored_at) VALUES ($1, $2, $3, $4, $5, $6, $7)"
                   " ON CONFLICT (class_id, id) DO NOTHING RETURNING id",
                   {device.class_id, record.id, device.id, record.student.last_name,
                    record.student.first_name, record.scores, at_ms})
               .empty();
      if (!added) continue;
      for (int program = 1; program <= 4; ++program)
        for (int level = 1; level <= 2; ++level) {
          // Each slot takes four digits, two for tries and two for right answers. Program 2, level
          // 1 is slot 2, so at is 8: "0503" there means 5 tries and 3 right. The eight slots need
          // 32 digits; std::stoi throws where it finds no number.
          const std::size_t at = 4 * slot_index(program, level);
          const int tries = std::stoi(record.scores.substr(at, 2));
          const int right = std::stoi(record.scores.substr(at + 2, 2));
          // No tries means the slot was not played, so no row is made and it reads as zeros.
          if (tries == 0) continue;
          // A row that is already there stays, be it from a run or an earlier record. The empty
          // run_time marks a score without a time, which put_scored_run replaces by a timed run.
          connection.run(
              "INSERT INTO class_scores (class_id, record_last_name, record_first_name, program,"
              " level, tries, right_answers, run_time, source_id)"
              " VALUES ($1, $2, $3, $4, $5, $6, $7, '', $8)"
              " ON CONFLICT (class_id, record_last_name, record_first_name, program, level)"
              " DO NOTHING",
              {device.class_id, record.student.last_name, record.student.first_name,
               std::int64_t{program}, std::int64_t{level}, std::int64_t{tries}, std::int64_t{right},
               record.id});
        }
    }
  });
}

// Slots without a row stay 0, and so does the whole result for an unknown student.
ScoreSlots Store::student_scores(std::int64_t class_id, const StudentName& student) {
  ScoreSlots slots{};
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    for (const SqlRow& row :
         connection.run("SELECT program, level, tries, right_answers FROM class_scores"
                        " WHERE class_id = $1 AND record_last_name = $2 AND record_first_name = $3",
                        {class_id, student.last_name, student.first_name})) {
      const std::size_t slot =
          slot_index(static_cast<int>(number_of(row[0])), static_cast<int>(number_of(row[1])));
      slots[2 * slot] = static_cast<int>(number_of(row[2]));
      slots[2 * slot + 1] = static_cast<int>(number_of(row[3]));
    }
  });
  return slots;
}

std::vector<StudentRecord> Store::class_record(std::int64_t class_id) {
  std::vector<StudentRecord> students;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    // The order brings a student's rows together. The loop compares only with the last student
    // added, so without it one student could appear several times.
    for (const SqlRow& row : connection.run(
             "SELECT record_last_name, record_first_name, program, level, tries, right_answers"
             " FROM class_scores WHERE class_id = $1"
             " ORDER BY record_last_name, record_first_name",
             {class_id})) {
      const StudentName name{text_of(row[0]), text_of(row[1])};
      if (students.empty() || !(students.back().student == name)) students.push_back({name, {}});
      const std::size_t slot =
          slot_index(static_cast<int>(number_of(row[2])), static_cast<int>(number_of(row[3])));
      students.back().slots[2 * slot] = static_cast<int>(number_of(row[4]));
      students.back().slots[2 * slot + 1] = static_cast<int>(number_of(row[5]));
    }
  });
  return students;
}

// The argument after is a number of lines to skip, not a seq value: with 5 lines, 3 gives the
// fourth and fifth. With a student given, only that student's lines are counted.
std::vector<std::string> Store::history(std::int64_t class_id, std::int64_t after,
                                        const std::optional<StudentName>& student) {
  std::vector<std::string> lines;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    // LIMIT before OFFSET, with no real limit: the form both databases take.
    const std::int64_t no_limit = std::numeric_limits<std::int64_t>::max();
    const SqlRows rows =
        student ? connection.run(
                      "SELECT line FROM history_lines WHERE class_id = $1"
                      " AND record_last_name = $4 AND record_first_name = $5"
                      " ORDER BY seq LIMIT $3 OFFSET $2",
                      {class_id, after, no_limit, student->last_name, student->first_name})
                : connection.run(
                      "SELECT line FROM history_lines WHERE class_id = $1"
                      " ORDER BY seq LIMIT $3 OFFSET $2",
                      {class_id, after, no_limit});
    lines.reserve(rows.size());
    for (const SqlRow& row : rows) lines.push_back(text_of(row[0]));
  });
  return lines;
}

Roster Store::roster(std::int64_t class_id) {
  Roster roster;
  in_transaction(Access::reads, [&](StoreConnection& connection) {
    // An unknown class gives no row here, and so an empty roster with PINs off.
    const SqlRows pins = connection.run("SELECT pins FROM classes WHERE id = $1", {class_id});
    roster.pins = !pins.empty() && number_of(pins[0][0]) != 0;
    for (const SqlRow& row : connection.run(
             "SELECT last_name, first_name, record_last_name, record_first_name, pin_hash"
             " FROM roster WHERE class_id = $1 ORDER BY position",
             {class_id}))
      roster.students.push_back(
          {text_of(row[0]), text_of(row[1]), {text_of(row[2]), text_of(row[3])}, row[4]});
  });
  return roster;
}

// Replaces the whole roster in one transaction, so readers see the old one or the new one. PIN
// hashes are taken from the argument alone: one that the caller leaves out is gone.
void Store::set_roster(std::int64_t class_id, const Roster& roster) {
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    connection.run("UPDATE classes SET pins = $2 WHERE id = $1",
                   {class_id, std::int64_t{roster.pins ? 1 : 0}});
    connection.run("DELETE FROM roster WHERE class_id = $1", {class_id});
    std::int64_t position = 0;
    for (const RosterEntry& entry : roster.students) {
      SqlValue pin_hash;
      if (entry.pin_hash) pin_hash = *entry.pin_hash;
      // Positions start at 1 and follow the order of the list, which roster() sorts by when
      // reading back.
      connection.run(
          "INSERT INTO roster (class_id, position, last_name, first_name,"
          " record_last_name, record_first_name, pin_hash)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7)",
          {class_id, ++position, entry.last_name, entry.first_name, entry.record.last_name,
           entry.record.first_name, pin_hash});
    }
  });
}

// Deletes in four tables in one transaction, but reports only the lines and records removed. The
// roster is matched by the record name, not by the last_name and first_name columns beside it.
RemovedStudent Store::remove_student(std::int64_t class_id, const StudentName& student) {
  RemovedStudent removed;
  in_transaction(Access::writes, [&](StoreConnection& connection) {
    const std::vector<SqlValue> names{class_id, student.last_name, student.first_name};
    const std::string where =
        " WHERE class_id = $1 AND record_last_name = $2 AND record_first_name = $3";
    removed.lines =
        row_count(connection.run("DELETE FROM history_lines" + where + " RETURNING seq", names));
    removed.records =
        row_count(connection.run("DELETE FROM class_records" + where + " RETURNING id", names));
    // No RETURNING here, as these rows are not counted.
    connection.run("DELETE FROM class_scores" + where, names);
    connection.run("DELETE FROM roster" + where, names);
  });
  return removed;
}

}  // namespace school_server
