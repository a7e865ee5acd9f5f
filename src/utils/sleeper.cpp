/*
 * Pauses are served through an atomic pointer. Sleep() uses whatever SetSleeper installed and
 * falls back to the real sleeper, which waits on the owner's StopCondition.
 */
#include "utils/sleeper.h"

#include <atomic>
#include <chrono>

namespace sonorith {
namespace {

class WaitingSleeper : public Sleeper {
 public:
  bool SleepSeconds(int seconds, const StopCondition& stop) override {
    std::unique_lock<std::mutex> lock(stop.mutex);
    if (seconds <= 0) return !stop.stopped();
    // wait_for with a predicate returns the predicate's final value, so a stop gives false and a
    // full timeout gives true.
    return !stop.wake.wait_for(lock, std::chrono::seconds(seconds), stop.stopped);
  }
};

WaitingSleeper g_real;
std::atomic<Sleeper*> g_sleeper{nullptr};

}  // namespace

Sleeper& Sleep() {
  Sleeper* s = g_sleeper.load();
  return s ? *s : g_real;
}

Sleeper& RealSleeper() { return g_real; }

Sleeper* SetSleeper(Sleeper* sleeper) { return g_sleeper.exchange(sleeper); }

}  // namespace sonorith
