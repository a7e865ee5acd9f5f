// Synthesizing one word to a WAV file with the built-in voice (in-process library),
// beside the espeak-ng command line doing the same ("espeak-ng -v en-us -w file word").
#include <benchmark/benchmark.h>

#include "audio/speech_synthesizer.h"
#include "bench_folder.h"
#include "command_runner.h"

namespace {

const char* const kWords[] = {"dog", "pronunciation"};

void BM_SpeakWordToFile(benchmark::State& state) {
  sonorith::SpeechSynthesizer voice;
  if (sonorith::SpeechSynthesizer::SampleRate() <= 0) {
    state.SkipWithError("eSpeak NG data is not installed");
    return;
  }
  const std::string path = sonorith::bench::Folder().path + "/library.wav";
  for (auto _ : state)
    if (voice.SynthesizeToWavFile(kWords[state.range(0)], path) != sonorith::SpeechStatus::kOk)
      state.SkipWithError("synthesis failed");
  state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_SpeakWordToFile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

// The synthesis alone, without the file: the rest of the file case is the durable save
// (write, fsync of file and folder, rename).
void BM_SpeakWordToMemory(benchmark::State& state) {
  sonorith::SpeechSynthesizer voice;
  std::vector<int16_t> pcm;
  for (auto _ : state)
    if (voice.SynthesizeToPcm(kWords[state.range(0)], &pcm) != sonorith::SpeechStatus::kOk)
      state.SkipWithError("synthesis failed");
  state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_SpeakWordToMemory)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_EspeakCommandToFile(benchmark::State& state) {
  if (!sonorith::bench::HasProgram("/usr/bin/espeak-ng")) {
    state.SkipWithError("espeak-ng is not installed");
    return;
  }
  const std::string path = sonorith::bench::Folder().path + "/command.wav";
  for (auto _ : state)
    sonorith::bench::RunQuietly({"espeak-ng", "-v", "en-us", "-w", path, kWords[state.range(0)]});
  state.SetLabel(kWords[state.range(0)]);
}
BENCHMARK(BM_EspeakCommandToFile)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

}  // namespace
