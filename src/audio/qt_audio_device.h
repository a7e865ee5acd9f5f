#pragma once
// The program's real audio device: WAV files read with libsndfile, mixed by a
// PlaybackEngine and played through Qt Multimedia on the default output.
//
// Threads: the QAudioSink and its feeding live on a thread of their own, so a busy
// GUI thread never starves the sound. Every AudioDevice call may come from any
// thread at once; a blocking SndPlaySound blocks only its caller, on a condition
// variable, until the sound has been heard to its end. Opening the output is queued
// to the audio thread, which reports back: the GUI thread never waits for it. Without
// a sound server everything still works silently: a blocking play then returns after
// the sound's length, and the device keeps looking for an output to appear.
#include <QAudioDevice>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <memory>

#include "audio/audio_device.h"
#include "audio/mixing_audio_device.h"
#include "audio/playback_engine.h"

namespace sonorith {

class QtAudioOutput;

class QtAudioDevice : public QObject, public AudioDevice {
  Q_OBJECT
 public:
  // Create on the GUI thread, after the QApplication. Opens the default output.
  explicit QtAudioDevice(QObject* parent = nullptr);
  // Releases every blocked caller and waits for calls in progress to leave.
  ~QtAudioDevice() override;

  bool PlaySound(const std::string& path) override;
  bool SndPlaySound(const std::string& path, bool async) override;
  bool SndPlaySoundIf(const std::string& path, PlayGate& gate) override;
  void StopSound() override;
  int SendString(const std::string& command) override;

  // Whether sound really goes out (false without a sound server, and until the output
  // opened at construction is ready).
  bool HasOutput() const;
  // Looks for the default output unless one is open or being opened: at construction,
  // every kRetryMs while there is none, and when the system's outputs change. Returns
  // at once; the audio thread opens it.
  void OpenDefaultOutput();
  // Whether the output stream is suspended after a long silence.
  bool IsOutputSuspended() const;
  // How long the output waits in silence before it is suspended (default one minute).
  void SetIdleSuspendMs(int ms);
  OutputFormat Format() const { return engine_.format(); }
  PlaybackEngine& engine() { return engine_; }
  // The output feeding the sound card; it lives on the audio thread (queued calls only).
  QtAudioOutput* output() const { return output_; }

  // How often the device looks for an output while it has none.
  static constexpr int kRetryMs = 5000;

 private:
  void OnOpened(bool live);
  void WakeOutput();

  class CallScope;
  PlaybackEngine engine_;
  MixingAudioDevice mixing_;
  QThread thread_;
  QtAudioOutput* output_ = nullptr;  // lives on thread_
  QTimer retry_;
  bool opening_ = false;  // an Open is queued to the audio thread (GUI thread only)
  std::atomic<int> calls_{0};
  AudioDevice* previous_ = nullptr;  // put back when this device goes

  friend std::unique_ptr<QtAudioDevice> InstallQtAudioDevice();
};

// Creates the device and installs it as Audio(); the caller keeps it for the life of
// the program (destroying it puts the previous device back).
std::unique_ptr<QtAudioDevice> InstallQtAudioDevice();

}  // namespace sonorith
