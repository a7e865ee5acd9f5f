#pragma once
// Sleeping in whole seconds, replaceable so tests of paced sequences
// (segment playback, automatic play) need not wait for real.
namespace sonorith {

class Sleeper {
 public:
  virtual ~Sleeper() = default;
  virtual void SleepSeconds(int seconds) = 0;
};

// The installed sleeper, or the real one.
Sleeper& Sleep();
// Installs a sleeper (nullptr: the real one); returns the previous one.
Sleeper* SetSleeper(Sleeper* sleeper);

}  // namespace sonorith
