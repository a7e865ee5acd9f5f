/*
 * Keeps the process-wide audio device in an atomic pointer; Audio() falls back to a device that
 * plays nothing when none is installed.
 */
#include "audio/audio_device.h"

#include <atomic>

namespace sonorith {
namespace {

class SilentDevice : public AudioDevice {
 public:
  bool PlaySound(const std::string&) override { return true; }
  bool SndPlaySound(const std::string&, bool) override { return true; }
  bool SndPlaySoundIf(const std::string&, PlayGate& gate) override {
    // The gate is still asked, so a refused gate gives false as the interface requires.
    return gate.Admit([] {});
  }
  void StopSound() override {}
  int SendString(const std::string&) override { return 0; }
};

SilentDevice g_silent;
std::atomic<AudioDevice*> g_device{nullptr};

}  // namespace

AudioDevice& Audio() {
  AudioDevice* device = g_device.load();
  return device ? *device : g_silent;
}

AudioDevice* SetAudioDevice(AudioDevice* device) { return g_device.exchange(device); }

}  // namespace sonorith
