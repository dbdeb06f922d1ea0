/*
 * Checks how a Machine turns a platform's clock and keys into pauses, key waits, log lines and
 * endings, and that the random stream repeats by seed. Time is simulated, so log stamps can be
 * compared exactly. Keys come from the machine's script first and then from the platform, and a
 * run ends by a thrown ProgramEnd. CountingPlatform adds a queue of typed keys and counts the
 * calls that reach it.
 */
#include "drillkit/machine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "drillkit/headless_platform.h"
#include "drillkit/key_notation.h"

namespace drillkit {
namespace {

// The clock counts seconds since midnight: 86399.5 + 1.5 = 86401, which wraps at 86400 to 1.0.
TEST(Machine, SleepEndsOnTimeAcrossMidnight) {
  HeadlessPlatform platform{86399.5};
  Machine machine{platform};
  machine.sleep_for(1.5);
  EXPECT_NEAR(machine.clock_s(), 1.0, 1e-6);
}

TEST(Machine, KeysTypedDuringASleepAreReadAfterwardsInOrder) {
  HeadlessPlatform platform;
  Machine machine{platform, {"a", "b"}, EventLog::in_memory()};
  machine.sleep_for(2);
  EXPECT_EQ(machine.read_key(), "a");
  EXPECT_EQ(machine.read_key(), "b");
  EXPECT_EQ(machine.read_key(), "");
  // The stamps are the time of reading, after the 2 s sleep from 36000. The third read, which
  // found no key, leaves no line.
  EXPECT_EQ(machine.events().lines(),
            (std::vector<std::string>{"36002.000 key a", "36002.000 key b"}));
}

TEST(Machine, WaitingForAKeyWithTheScriptSpentEndsTheRunWithStatus3) {
  HeadlessPlatform platform;
  Machine machine{platform, {"x"}};
  EXPECT_EQ(machine.wait_key(AcceptedKeys::any()), "x");
  try {
    // With no student to type, a wait for a key that cannot come must throw, or the test would
    // hang.
    machine.wait_key(AcceptedKeys::any());
    FAIL() << "the wait returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, EndKind::out_of_keys);
  }
}

TEST(Machine, LogsBeepsTunesAndTheEnding) {
  HeadlessPlatform platform{100};
  Machine machine{platform, {}, EventLog::in_memory()};
  // The bell character printed on the screen is logged as a beep and takes 0.25 s, hence the tune
  // at 100.250. The tune itself does not move the clock.
  machine.screen().print("\a");
  machine.play_tune("mb L15 n45n15n15");
  try {
    machine.hand_to("menu");
    FAIL() << "hand_to returned";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.kind, EndKind::hand_over);
    EXPECT_EQ(end.argument, "menu");
  }
  EXPECT_EQ(machine.events().lines(),
            (std::vector<std::string>{"100.000 beep", "100.250 tune mb L15 n45n15n15",
                                      "100.250 start menu"}));
}

}  // namespace
}  // namespace drillkit

namespace drillkit {
namespace {

TEST(Random, StaysBelowOneAndRepeatsForTheSameSeed) {
  Random a;
  Random b;
  a.seed(36000.5);
  b.seed(36000.5);
  // Starting at the opposite ends lets the first draw set both bounds.
  float lowest = 1, highest = 0;
  for (int i = 0; i < 100000; ++i) {
    float r = a.next();
    ASSERT_EQ(r, b.next());
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  Random c;
  c.seed(36000.55);
  // Seeding again restarts a's stream, so both first draws are compared; seeds 0.05 s apart must
  // differ.
  a.seed(36000.5);
  EXPECT_NE(a.next(), c.next());
}

}  // namespace
}  // namespace drillkit

namespace drillkit {
namespace {

// Clock readings with a fraction, pauses across the powers of two where a double's spacing
// changes, and lengths that are no binary fractions: every pause ends, on time.
TEST(Machine, HeadlessPausesLandOnTheirEnd) {
  for (double start : {32766.503, 16383.9, 65535.7, 86399.95, 0.1}) {
    for (double length : {1.5, 0.1, 0.3, 2.0, 0.75}) {
      HeadlessPlatform platform{start};
      Machine machine{platform};
      machine.sleep_for(length);
      // For example 86399.95 + 1.5 gives 86401.45, expected as 1.45 on the next day.
      double expected = std::fmod(start + length, 86400.0);
      EXPECT_NEAR(machine.clock_s(), expected, 2e-6) << start << " + " << length;
    }
  }
}

}  // namespace
}  // namespace drillkit

namespace drillkit {
namespace {

// A platform that counts what the machine asks of it, whose student has typed keys that
// the program has not read yet.
class CountingPlatform : public HeadlessPlatform {
 public:
  void present(const Screen&) override { ++presents; }
  std::string read_key() override {
    // An empty string means that no key is there.
    if (typed.empty()) return {};
    std::string key = typed.front();
    typed.erase(typed.begin());
    return key;
  }
  void wait_for_key() override {
    // Counted before the base call, so a wait that ends in an exception is counted too.
    ++waits;
    if (!typed.empty()) ++waits_with_key_queued;
    HeadlessPlatform::wait_for_key();
  }
  void pause(double length_s) override {
    ++waits;
    if (!typed.empty()) ++waits_with_key_queued;
    HeadlessPlatform::pause(length_s);
  }

  std::vector<std::string> typed{"1", "2"};
  int presents = 0;
  int waits = 0;
  int waits_with_key_queued = 0;
};

TEST(Machine, APauseWithKeysTypedAheadWaitsOnceAndLeavesThemInOrder) {
  CountingPlatform platform;
  Machine machine{platform};
  machine.sleep_for(10);
  // Only the first wait may find keys in the platform's queue. Keys left there could cut every
  // following wait short and turn the pause into a busy loop.
  EXPECT_EQ(platform.waits_with_key_queued, 1);
  EXPECT_NEAR(machine.clock_s(), 36010.0, 1e-6);
  EXPECT_EQ(machine.read_key(), "1");
  EXPECT_EQ(machine.read_key(), "2");
}

TEST(Machine, AKeyWaitWithAKeyTypedAheadReturnsItWithoutWaiting) {
  CountingPlatform platform;
  Machine machine{platform};
  EXPECT_EQ(machine.wait_key(AcceptedKeys::any()), "1");
  EXPECT_EQ(machine.wait_key(AcceptedKeys::any()), "2");
  // Both keys were taken without a wait; the third call finds none, waits once and ends the run.
  EXPECT_EQ(platform.waits, 0);
  EXPECT_THROW(machine.wait_key(AcceptedKeys::any()), ProgramEnd);
  EXPECT_EQ(platform.waits, 1);
}

TEST(Machine, PresentsTheScreenOnlyWhenItChangedBeforeAWait) {
  CountingPlatform platform;
  Machine machine{platform};
  machine.sleep_for(1);
  machine.sleep_for(1);
  // The first sleep shows the new screen; the second finds it unchanged.
  EXPECT_EQ(platform.presents, 1);
  machine.screen().print("x");
  EXPECT_EQ(machine.wait_key(AcceptedKeys::any()), "1");
  EXPECT_EQ(platform.presents, 1) << "a key was there: no wait, so nothing to show";
  // The first call takes the typed "2" without waiting. The second has to wait, so it shows the
  // "x" before the run ends.
  EXPECT_THROW(
      {
        machine.wait_key(AcceptedKeys::any());
        machine.wait_key(AcceptedKeys::any());
      },
      ProgramEnd);
  EXPECT_EQ(platform.presents, 2);
}

// Each key read at a wait comes after the wait's accepts event, and the platform hears of the
// keys first, so that it can show them before the student taps one.
TEST(Machine, EveryKeyWaitLogsAndShowsWhatItTakesBeforeItsKey) {
  class OfferingPlatform : public CountingPlatform {
   public:
    void set_accepted_keys(const AcceptedKeys& keys) override {
      // The number of keys still typed proves the order: "2 typed" means the platform was told
      // before the first key was taken.
      offered.push_back(keys.notation() + " with " + std::to_string(typed.size()) + " typed");
    }
    std::vector<std::string> offered;
  };
  OfferingPlatform platform;
  Machine machine{platform, {}, EventLog::in_memory()};
  EXPECT_EQ(machine.wait_key(AcceptedKeys().add_range('1', '4')), "1");
  // The accepted keys are announced, not enforced: "2" is returned although only y and n were
  // offered, so callers must check the key themselves.
  EXPECT_EQ(machine.wait_key(AcceptedKeys().add("y").add("n")), "2");
  EXPECT_THROW(machine.wait_key(AcceptedKeys::any()), ProgramEnd);
  EXPECT_EQ(platform.offered,
            (std::vector<std::string>{"1-4 with 2 typed", "y n with 1 typed", "any with 0 typed"}));
  EXPECT_EQ(
      machine.events().lines(),
      (std::vector<std::string>{"36000.000 accepts 1-4", "36000.000 key 1", "36000.000 accepts y n",
                                "36000.000 key 2", "36000.000 accepts any"}));
}

TEST(Machine, KeysTypedAheadAreHandedOnAfterTheScriptedOnes) {
  CountingPlatform platform;
  Machine machine{platform, {"a", "b"}};
  EXPECT_EQ(machine.read_key(), "a");
  // Taking the keys empties both queues, the rest of the script ("b") and then the platform's "1"
  // and "2", so the next read finds nothing.
  EXPECT_EQ(machine.take_unread_keys(), (std::vector<std::string>{"b", "1", "2"}));
  EXPECT_EQ(machine.read_key(), "");
}

}  // namespace
}  // namespace drillkit
