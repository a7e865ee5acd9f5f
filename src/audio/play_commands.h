#pragma once
// The command strings of the shared segment device "current_play":
//   close current_play
//   open "<path>" type waveaudio alias current_play
//   set current_play time format samples        (or milliseconds / ms, the default after open)
//   play current_play from A to B / play current_play from A
// Keywords and the alias are matched ignoring case. Each command returns 0 or an
// error number (audio_errors.h); "close" returns 0 even when nothing is open. A play
// returns at once and cuts off what plays; a new play or a close cuts it off again.
// Anything else is an error and changes nothing.
#include <cstdint>
#include <mutex>
#include <string>

namespace sonorith {

// What the interpreter drives: one open file, played a range at a time.
class SegmentBackend {
 public:
  virtual ~SegmentBackend() = default;
  // Opens the file; 0 and its length in frames and its rate, or an error number.
  virtual int Open(const std::string& path, int64_t* frames, int* rate) = 0;
  // Starts playing frames [from, to) of the open file (to < 0: to the end), cutting off
  // what plays, and returns at once; 0 or an error number.
  virtual int Play(int64_t from, int64_t to) = 0;
  // Stops playing and releases the file.
  virtual void Close() = 0;
};

class PlayCommandInterpreter {
 public:
  static constexpr const char* kAlias = "current_play";

  explicit PlayCommandInterpreter(SegmentBackend& backend) : backend_(backend) {}
  // Safe to call from several threads at once; commands run one at a time.
  int Send(const std::string& command);
  bool IsOpen() const;

 private:
  int Open(const std::string& arguments);
  int Set(const std::string& arguments);
  int Play(const std::string& arguments);
  int Close(const std::string& arguments);
  int64_t ToFrames(int64_t position) const;

  SegmentBackend& backend_;
  mutable std::mutex mutex_;
  bool open_ = false;
  bool samples_ = false;  // time format: samples, else milliseconds
  int64_t length_ = 0;    // frames
  int rate_ = 0;
};

}  // namespace sonorith
