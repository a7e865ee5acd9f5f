/*
 * Turns a WAV file or an interleaved buffer in memory into mono samples at kAnalysisRate. Both
 * entry points cap the frame count with FramesToRead, wrap their source in a read callback and
 * pass it to Convert. Convert pulls the converter's output in chunks, while a wrapping lambda
 * measures peak and clipping on the samples before conversion. SourceFormat keeps the original's
 * rate and full length and maps positions both ways.
 */
#include "feedback/analysis_audio.h"

#include <algorithm>
#include <cmath>

#include "audio/audio_errors.h"
#include "audio/sample_converter.h"
#include "audio/wav_reader.h"

namespace sonorith {
namespace {

constexpr int64_t kChunkFrames = 4096;

// Pulls everything from a source through the converter while noting peak and clipping
// of the original samples (resampling would smooth the rails away).
void Convert(int rate, int channels, int64_t frames, const SampleConverter::Source& read,
             AnalysisAudio& out) {
  out.samples.clear();
  // Scans got*channels values because the buffer holds interleaved original samples; peak and
  // clipped_samples only grow, so out must start at zero, as both callers ensure.
  auto watched = [&out, &read, channels](float* buffer, int64_t n) {
    const int64_t got = read(buffer, n);
    for (int64_t i = 0; i < got * channels; ++i) {
      const float magnitude = std::fabs(buffer[i]);
      out.peak = std::max(out.peak, magnitude);
      if (magnitude >= kClipLevel) ++out.clipped_samples;
    }
    return got;
  };
  SampleConverter converter(rate, channels, kAnalysisRate, 1, frames, watched);
  // Sized from the converter's estimate, then trimmed to what was produced, so a source that runs
  // short leaves no zero tail.
  out.samples.resize(static_cast<size_t>(converter.output_frames()));
  int64_t produced = 0;
  while (produced < static_cast<int64_t>(out.samples.size())) {
    const int64_t n = converter.Produce(out.samples.data() + produced,
                                        std::min<int64_t>(kChunkFrames, out.samples.size() - produced));
    // A zero count ends the loop once the source runs dry.
    if (n <= 0) break;
    produced += n;
  }
  out.samples.resize(static_cast<size_t>(produced));
}

int64_t FramesToRead(int64_t frames, int rate, double max_seconds, bool& cut) {
  // A negative max_seconds reads nothing; for example, 100000 frames at 16000 Hz with 5 s give a
  // limit of 80000, cut true, and 80000 frames.
  const double limit = std::max(0.0, max_seconds) * rate;
  cut = static_cast<double>(frames) > limit;
  return cut ? static_cast<int64_t>(limit) : frames;
}

}  // namespace

int64_t SourceFormat::ToAnalysis(int64_t source_sample) const {
  if (rate <= 0) return 0;
  return static_cast<int64_t>(std::llround(static_cast<double>(source_sample) * kAnalysisRate / rate));
}

int64_t SourceFormat::ToSource(int64_t analysis_sample) const {
  if (rate <= 0) return 0;
  const int64_t s = std::llround(static_cast<double>(analysis_sample) * rate / kAnalysisRate);
  // For example, analysis sample 16000 at 44100 Hz gives 44100, which is then capped at frames.
  return std::clamp<int64_t>(s, 0, frames);
}

int LoadAnalysisAudio(const std::string& path, double max_seconds, AnalysisAudio& out) {
  // Reset first, so a failed open leaves no old samples or counts.
  out = AnalysisAudio();
  WavReader reader;
  if (int error = reader.Open(path)) return error;
  const WavInfo info = reader.info();
  out.source = {info.rate, info.frames};
  const int64_t frames = FramesToRead(info.frames, info.rate, max_seconds, out.cut);
  int64_t left = frames;
  Convert(
      info.rate, info.channels, frames,
      [&reader, &left](float* buffer, int64_t n) {
        // left keeps the converter from reading past the capped frame count.
        const int64_t got = reader.Read(buffer, std::min(n, left));
        left -= got;
        return got;
      },
      out);
  return kAudioOk;
}

AnalysisAudio MakeAnalysisAudio(const float* interleaved, int64_t frames, int rate, int channels,
                                double max_seconds) {
  AnalysisAudio out;
  // Rejected input returns default audio with no samples and source rate 0, so Seconds and
  // ToAnalysis give 0.
  if (!interleaved || frames <= 0 || rate < kMinWavRate || rate > kMaxWavRate || channels < 1 || channels > 2)
    return out;
  out.source = {rate, frames};
  const int64_t wanted = FramesToRead(frames, rate, max_seconds, out.cut);
  int64_t position = 0;
  Convert(
      rate, channels, wanted,
      [&](float* buffer, int64_t n) {
        const int64_t got = std::min(n, wanted - position);
        std::copy_n(interleaved + position * channels, got * channels, buffer);
        position += got;
        return got;
      },
      out);
  return out;
}

}  // namespace sonorith
