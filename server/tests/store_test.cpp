// The store's behaviour, the same cases against SQLite and against a real PostgreSQL 15.

#include "store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "server_harness.h"
#include "store_schema.h"

namespace school_server {
namespace {

using testing::Backend;
using testing::ScratchStore;

// Each test gets a scratch store of its own with two teachers, one class of Ann's and one device
// in it, and runs once for each backend. The tests go through store_, and open a second connection
// to the same database where they must see or change rows directly.
class StoreTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The order matters: the tables must exist before the first teacher, and the class needs Ann's
  // id as the device needs the class's.
  void SetUp() override {
    // The skip returns from here before a store is opened, and GoogleTest then leaves out the test
    // body, so no test meets the empty store_.
    if (!scratch_.skip_reason().empty()) GTEST_SKIP() << scratch_.skip_reason();
    store_ = std::make_unique<Store>(scratch_.setting(), 2);
    store_->migrate();
    store_->set_teacher("ann", "hash-a");
    store_->set_teacher("ben", "hash-b");
    ann_ = store_->teacher("ann")->id;
    ben_ = store_->teacher("ben")->id;
    class_ = store_->add_class(ann_, "Class 7A", "AAAAAAA")->id;
    device_ = {store_->add_device(class_, "device-hash", "Lab PC 1", 1), class_};
  }

  // A line with a scored run, at level 1 of the given program. The time decides which run the
  // class record keeps, so the cases choose it with care.
  static LineToStore run_line(const std::string& id, const std::string& time, int program,
                              int tries, int right, StudentName student = {"Lee", "Ann"}) {
    // The stored text is just the id as JSON, for example {"id":"a1"}, which lets a test compare
    // the history with plain strings.
    return {id, student, R"({"id":")" + id + R"("})", ScoredRun{program, 1, tries, right, time}};
  }
  // Without a scored run the line enters the history but leaves the class record as it was.
  static LineToStore problem_line(const std::string& id) {
    return {id, {"Lee", "Ann"}, R"({"id":")" + id + R"("})", std::nullopt};
  }
  // Tries and right answers of program 1 level 1, and of program 2 level 1.
  std::array<int, 4> first_slots(const StudentName& student = {"Lee", "Ann"}) {
    const ScoreSlots slots = store_->student_scores(class_, student);
    // Program 2 starts four slots after program 1, hence 4 and 5.
    return {slots[0], slots[1], slots[4], slots[5]};
  }

  // Declared before store_ because members are destroyed in reverse order: the store must be gone
  // before the database under it is.
  ScratchStore scratch_{GetParam()};
  std::unique_ptr<Store> store_;
  std::int64_t ann_ = 0, ben_ = 0, class_ = 0;
  Device device_;
};

TEST_P(StoreTest, SchemaIsMadeOnceAndANewerOneIsRefused) {
  // SetUp has already migrated, so this second call must change nothing and still return the
  // version.
  EXPECT_EQ(store_->migrate(), newest_schema_version());
  EXPECT_NO_THROW(store_->check_schema());
  auto connection = open_store_connection(scratch_.setting());
  // Raises the stored version to one more than this server knows, as a later server would have
  // left it.
  connection->run("UPDATE schema_version SET version = $1",
                  {std::int64_t{newest_schema_version() + 1}});
  for (const auto& call : {std::function<void()>([&] { store_->migrate(); }),
                           std::function<void()>([&] { store_->check_schema(); })}) {
    try {
      call();
      // Reached only when the call did not throw. The try block stands in place of EXPECT_THROW
      // because the message is checked too.
      ADD_FAILURE() << "a newer schema was taken";
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find("newer than this server"), std::string::npos)
          << error.what();
    }
  }
}

TEST_P(StoreTest, ALineSentTwiceIsStoredOnce) {
  store_->add_lines(device_, {problem_line("a1"), problem_line("a2")}, 10);
  // a2 comes again beside a new line. The repeat is passed over without an error, and a3 must
  // still be stored.
  store_->add_lines(device_, {problem_line("a2"), problem_line("a3")}, 20);
  const auto lines = store_->history(class_, 0, std::nullopt);
  // The inner parentheses are needed: the preprocessor would otherwise split the macro's arguments
  // at the commas inside the braces.
  EXPECT_EQ(lines,
            (std::vector<std::string>{R"({"id":"a1"})", R"({"id":"a2"})", R"({"id":"a3"})"}));
  EXPECT_EQ(store_->history(class_, 2, std::nullopt), std::vector<std::string>{R"({"id":"a3"})"});
  // The same id in another class is that class's own line.
  const std::int64_t other = store_->add_class(ann_, "Class 7B", "BBBBBBB")->id;
  store_->add_lines({store_->add_device(other, "other-device", "", 1), other}, {problem_line("a1")},
                    30);
  EXPECT_EQ(store_->history(other, 0, std::nullopt).size(), 1u);
  EXPECT_EQ(store_->history(class_, 0, std::nullopt).size(), 3u);
}

TEST_P(StoreTest, ABatchThatFailsStoresNothing) {
  // The second line names a tutor slot the class record has not got: the database refuses it,
  // and the first line goes with it.
  EXPECT_THROW(
      store_->add_lines(device_,
                        {problem_line("b1"), run_line("b2", "2026-01-01T10:00:00", 9, 5, 5)}, 10),
      StoreError);
  // b1 would be stored if it were sent alone, so an empty history shows that the whole batch was
  // undone.
  EXPECT_TRUE(store_->history(class_, 0, std::nullopt).empty());
  EXPECT_EQ(first_slots(), (std::array<int, 4>{0, 0, 0, 0}));
}

TEST_P(StoreTest, BatchesSentAtOnceAreStoredEachWholeOrNotAtAll) {
  // Sixteen devices send at the same moment; every fourth batch holds a line the database
  // refuses. Batches committed together must still stand or fall alone.
  constexpr int senders = 16, lines_per_batch = 5;
  std::vector<std::thread> threads;
  // Atomic because several threads may count a refusal at the same moment.
  std::atomic<int> refused{0};
  for (int sender = 0; sender < senders; ++sender)
    threads.emplace_back([&, sender] {
      // The ids carry the sender's number, s3-0 to s3-4 for sender 3, so no line is dropped as a
      // repeat of another sender's.
      std::vector<LineToStore> batch;
      for (int i = 0; i < lines_per_batch; ++i)
        batch.push_back(problem_line("s" + std::to_string(sender) + "-" + std::to_string(i)));
      // Senders 0, 4, 8 and 12 add a line for program 9. It comes last, so five good lines stand
      // before it and must go with it.
      if (sender % 4 == 0)
        batch.push_back(run_line("bad" + std::to_string(sender), "2026-01-01T10:00:00", 9, 1, 1));
      // The exception has to be caught inside the thread; one that left it would end the whole
      // test program.
      try {
        store_->add_lines(device_, batch, 1);
      } catch (const StoreError&) {
        ++refused;
      }
    });
  // The count and the history are final only once every sender has finished.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(refused, senders / 4);
  const auto lines = store_->history(class_, 0, std::nullopt);
  // 12 of the 16 batches are good, so 12 * 5 = 60 lines.
  EXPECT_EQ(lines.size(), static_cast<std::size_t>((senders - senders / 4) * lines_per_batch));
  for (const std::string& line : lines) EXPECT_EQ(line.find(R"("s0-)"), std::string::npos) << line;
}

// Which scored run or record the class record keeps, by the order things arrive.
struct RecordCase {
  const char* name;
  // Each arrival fills one half of the pair, a line or a record, so that a case can mix the two in
  // any order.
  std::vector<std::pair<std::optional<LineToStore>, std::optional<RecordToStore>>> arrivals;
  std::array<int, 4> expected;  // program 1 tries, right; program 2 tries, right
};

// The student is the one run_line takes by default, so records and runs compete for the same
// slots.
RecordToStore record(const std::string& id, const std::string& scores) {
  return {id, {"Lee", "Ann"}, scores};
}

// The later time wins between runs, then the greater id. A record only fills slots without a
// result, while a run replaces what a record put there, however old the run is: the run of the
// year 2000 with 7 tries and 1 right takes program 2 from 5/5 to 7/1.
TEST_P(StoreTest, TheClassRecordKeepsTheLatestScoredRun) {
  // Two digits for each slot, 16 slots in all. The first four pairs, 04 03 00 00, are program 1's,
  // and the next four, 05 05 00 00, program 2's.
  const std::string scores = "04030000050500000000000000000000";  // numline 4/3, timesign 5/5
  const std::vector<RecordCase> cases = {
      {"a run fills its slot",
       {{run_line("r1", "2026-03-02T10:00:00.000+01:00", 1, 5, 4), {}}},
       {5, 4, 0, 0}},
      {"a later run replaces it",
       {{run_line("r1", "2026-03-02T10:00:00.000+01:00", 1, 5, 4), {}},
        {run_line("r2", "2026-03-03T09:00:00.000+01:00", 1, 6, 6), {}}},
       {6, 6, 0, 0}},
      {"an earlier run sent later does not",
       {{run_line("r2", "2026-03-03T09:00:00.000+01:00", 1, 6, 6), {}},
        {run_line("r1", "2026-03-02T10:00:00.000+01:00", 1, 5, 4), {}}},
       {6, 6, 0, 0}},
      {"the same time: the greater id",
       {{run_line("r9", "2026-03-02T10:00:00.000+01:00", 1, 5, 1), {}},
        {run_line("r3", "2026-03-02T10:00:00.000+01:00", 1, 5, 2), {}}},
       {5, 1, 0, 0}},
      {"a record fills the slots with results", {{{}, record("c1", scores)}}, {4, 3, 5, 5}},
      {"a record does not replace a run",
       {{run_line("r1", "2026-03-02T10:00:00.000+01:00", 1, 5, 4), {}}, {{}, record("c1", scores)}},
       {5, 4, 5, 5}},
      {"a run replaces a record",
       {{{}, record("c1", scores)}, {run_line("r1", "2000-01-01T10:00:00.000+00:00", 2, 7, 1), {}}},
       {4, 3, 7, 1}},
      {"a second record fills nothing that has a result",
       {{{}, record("c1", scores)}, {{}, record("c2", "09090000090900000000000000000000")}},
       {4, 3, 5, 5}},
      {"a record sent twice changes nothing the second time",
       {{{}, record("c1", scores)},
        {run_line("r1", "2000-01-01T10:00:00.000+00:00", 1, 7, 1), {}},
        {{}, record("c1", scores)}},
       {7, 1, 5, 5}},
  };
  std::int64_t next_class = 0;
  for (const RecordCase& test_case : cases) {
    SCOPED_TRACE(test_case.name);
    // Class codes are unique, so each case needs its own. The first gives 1000001, loses its
    // leading 1 and becomes C000001, seven characters like the other codes here.
    const std::string code = "C" + std::to_string(1000000 + ++next_class).substr(1);
    const std::int64_t class_id = store_->add_class(ann_, test_case.name, code)->id;
    const Device device{store_->add_device(class_id, "device-" + code, "", 1), class_id};
    // One call for each arrival keeps the order of the case. The last argument is 1 every time, so
    // it cannot decide which result is kept.
    for (const auto& [line, sent_record] : test_case.arrivals) {
      if (line) store_->add_lines(device, {*line}, 1);
      if (sent_record) store_->add_records(device, {*sent_record}, 1);
    }
    // The class is new for each case, so nothing from an earlier case can be in these slots.
    const ScoreSlots slots = store_->student_scores(class_id, {"Lee", "Ann"});
    EXPECT_EQ((std::array<int, 4>{slots[0], slots[1], slots[4], slots[5]}), test_case.expected);
  }
}

TEST_P(StoreTest, EachLineAndRecordKeepsTheClassAndTheDeviceThatSentIt) {
  // In the same class as device_, so that only the device id tells the two senders apart.
  const Device second{store_->add_device(class_, "second-device", "Lab PC 2", 1), class_};
  store_->add_lines(device_, {problem_line("d1")}, 10);
  // The second device sends a line of its own and resends the first one's: the line stays
  // the first device's.
  store_->add_lines(second, {problem_line("d2"), problem_line("d1")}, 20);
  store_->add_records(second, {record("e1", std::string(32, '0'))}, 30);
  auto connection = open_store_connection(scratch_.setting());
  // Reads the rows directly, because the history gives only the text of a line and not its sender.
  // A table name cannot be a bound parameter, so it is joined into the query.
  const auto senders = [&](const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    for (const SqlRow& row :
         connection->run("SELECT id, class_id, device_id FROM " + table + " ORDER BY id", {}))
      rows.push_back(
          {row.at(0).value_or("NULL"), row.at(1).value_or("NULL"), row.at(2).value_or("NULL")});
    return rows;
  };
  const std::string in_class = std::to_string(class_);
  using Rows = std::vector<std::vector<std::string>>;
  EXPECT_EQ(senders("history_lines"), (Rows{{"d1", in_class, std::to_string(device_.id)},
                                            {"d2", in_class, std::to_string(second.id)}}));
  EXPECT_EQ(senders("class_records"), (Rows{{"e1", in_class, std::to_string(second.id)}}));
  // What the teacher sees of it: each device by its name, and what it sent.
  const auto devices = store_->devices(class_);
  // The checks below index the list, so a wrong count has to stop the test here.
  ASSERT_EQ(devices.size(), 2u);
  EXPECT_EQ((std::tuple{devices[0].name, devices[0].lines, devices[0].records}),
            (std::tuple{std::string("Lab PC 1"), std::int64_t{1}, std::int64_t{0}}));
  // This device sent two lines but is credited with one, since d1 already belonged to the first.
  EXPECT_EQ((std::tuple{devices[1].name, devices[1].lines, devices[1].records}),
            (std::tuple{std::string("Lab PC 2"), std::int64_t{1}, std::int64_t{1}}));
  EXPECT_TRUE(store_->devices(store_->add_class(ann_, "Class 7B", "BBBBBBB")->id).empty());
}

TEST_P(StoreTest, SessionsEndAtTheirTimeAndAtLogout) {
  store_->add_session("token-hash", ann_, "csrf", 1000);
  // A session holds only while the time is below its end: with an end of 1000 it is found at 999
  // and gone at 1000.
  const auto found = store_->session("token-hash", 999);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->teacher_name, "ann");
  EXPECT_EQ(found->csrf_token, "csrf");
  EXPECT_FALSE(store_->session("token-hash", 1000));
  EXPECT_FALSE(store_->session("other-hash", 999));
  store_->end_session("token-hash");
  // 999 found the session before, so only the logout can have ended it.
  EXPECT_FALSE(store_->session("token-hash", 999));
  // A new password ends the teacher's sessions.
  store_->add_session("second-hash", ann_, "csrf", 5000);
  // Ann exists since SetUp, so the call replaces her hash and returns false. The session's end is
  // 5000 and it is asked for at 10, so it is not its time that ends it.
  EXPECT_FALSE(store_->set_teacher("ann", "new-hash"));
  EXPECT_FALSE(store_->session("second-hash", 10));
  EXPECT_EQ(store_->teacher("ann")->password_hash, "new-hash");
}

TEST_P(StoreTest, FailedTriesAreCountedByKeyWithinTheWindow) {
  // One failed try is counted under both keys, which lets the teacher and the address be looked up
  // separately.
  store_->add_failed_try({"teacher:ann", "address:1"}, 100, 0);
  store_->add_failed_try({"teacher:ann"}, 200, 0);
  EXPECT_EQ(store_->failed_tries("teacher:ann", 0), (std::vector<std::int64_t>{100, 200}));
  // The second argument is where the window starts, so the try at 100 is left out but stays
  // stored.
  EXPECT_EQ(store_->failed_tries("teacher:ann", 150), (std::vector<std::int64_t>{200}));
  EXPECT_EQ(store_->failed_tries("address:1", 0), (std::vector<std::int64_t>{100}));
  store_->add_failed_try({"address:2"}, 300, 150);  // forgets the tries before 150
  // The try at 100 is gone even with the window open from 0. The call that removed it was for
  // address:2, so forgetting goes across all keys.
  EXPECT_EQ(store_->failed_tries("teacher:ann", 0), (std::vector<std::int64_t>{200}));
}

TEST_P(StoreTest, ClassesBelongToTheirTeacherAndCodesAreUnique) {
  // Ann's class holds this code. It is refused to another teacher too, with an empty result and no
  // exception.
  EXPECT_FALSE(store_->add_class(ben_, "Taken", "AAAAAAA"));
  const std::int64_t bens = store_->add_class(ben_, "Class 8", "BBBBBBB")->id;
  ASSERT_EQ(store_->classes(ann_).size(), 1u);
  EXPECT_EQ(store_->classes(ann_)[0].info.name, "Class 7A");
  EXPECT_EQ(store_->classes(ben_)[0].info.id, bens);
  EXPECT_EQ(store_->class_info(bens)->teacher_id, ben_);
  // A code in use is refused here as well, and the class can still be given a free one afterwards.
  EXPECT_FALSE(store_->set_class_code(bens, "AAAAAAA"));
  EXPECT_TRUE(store_->set_class_code(bens, "CCCCCCC"));
  EXPECT_EQ(store_->class_by_code("CCCCCCC")->id, bens);
  // The old code stops finding the class as soon as the new one is set.
  EXPECT_FALSE(store_->class_by_code("BBBBBBB"));
  // Both lines are from the same student and device, so the summary must count two lines but one
  // student and one device.
  store_->add_lines(device_, {problem_line("x1"), run_line("x2", "2026-01-01T10:00:00", 1, 5, 5)},
                    1);
  const ClassSummary summary = store_->classes(ann_)[0];
  EXPECT_EQ(summary.lines, 2);
  EXPECT_EQ(summary.students, 1);
  EXPECT_EQ(summary.devices, 1);
  EXPECT_EQ(store_->device("device-hash")->class_id, class_);
  EXPECT_FALSE(store_->device("unknown"));
}

TEST_P(StoreTest, RosterAndRemovingAStudent) {
  // The first student's record name is shorter than the full name: Lee-Montgomery- and Annabel.
  // The two are stored side by side, and neither may be rebuilt from the other.
  Roster roster{true,
                {{"Lee-Montgomery-Smith",
                  "Annabelle",
                  {"Lee-Montgomery-", "Annabel"},
                  "pbkdf2-sha256$1$c2FsdA==$aGFzaA=="},
                 {"Ng", "Bo", {"Ng", "Bo"}, "pbkdf2-sha256$1$c2FsdA==$aGFzaA=="}}};
  store_->set_roster(class_, roster);
  const Roster read = store_->roster(class_);
  EXPECT_TRUE(read.pins);
  ASSERT_EQ(read.students.size(), 2u);
  EXPECT_EQ(read.students[0].record.last_name, "Lee-Montgomery-");
  EXPECT_EQ(read.students[1].pin_hash, roster.students[1].pin_hash);
  const StudentName bo{"Ng", "Bo"};
  // Bo's run and another student's line go in together, so that the removal has something to take
  // and something to leave.
  store_->add_lines(device_,
                    {run_line("n1", "2026-01-01T10:00:00", 1, 5, 5, bo), problem_line("n2")}, 1);
  store_->add_records(device_, {{"rec", bo, "01010000000000000000000000000000"}}, 1);
  EXPECT_EQ(store_->history(class_, 0, bo).size(), 1u);
  // Takes the student's lines, records, scores and roster entry, and returns how many lines and
  // records went.
  const RemovedStudent removed = store_->remove_student(class_, bo);
  EXPECT_EQ(removed.lines, 1);
  EXPECT_EQ(removed.records, 1);
  // A student with no results reads as all zero slots, not as an error.
  EXPECT_EQ(store_->student_scores(class_, bo), ScoreSlots{});
  EXPECT_EQ(store_->roster(class_).students.size(), 1u);
  EXPECT_EQ(store_->history(class_, 0, std::nullopt).size(), 1u);  // Ann's line stays
}

// Runs every TEST_P above once for each backend. The last argument makes the backend's name part
// of the test name, which GoogleTest requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Backends, StoreTest,
                         ::testing::Values(Backend::sqlite, Backend::postgresql),
                         [](const auto& backend) { return testing::backend_name(backend.param); });

}  // namespace
}  // namespace school_server
