#pragma once
// The envelope of a sound for drawing: the lowest and highest sample of each pixel
// column. A file is read once into a summary (the min/max of every block of a few
// frames, channels mixed to one), small enough to keep and fast to turn into columns
// for any width; reading a long file takes a while, so it runs off the GUI thread and
// can be cancelled.
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith {

struct WaveSummary {
  int64_t frames = 0;
  int rate = 0;
  int channels = 0;
  int64_t block = 1;        // frames per summary entry
  std::vector<float> mins;  // one entry per block, in [-1, 1]
  std::vector<float> maxs;
};

// At most this many summary entries are kept (block grows with the length).
constexpr int64_t kMaxSummaryBlocks = int64_t{1} << 21;

// Frames per summary entry for a sound of this length.
int64_t SummaryBlockFor(int64_t frames);

// Returned by SummariseWave when it was cancelled.
constexpr int kWaveCancelled = -1;

// Reads the whole WAV file into a summary. 0, or the reader's error number (a file
// that is missing, not a WAV file or an encoding it cannot read); kAudioErrInvalidFile
// for a file without samples. When cancel becomes true the reading stops and
// kWaveCancelled is returned.
int SummariseWave(const std::string& path, WaveSummary* summary, const std::atomic<bool>* cancel = nullptr);

// Adds interleaved float frames to a summary being built (used by SummariseWave and
// by tests); call with consecutive chunks.
class WaveSummaryBuilder {
 public:
  WaveSummaryBuilder(int64_t frames, int rate, int channels);
  void Add(const float* interleaved, int64_t frames);
  // 16-bit frames, interleaved (full scale is 32768).
  void Add(const int16_t* interleaved, int64_t frames);
  WaveSummary Finish();

 private:
  void Take(float low, float high, int64_t count);

  WaveSummary summary_;
  int64_t in_block_ = 0;
  float low_ = 0, high_ = 0;
};

struct EnvelopeColumn {
  float low = 0;
  float high = 0;
};

// The envelope of frames [begin, end) over columns pixel columns: column x covers the
// frames from begin + x * n / columns up to the next column's start (at least one).
std::vector<EnvelopeColumn> Envelope(const WaveSummary& summary, int64_t begin, int64_t end, int columns);

}  // namespace sonorith
