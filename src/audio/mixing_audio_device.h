#pragma once
// The audio device's behaviour, independent of any sound system: the system-sound
// channel and the "current_play" command device, both playing through a
// PlaybackEngine. The UI layer feeds the engine to the sound card; tests render it
// by hand.
#include <functional>
#include <memory>
#include <string>

#include "audio/audio_device.h"
#include "audio/play_commands.h"
#include "audio/playback_engine.h"

namespace sonorith {

class MixingAudioDevice : public AudioDevice {
 public:
  explicit MixingAudioDevice(PlaybackEngine& engine);

  // The system-sound channel. A file that cannot be played still cuts off the sound
  // playing and returns false; an empty path only stops the channel. The blocking form
  // returns when the sound has been heard to its end, or was cut off by another.
  bool PlaySound(const std::string& path) override;
  bool SndPlaySound(const std::string& path, bool async) override;
  // The file is opened and readied before the gate is asked, so the gate's lock is held
  // only while the sound is handed to the mixer.
  bool SndPlaySoundIf(const std::string& path, PlayGate& gate) override;
  void StopSound() override;
  // The "current_play" commands (play_commands.h).
  int SendString(const std::string& command) override;

  // Called after a sound has been handed to the engine (before a blocking play waits),
  // e.g. to wake a suspended output. Set before the device is used.
  void SetStartHook(std::function<void()> hook) { start_hook_ = std::move(hook); }

 private:
  class SegmentPlayer : public SegmentBackend {
   public:
    SegmentPlayer(PlaybackEngine& engine, const std::function<void()>& hook) : engine_(engine), hook_(hook) {}
    int Open(const std::string& path, int64_t* frames, int* rate) override;
    int Play(int64_t from, int64_t to) override;
    void Close() override;

   private:
    PlaybackEngine& engine_;
    const std::function<void()>& hook_;
    std::string path_;
  };

  // The file opened and readied for the output, or nullptr when it cannot be played.
  std::unique_ptr<SoundStream> OpenPrepared(const std::string& path);

  PlaybackEngine& engine_;
  std::function<void()> start_hook_;
  SegmentPlayer segments_;
  PlayCommandInterpreter commands_;
};

}  // namespace sonorith
