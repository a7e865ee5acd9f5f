#pragma once
// One sound being played: a range of a WAV file, decoded and converted a chunk
// at a time to the output's format as the output asks for it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "audio/sample_converter.h"
#include "audio/wav_reader.h"

namespace sonorith {

struct OutputFormat {
  int rate = 44100;
  int channels = 2;
  bool operator==(const OutputFormat& o) const { return rate == o.rate && channels == o.channels; }
  bool operator!=(const OutputFormat& o) const { return !(*this == o); }
};

class SoundStream {
 public:
  // Opens path and plays frames [from, to) of it; to < 0 means to the end. The range
  // is clamped to the file. Returns 0 and sets *stream, or an error number.
  static int Open(const std::string& path, int64_t from, int64_t to, std::unique_ptr<SoundStream>* stream);
  // Plays all of an already opened file from its current position.
  explicit SoundStream(std::unique_ptr<WavReader> reader, int64_t from = 0, int64_t to = -1);
  virtual ~SoundStream() = default;
  SoundStream(const SoundStream&) = delete;
  SoundStream& operator=(const SoundStream&) = delete;

  const WavInfo& source_info() const { return reader_->info(); }
  int64_t source_frames() const { return to_ - from_; }

  // Chooses the output format; must precede Render. Restarts the conversion (and so
  // seeks the file).
  void SetOutputFormat(const OutputFormat& format);
  // Whether SetOutputFormat chose this format last.
  bool IsPreparedFor(const OutputFormat& format) const { return converter_ && prepared_for_ == format; }
  // Output frames the whole range becomes.
  int64_t output_frames() const { return converter_ ? converter_->output_frames() : 0; }
  int64_t rendered_frames() const { return converter_ ? converter_->produced() : 0; }
  // Writes up to frames output frames (interleaved floats); fewer only at the end.
  // Reads and converts the file: the mixer calls it without holding its lock.
  virtual int64_t Render(float* out, int64_t frames);

 private:
  std::unique_ptr<WavReader> reader_;
  int64_t from_ = 0, to_ = 0;
  std::unique_ptr<SampleConverter> converter_;
  OutputFormat prepared_for_;
};

}  // namespace sonorith
