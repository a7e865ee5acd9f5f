/*
 * Builds a compact min/max summary of a WAV file and turns it into pixel-column envelopes.
 * SummariseWave reads 16-bit chunks and feeds them to a WaveSummaryBuilder. The builder mixes
 * channels to their mean and closes one min/max entry every block frames; Finish flushes a partial
 * block. Envelope maps each column's frame range to summary blocks and merges their extremes, so
 * drawing cost depends on the entry count, not on the file length.
 */
#include "audio/wave_envelope.h"

#include <algorithm>

#include "audio/audio_errors.h"
#include "audio/wav_reader.h"

namespace sonorith {

int64_t SummaryBlockFor(int64_t frames) {
  // Ceiling division keeps the entry count at most kMaxSummaryBlocks. For example, 5,000,000
  // frames give block 3 and 1,666,667 entries, while short sounds get block 1.
  return std::max<int64_t>(1, (frames + kMaxSummaryBlocks - 1) / kMaxSummaryBlocks);
}

WaveSummaryBuilder::WaveSummaryBuilder(int64_t frames, int rate, int channels) {
  summary_.frames = frames;
  summary_.rate = rate;
  summary_.channels = channels;
  summary_.block = SummaryBlockFor(frames);
  const auto blocks = static_cast<size_t>((frames + summary_.block - 1) / summary_.block);
  summary_.mins.reserve(blocks);
  summary_.maxs.reserve(blocks);
}

void WaveSummaryBuilder::Add(const float* interleaved, int64_t frames) {
  const int channels = std::max(1, summary_.channels);
  const float scale = 1.0f / static_cast<float>(channels);
  for (int64_t f = 0; f < frames; ++f) {
    const float* frame = interleaved + f * channels;
    float value = frame[0];
    for (int c = 1; c < channels; ++c) value += frame[c];
    if (channels > 1) value *= scale;
    // The first frame of a block starts fresh extremes, so no value from the previous block leaks
    // in.
    if (in_block_ == 0) {
      low_ = high_ = value;
    } else {
      low_ = std::min(low_, value);
      high_ = std::max(high_, value);
    }
    if (++in_block_ == summary_.block) {
      summary_.mins.push_back(low_);
      summary_.maxs.push_back(high_);
      in_block_ = 0;
    }
  }
}

// Adds the extremes of count consecutive frames that all fall in the current block.
void WaveSummaryBuilder::Take(float low, float high, int64_t count) {
  if (in_block_ == 0) {
    low_ = low;
    high_ = high;
  } else {
    low_ = std::min(low_, low);
    high_ = std::max(high_, high);
  }
  in_block_ += count;
  if (in_block_ == summary_.block) {
    summary_.mins.push_back(low_);
    summary_.maxs.push_back(high_);
    in_block_ = 0;
  }
}

void WaveSummaryBuilder::Add(const int16_t* interleaved, int64_t frames) {
  constexpr float kScale = 1.0f / 32768.0f;
  const int channels = std::max(1, summary_.channels);
  int64_t f = 0;
  while (f < frames) {
    // A run never crosses a block boundary, so Take closes at most one entry per call. With block
    // 3, in_block_ 2 and 10 frames, the runs are 1, 3, 3 and 3.
    const int64_t run = std::min(frames - f, summary_.block - in_block_);
    int low = 0, high = 0;
    if (channels == 1) {
      const int16_t* p = interleaved + f;
      low = high = p[0];
      for (int64_t i = 1; i < run; ++i) {
        low = std::min<int>(low, p[i]);
        high = std::max<int>(high, p[i]);
      }
      Take(static_cast<float>(low) * kScale, static_cast<float>(high) * kScale, run);
    } else {
      // Channels mixed: their sum, scaled once at the end.
      for (int64_t i = 0; i < run; ++i) {
        const int16_t* frame = interleaved + (f + i) * channels;
        int sum = 0;
        for (int c = 0; c < channels; ++c) sum += frame[c];
        // Sums stay integers (two full-scale channels reach -65536) and are scaled only once per
        // run.
        if (i == 0) low = high = sum;
        low = std::min(low, sum);
        high = std::max(high, sum);
      }
      const float scale = kScale / static_cast<float>(channels);
      Take(static_cast<float>(low) * scale, static_cast<float>(high) * scale, run);
    }
    f += run;
  }
}

WaveSummary WaveSummaryBuilder::Finish() {
  if (in_block_ > 0) {
    summary_.mins.push_back(low_);
    summary_.maxs.push_back(high_);
    in_block_ = 0;
  }
  // The length is what was really read (a truncated file is shorter than its header says).
  const int64_t read = static_cast<int64_t>(summary_.mins.size());
  // Example: the header says 10 frames with block 1 but only 7 were read, so frames becomes 7 and
  // Envelope never maps columns past the data.
  if (read * summary_.block < summary_.frames) summary_.frames = read * summary_.block;
  return std::move(summary_);
}

int SummariseWave(const std::string& path, WaveSummary* summary, const std::atomic<bool>* cancel) {
  WavReader reader;
  if (int error = reader.Open(path)) return error;
  const WavInfo info = reader.info();
  if (info.frames <= 0) return kAudioErrInvalidFile;
  WaveSummaryBuilder builder(info.frames, info.rate, info.channels);
  constexpr int64_t kChunkFrames = 65536;
  std::vector<int16_t> chunk(static_cast<size_t>(kChunkFrames * info.channels));
  for (int64_t total = 0; total < info.frames;) {
    // The flag is checked once per 65,536-frame chunk, so a cancel takes effect after at most one
    // more read.
    if (cancel && cancel->load(std::memory_order_relaxed)) return kWaveCancelled;
    const int64_t got = reader.ReadShorts(chunk.data(), kChunkFrames);
    // A short or failed read ends the loop early; Finish then trims frames to what was read.
    if (got <= 0) break;
    builder.Add(chunk.data(), got);
    total += got;
  }
  *summary = builder.Finish();
  return summary->mins.empty() ? kAudioErrInvalidFile : 0;
}

std::vector<EnvelopeColumn> Envelope(const WaveSummary& summary, int64_t begin, int64_t end, int columns) {
  std::vector<EnvelopeColumn> out;
  const auto blocks = static_cast<int64_t>(summary.mins.size());
  if (columns <= 0 || blocks == 0) return out;
  begin = std::clamp<int64_t>(begin, 0, summary.frames);
  end = std::clamp<int64_t>(end, begin, summary.frames);
  const int64_t n = end - begin;
  out.resize(static_cast<size_t>(columns));
  for (int x = 0; x < columns; ++x) {
    // Example: 1000 frames over 3 columns give [0,333), [333,666) and [666,1000). When there are
    // more columns than frames, the at-least-one rule makes neighbouring columns share a frame.
    const int64_t from = begin + n * x / columns;
    const int64_t to = std::max(from + 1, begin + n * (x + 1) / columns);
    // Both indexes are clamped to the last entry, so an empty range (begin equal to end) or a
    // range at the very end still reads a valid block.
    const int64_t first = std::min(from / summary.block, blocks - 1);
    const int64_t last = std::clamp((to - 1) / summary.block, first, blocks - 1);
    float low = summary.mins[static_cast<size_t>(first)];
    float high = summary.maxs[static_cast<size_t>(first)];
    for (int64_t b = first + 1; b <= last; ++b) {
      low = std::min(low, summary.mins[static_cast<size_t>(b)]);
      high = std::max(high, summary.maxs[static_cast<size_t>(b)]);
    }
    out[static_cast<size_t>(x)] = {low, high};
  }
  return out;
}

}  // namespace sonorith
