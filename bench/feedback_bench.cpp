// The pronunciation scorer: the time to score a one-second recording against a
// one-second model (in memory, and from WAV files as the recorder saves them), and its
// evaluation on the minimal pairs of the demo lessons spoken by eSpeak NG. The evaluation
// prints how often the scorer and a plain MFCC + DTW baseline rank "A said" above
// "B said" against the model A (all pairs, vowels, consonants, each learner voice), and
// how far the model's breaks carried onto "A said" land from eSpeak's phoneme boundaries.
#include <benchmark/benchmark.h>

#include <sndfile.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "feedback/evaluation/espeak_speaker.h"
#include "feedback/evaluation/scorer_evaluation.h"
#include "feedback/pronunciation_scorer.h"

namespace {

using namespace sonorith;

// About a second of speech in the model's voice and in a learner's.
struct OneSecond {
  evaluation::SpokenWord model, recording;
  BreakPositions breaks;
  OneSecond() {
    const std::string text = "thank you very much";
    evaluation::SpeakWord(text, {"en-us", 50, 175}, model);
    evaluation::SpeakWord(text, {"en-us+f3", 70, 160}, recording);
    if (model.phonemes.size() > 2)
      breaks = {static_cast<int>(model.phonemes[model.phonemes.size() / 3].sample),
                static_cast<int>(model.phonemes[2 * model.phonemes.size() / 3].sample)};
  }
  static const OneSecond& Get() {
    static const OneSecond sounds;
    return sounds;
  }
};

AnalysisAudio Audio(const evaluation::SpokenWord& word) {
  return MakeAnalysisAudio(word.samples.data(), static_cast<int64_t>(word.samples.size()), word.rate, 1,
                           60.0);
}

void SetSeconds(benchmark::State& state, const evaluation::SpokenWord& word) {
  state.counters["recording_s"] = static_cast<double>(word.samples.size()) / std::max(1, word.rate);
}

// Everything after the recording is in memory: analysis of both sounds, the warps, the
// path, parts, breaks and contours.
void BM_ScoreOneSecondRecording(benchmark::State& state) {
  const OneSecond& sounds = OneSecond::Get();
  const AnalysisAudio model = Audio(sounds.model), recording = Audio(sounds.recording);
  PronunciationScorer scorer;
  for (auto _ : state) benchmark::DoNotOptimize(scorer.Score(model, recording, sounds.breaks));
  SetSeconds(state, sounds.recording);
}
BENCHMARK(BM_ScoreOneSecondRecording)->Unit(benchmark::kMillisecond);

// The same from files: the model at eSpeak's 22 050 Hz, the recording at the recorder's
// 44 100 Hz (read and resampled each time).
void BM_ScoreOneSecondFiles(benchmark::State& state) {
  const OneSecond& sounds = OneSecond::Get();
  const std::string folder = bench::Folder().path;
  const std::string model_path = folder + "/model.wav", recording_path = folder + "/recording.wav";
  auto write = [](const std::string& path, const evaluation::SpokenWord& word, int rate) {
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::vector<float> samples;
    for (size_t i = 0; i * word.rate / rate < word.samples.size(); ++i)
      samples.push_back(word.samples[i * word.rate / rate]);
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (!file) return;
    sf_writef_float(file, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(file);
  };
  write(model_path, sounds.model, sounds.model.rate);
  write(recording_path, sounds.recording, 44100);
  for (auto _ : state)
    benchmark::DoNotOptimize(ScoreRecordingFiles(model_path, recording_path, sounds.breaks));
  SetSeconds(state, sounds.recording);
}
BENCHMARK(BM_ScoreOneSecondFiles)->Unit(benchmark::kMillisecond);

// The evaluation, once: every pair with every learner voice.
void BM_Evaluation(benchmark::State& state) {
  std::vector<evaluation::EvaluationTrial> trials;
  std::string error;
  if (!evaluation::BuildEvaluationSet(SONORITH_SOURCE_DIR "/data/American_English",
                                      SONORITH_FEEDBACK_EVALUATION_CACHE, evaluation::StandardVoices(),
                                      trials, error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  evaluation::EvaluationReport report;
  for (auto _ : state) report = evaluation::EvaluateScorer(trials);
  std::printf("\n%s\n", evaluation::FormatReport(report).c_str());
  state.counters["trials"] = report.trials;
  state.counters["scorer_all_%"] = report.scorer.all.Percent();
  state.counters["scorer_vowels_%"] = report.scorer.vowels.Percent();
  state.counters["scorer_consonants_%"] = report.scorer.consonants.Percent();
  state.counters["baseline_all_%"] = report.baseline.all.Percent();
  state.counters["baseline_vowels_%"] = report.baseline.vowels.Percent();
  state.counters["baseline_consonants_%"] = report.baseline.consonants.Percent();
  state.counters["break_error_mean_ms"] = report.boundaries.mean_ms;
  state.counters["break_error_p90_ms"] = report.boundaries.p90_ms;
  state.counters["breaks_within_30ms_%"] = report.boundaries.within_30ms_percent;
}
BENCHMARK(BM_Evaluation)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
