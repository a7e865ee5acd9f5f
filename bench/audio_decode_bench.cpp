// Decoding and converting sounds: the cost of starting a sound (open, seek, first
// output block) for a word and for a 10-minute file, and the cost per second of
// sound of converting to the 44.1 kHz stereo output.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "audio/sound_stream.h"

namespace {

std::string MakeFile(const std::string& name, int rate, int channels, long frames) {
  std::string path =
      std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/sonorith_bench_" + name;
  SF_INFO info{};
  info.samplerate = rate;
  info.channels = channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* f = sf_open(path.c_str(), SFM_WRITE, &info);
  std::vector<float> block(size_t(4096 * channels));
  for (long done = 0; done < frames;) {
    long n = std::min<long>(4096, frames - done);
    for (long i = 0; i < n * channels; ++i)
      block[size_t(i)] = float(0.3 * std::sin(0.05 * double(done * channels + i)));
    sf_writef_float(f, block.data(), n);
    done += n;
  }
  sf_close(f);
  return path;
}

const sonorith::OutputFormat kOutput{44100, 2};

// Open + seek to the middle + the first 5 ms block of output.
void BM_StartSound(benchmark::State& state) {
  const long seconds = state.range(0);
  std::string path = MakeFile("start_" + std::to_string(seconds) + ".wav", 22050, 1, 22050 * seconds);
  std::vector<float> out(2 * 221);
  for (auto _ : state) {
    std::unique_ptr<sonorith::SoundStream> stream;
    sonorith::SoundStream::Open(path, 22050 * seconds / 2, -1, &stream);
    stream->SetOutputFormat(kOutput);
    benchmark::DoNotOptimize(stream->Render(out.data(), 221));
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_StartSound)->Arg(1)->Arg(600)->Unit(benchmark::kMicrosecond);

// Converting one second of sound to the output format, in 5 ms blocks.
void BM_ConvertSecond(benchmark::State& state) {
  const int rate = static_cast<int>(state.range(0));
  const int channels = static_cast<int>(state.range(1));
  std::string path = MakeFile("convert_" + std::to_string(rate) + "_" + std::to_string(channels) + ".wav",
                              rate, channels, rate);
  std::vector<float> out(2 * 221);
  for (auto _ : state) {
    std::unique_ptr<sonorith::SoundStream> stream;
    sonorith::SoundStream::Open(path, 0, -1, &stream);
    stream->SetOutputFormat(kOutput);
    while (stream->Render(out.data(), 221) == 221) {
    }
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_ConvertSecond)
    ->Args({44100, 2})
    ->Args({22050, 1})
    ->Args({11025, 1})
    ->Args({48000, 2})
    ->Unit(benchmark::kMillisecond);

}  // namespace
