#pragma once
// The audio operations the program relies on, as an interface the UI layer
// implements (Qt Multimedia) and tests replace (a recording fake).
//
// Two channels:
//  - the system-sound channel: PlaySound / SndPlaySound / StopSound. A new sound
//    replaces one still playing; the blocking form of SndPlaySound returns only
//    when the sound has ended and blocks just the calling (worker) thread.
//  - the shared segment device "current_play", driven by command strings:
//      "close current_play"
//      "open \"<path>\" type waveaudio alias current_play"
//      "set current_play time format samples"
//      "play current_play from A to B" / "play current_play from A" / "play current_play from 0"
//    SendString returns 0 on success or an error number. A new play or a close cuts
//    off what is playing; no play waits for its end.
#include <functional>
#include <string>

namespace sonorith {

// Makes "is this sound still wanted?" and its start one step, for a player whose stop
// must never be followed by one more sound. The device opens the file first and then
// hands the start (quick: the sound only goes to the mixer) to Admit, which runs it
// only while playing is wanted, under the same lock the player's stop takes.
class PlayGate {
 public:
  virtual ~PlayGate() = default;
  // Runs start and returns true while playing is wanted; false, without running it, otherwise.
  virtual bool Admit(const std::function<void()>& start) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Starts playing the file and returns at once; false when it cannot be played.
  virtual bool PlaySound(const std::string& path) = 0;
  // Asynchronous: as PlaySound. Blocking: returns when the sound has ended.
  virtual bool SndPlaySound(const std::string& path, bool async) = 0;
  // Blocking play that starts only if the gate admits it; returns when the sound has
  // ended. False when the gate refused (nothing changes) or the file cannot be played.
  virtual bool SndPlaySoundIf(const std::string& path, PlayGate& gate) = 0;
  // Stops whatever the system-sound channel plays.
  virtual void StopSound() = 0;
  // One command string on the shared device; 0 or an error number.
  virtual int SendString(const std::string& command) = 0;
};

// The device every caller uses: the installed one, or a silent device that
// accepts everything and plays nothing (no sound server, core-only tests).
AudioDevice& Audio();
// Installs a device (nullptr: the silent one); returns the previous one.
AudioDevice* SetAudioDevice(AudioDevice* device);

}  // namespace sonorith
