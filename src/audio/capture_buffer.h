#pragma once
// Where a recording collects while the microphone delivers it: 16-bit mono samples
// arriving as little-endian bytes from the capture thread, read out once by the
// recorder when it stops. A recording has an upper limit so that a forgotten
// recorder cannot take all memory: past it, samples are dropped and the first
// append that reaches it says so once.
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

namespace sonorith {

// Recording format: PCM, one channel, 44 100 samples per second, 16 bits.
constexpr int kRecordingRate = 44100;
constexpr int kRecordingChannels = 1;
constexpr int kRecordingBits = 16;
// The longest recording kept.
constexpr int kMaxRecordingSeconds = 600;
constexpr size_t kMaxRecordingSamples = static_cast<size_t>(kMaxRecordingSeconds) * kRecordingRate;

class CaptureBuffer {
 public:
  enum class Append { kTaken, kLimitReached, kClosed };

  explicit CaptureBuffer(size_t limit = kMaxRecordingSamples) : limit_(limit) {}

  // Empties the buffer and opens it for a new recording.
  void Start();
  // Adds bytes of little-endian 16-bit samples (a sample may be split across calls).
  // kLimitReached is returned once, by the call that filled the buffer; later calls
  // and calls after Close are kClosed.
  Append AddBytes(const char* bytes, size_t count);
  // Closes the buffer and hands over what it holds; it is empty afterwards.
  std::vector<int16_t> Close();
  // Samples held so far.
  size_t Size() const;
  // Appends the samples from position from on to out (a listener following the
  // recording as it grows); returns how many.
  size_t CopySince(size_t from, std::vector<int16_t>& out) const;
  bool IsOpen() const;
  size_t Limit() const { return limit_; }

 private:
  mutable std::mutex mutex_;
  const size_t limit_;
  std::vector<int16_t> samples_;
  bool open_ = false;
  bool full_ = false;
  bool has_odd_byte_ = false;
  unsigned char odd_byte_ = 0;
};

}  // namespace sonorith
