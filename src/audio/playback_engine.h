#pragma once
// The mixer behind the real audio device: two channels (the system-sound channel
// and the shared "current_play" segment device), each playing at most one sound;
// starting a sound on a channel cuts off the one playing there. The output layer
// pulls mixed frames with Render and reports how far the listener has heard with
// SetHeardFrames, which is what lets a blocking play return when its sound has
// really ended rather than when it was handed to the sound server.
//
// Thread safety: every member may be called from any thread; one mutex guards the
// state and is only ever held briefly. Files are opened and prepared by the caller
// before Start, and Render reads and converts the playing sounds without it, so a slow
// disc never holds up a caller (a click on the GUI thread) or the output.
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "audio/sound_stream.h"

namespace sonorith {

class PlaybackEngine {
 public:
  enum Channel : int { kSystemChannel = 0, kSegmentChannel = 1 };
  static constexpr int kChannelCount = 2;
  using Ticket = uint64_t;  // 0 is never a playing sound
  using Clock = std::chrono::steady_clock;
  // How long past its length a sound may take before a blocking wait gives up on
  // the output (a stalled sound server must not hang a worker).
  static constexpr std::chrono::milliseconds kOutputSlack{2000};

  explicit PlaybackEngine(OutputFormat format = {});
  ~PlaybackEngine();
  PlaybackEngine(const PlaybackEngine&) = delete;
  PlaybackEngine& operator=(const PlaybackEngine&) = delete;

  // --- callers -----------------------------------------------------------------
  // Readies the stream for the output's format (seeks the file: call without locks).
  void Prepare(SoundStream& stream) const;
  // Plays the stream on the channel, cutting off what plays there. Without an output
  // the sound "plays" silently for its length. Returns its ticket (0 after Shutdown).
  // Quick when the stream was prepared: it touches no file under the lock.
  Ticket Start(Channel channel, std::unique_ptr<SoundStream> stream);
  // Cuts off the channel's sound.
  void Stop(Channel channel);
  // Whether the channel has a sound not yet heard to its end.
  bool IsPlaying(Channel channel) const;
  // Returns once the ticket's sound has been heard to its end or was cut off; in any
  // case after its length plus kOutputSlack (its length alone without an output).
  void WaitForEnd(Ticket ticket);
  // Ends everything and releases every waiter; later Starts play nothing.
  void Shutdown();

  // --- the output --------------------------------------------------------------
  OutputFormat format() const;
  // A live output with this format starts; stream positions restart at 0.
  void AttachOutput(const OutputFormat& format);
  // The output is gone: sounds in progress finish by the clock, silently.
  void DetachOutput();
  bool HasOutput() const;
  // Mixes frames frames into out (format().channels interleaved), silence where
  // nothing plays; values are not clipped. One output renders at a time.
  void Render(float* out, int64_t frames);
  // Frames of the output stream the listener has heard so far.
  void SetHeardFrames(int64_t frames);
  int64_t written_frames() const;
  int64_t heard_frames() const;

 private:
  struct Record {
    Channel channel = kSystemChannel;
    bool active = false;           // still being rendered
    int64_t end_frame = -1;        // output frame where it ends (once rendered or cut)
    Clock::time_point deadline{};  // latest time a waiter waits
  };
  struct Voice {
    Ticket ticket = 0;
    std::unique_ptr<SoundStream> stream;
  };

  void CutLocked(Channel channel, std::vector<std::unique_ptr<SoundStream>>* dispose);
  Clock::duration FramesToDuration(int64_t frames) const;
  void SweepLocked(Clock::time_point now);

  // Render, AttachOutput and DetachOutput (the output's thread) hold this one while they
  // run, so a sound taken out of its voice to be rendered is never looked at meanwhile.
  std::mutex render_mutex_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  OutputFormat format_;
  bool has_output_ = false;
  bool shutdown_ = false;
  int64_t written_ = 0;
  int64_t heard_ = 0;
  Ticket next_ticket_ = 0;
  std::array<Voice, kChannelCount> voices_;
  std::array<Ticket, kChannelCount> last_ticket_{};
  std::map<Ticket, Record> records_;
  std::array<std::vector<float>, kChannelCount> scratch_;  // each voice's frames (render_mutex_)
};

}  // namespace sonorith
