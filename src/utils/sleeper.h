#pragma once
// Pauses in whole seconds that a stop cuts short, replaceable so tests of paced
// sequences (segment playback, automatic play) need not wait for real.
//
// A pause waits on its owner's StopCondition: a mutex, a condition variable and a
// test of "stopped" that is read under the mutex. Whoever stops the owner changes
// what the test reads while holding the mutex and then notifies the condition
// variable, so the pause ends at once instead of running out its seconds.
#include <condition_variable>
#include <functional>
#include <mutex>

namespace sonorith {

struct StopCondition {
  std::mutex& mutex;
  std::condition_variable& wake;
  std::function<bool()> stopped;  // called with mutex held
};

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  // Waits the seconds, or less once stop.stopped() holds. True when the whole pause
  // ran, false when it was cut short or the owner had stopped already.
  virtual bool SleepSeconds(int seconds, const StopCondition& stop) = 0;
};

// The installed sleeper, or the real one.
Sleeper& Sleep();
// The sleeper that really waits, whatever is installed.
Sleeper& RealSleeper();
// Installs a sleeper (nullptr: the real one); returns the previous one.
Sleeper* SetSleeper(Sleeper* sleeper);

}  // namespace sonorith
