#include "audio/wav_reader.h"

#include <sndfile.h>

#include "audio/audio_errors.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

bool IsWavContainer(int format) {
  switch (format & SF_FORMAT_TYPEMASK) {
    case SF_FORMAT_WAV:
    case SF_FORMAT_WAVEX:
    case SF_FORMAT_RF64:
      return true;
    default:
      return false;
  }
}

bool IsPlayableEncoding(int format) {
  switch (format & SF_FORMAT_SUBMASK) {
    case SF_FORMAT_PCM_U8:
    case SF_FORMAT_PCM_S8:
    case SF_FORMAT_PCM_16:
    case SF_FORMAT_PCM_24:
    case SF_FORMAT_PCM_32:
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
    case SF_FORMAT_ULAW:
    case SF_FORMAT_ALAW:
    case SF_FORMAT_IMA_ADPCM:
    case SF_FORMAT_MS_ADPCM:
      return true;
    default:
      return false;
  }
}

}  // namespace

WavReader::~WavReader() { Close(); }

void WavReader::Close() {
  if (file_) sf_close(file_);
  file_ = nullptr;
  info_ = WavInfo();
}

int WavReader::Open(const std::string& requested) {
  Close();
  if (requested.empty()) return kAudioErrFileNotFound;
  // The file name may differ in case from the one asked for (the lesson data was made on
  // a case-insensitive file system).
  std::string path = requested;
  if (!FileExists(path)) path = FindFileNoCase(FolderOfPath(requested), FileNameOfPath(requested));
  // Only regular files: opening a FIFO or a device named .wav would block or read forever.
  if (path.empty() || !FileExists(path)) return kAudioErrFileNotFound;
  SF_INFO sf{};
  SNDFILE* file = sf_open(path.c_str(), SFM_READ, &sf);
  if (!file) return kAudioErrInvalidFile;
  int error = kAudioOk;
  if (!IsWavContainer(sf.format))
    error = kAudioErrInvalidFile;
  else if (!IsPlayableEncoding(sf.format) || sf.channels < 1 || sf.channels > 2)
    error = kAudioErrUnsupportedEncoding;
  else if (sf.samplerate < kMinWavRate || sf.samplerate > kMaxWavRate || sf.frames < 0)
    error = kAudioErrInvalidFile;
  if (error != kAudioOk) {
    sf_close(file);
    return error;
  }
  // Integer samples become floats in [-1, 1]; float files are clipped at the output.
  sf_command(file, SFC_SET_NORM_FLOAT, nullptr, SF_TRUE);
  file_ = file;
  info_.frames = sf.frames;
  info_.rate = sf.samplerate;
  info_.channels = sf.channels;
  return kAudioOk;
}

bool WavReader::Seek(int64_t frame) {
  if (!file_) return false;
  if (frame < 0) frame = 0;
  if (frame > info_.frames) frame = info_.frames;
  return sf_seek(file_, frame, SEEK_SET) >= 0;
}

int64_t WavReader::Read(float* out, int64_t frames) {
  if (!file_ || frames <= 0) return 0;
  sf_count_t got = sf_readf_float(file_, out, frames);
  return got > 0 ? got : 0;
}

int64_t WavReader::ReadShorts(int16_t* out, int64_t frames) {
  if (!file_ || frames <= 0) return 0;
  sf_count_t got = sf_readf_short(file_, out, frames);
  return got > 0 ? got : 0;
}

}  // namespace sonorith
