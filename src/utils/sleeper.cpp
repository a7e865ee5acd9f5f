#include "utils/sleeper.h"

#include <atomic>
#include <chrono>
#include <thread>

namespace sonorith {
namespace {

class RealSleeper : public Sleeper {
 public:
  void SleepSeconds(int seconds) override {
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::seconds(seconds));
  }
};

RealSleeper g_real;
std::atomic<Sleeper*> g_sleeper{nullptr};

}  // namespace

Sleeper& Sleep() {
  Sleeper* s = g_sleeper.load();
  return s ? *s : g_real;
}

Sleeper* SetSleeper(Sleeper* sleeper) { return g_sleeper.exchange(sleeper); }

}  // namespace sonorith
