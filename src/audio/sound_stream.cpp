/*
 * Wraps a WavReader so a clamped frame range of it is rendered through a SampleConverter in the
 * format the output chooses.
 */
#include "audio/sound_stream.h"

#include <algorithm>

#include "audio/audio_errors.h"

namespace sonorith {

int SoundStream::Open(const std::string& path, int64_t from, int64_t to,
                      std::unique_ptr<SoundStream>* stream) {
  auto reader = std::make_unique<WavReader>();
  int error = reader->Open(path);
  if (error != kAudioOk) return error;
  *stream = std::make_unique<SoundStream>(std::move(reader), from, to);
  return kAudioOk;
}

SoundStream::SoundStream(std::unique_ptr<WavReader> reader, int64_t from, int64_t to)
    : reader_(std::move(reader)) {
  const int64_t length = reader_->info().frames;
  from_ = std::clamp<int64_t>(from, 0, length);
  // to stays at or above from_: with 1000 frames, from 1200 and to 500 both become 1000.
  to_ = to < 0 ? length : std::clamp<int64_t>(to, from_, length);
}

void SoundStream::SetOutputFormat(const OutputFormat& format) {
  const WavInfo& info = reader_->info();
  bool ok = reader_->Seek(from_);
  // A failed seek gives zero input frames, so Render yields nothing; converter_ is destroyed
  // before reader_, keeping the captured pointer valid.
  int64_t frames = ok ? to_ - from_ : 0;
  WavReader* reader = reader_.get();
  prepared_for_ = format;
  converter_ =
      std::make_unique<SampleConverter>(info.rate, info.channels, format.rate, format.channels, frames,
                                        [reader](float* out, int64_t n) { return reader->Read(out, n); });
}

int64_t SoundStream::Render(float* out, int64_t frames) {
  return converter_ ? converter_->Produce(out, frames) : 0;
}

}  // namespace sonorith
