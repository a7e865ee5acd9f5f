// The real pause: how it answers, and that a stop ends it at once.
#include "utils/sleeper.h"

#include <gtest/gtest.h>

#include <thread>

namespace sonorith {
namespace {

struct Owner {
  std::mutex mutex;
  std::condition_variable wake;
  bool stopped = false;
  StopCondition Condition() {
    return StopCondition{mutex, wake, [this] { return stopped; }};
  }
  void Stop() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopped = true;
    }
    wake.notify_all();
  }
};

TEST(Sleeper, NoPauseAnswersWhetherTheOwnerGoesOn) {
  Owner owner;
  EXPECT_TRUE(RealSleeper().SleepSeconds(0, owner.Condition()));
  EXPECT_TRUE(RealSleeper().SleepSeconds(-3, owner.Condition()));
  owner.Stop();
  EXPECT_FALSE(RealSleeper().SleepSeconds(0, owner.Condition()));
  EXPECT_FALSE(RealSleeper().SleepSeconds(3600, owner.Condition()));  // stopped already: no wait
}

TEST(Sleeper, AStopEndsAPauseOfAnHour) {
  Owner owner;
  bool whole = true;
  std::thread pausing([&] { whole = RealSleeper().SleepSeconds(3600, owner.Condition()); });
  owner.Stop();  // before or during the pause: either way it ends now
  pausing.join();
  EXPECT_FALSE(whole);
}

TEST(Sleeper, TheInstalledSleeperIsUsedUntilRemoved) {
  struct Counting : Sleeper {
    int calls = 0;
    bool SleepSeconds(int, const StopCondition&) override { return ++calls > 0; }
  } counting;
  Owner owner;
  Sleeper* previous = SetSleeper(&counting);
  EXPECT_EQ(&Sleep(), &counting);
  EXPECT_TRUE(Sleep().SleepSeconds(3600, owner.Condition()));
  EXPECT_EQ(counting.calls, 1);
  EXPECT_EQ(SetSleeper(previous), &counting);
  EXPECT_EQ(&Sleep(), &RealSleeper());
}

}  // namespace
}  // namespace sonorith
