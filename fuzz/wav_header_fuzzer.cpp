// Arbitrary bytes as a WAV file opened and read through the program's reader.
// Checks: a file that opens has a channel count and rate the player takes; reading
// never returns more frames than asked for or than the file has, and seeking stays
// inside it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "audio/wav_reader.h"
#include "fuzz_file.h"

using namespace sonorith;
using sonorith::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  WavReader reader;
  if (reader.Open(fuzz::WriteFile("sound.wav", data, size)) != 0) {
    Check(!reader.IsOpen());
    return 0;
  }
  const WavInfo& info = reader.info();
  Check(info.channels == 1 || info.channels == 2);
  Check(info.rate >= kMinWavRate && info.rate <= kMaxWavRate);
  Check(info.frames >= 0);

  constexpr int64_t kChunk = 512;
  std::vector<float> floats(kChunk * 2);
  std::vector<int16_t> shorts(kChunk * 2);
  int64_t total = 0;
  for (int i = 0; i < 64; ++i) {  // at most 32768 frames: a large file is read in part
    const int64_t n = i % 2 ? reader.ReadShorts(shorts.data(), kChunk) : reader.Read(floats.data(), kChunk);
    Check(n >= 0 && n <= kChunk);
    if (n == 0) break;
    total += n;
  }
  Check(total <= info.frames);
  if (reader.Seek(info.frames / 2)) Check(reader.Read(floats.data(), kChunk) <= kChunk);
  reader.Seek(info.frames + 10);
  Check(reader.Read(floats.data(), kChunk) == 0);
  return 0;
}
