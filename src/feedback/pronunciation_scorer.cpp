/*
 * Compares a learner's recording with a model sound and turns the difference into a 0–100 score, a
 * verdict and marks showing where the two differ most. Each sound is first analysed into spectra,
 * loudness, pitch and a speech span. Score turns away pairs that cannot be compared. BestPath then
 * aligns the speech frames under each configured warp of the recording and keeps the cheapest
 * path. That path feeds the score, the distance of each part, the worst stretch, the break
 * positions carried over to the recording, and the mapping of each recording frame onto the
 * model's time.
 */
#include "feedback/pronunciation_scorer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "feedback/time_warping.h"

namespace sonorith {

// The verdicts given when a pair is turned away, one for each ScoreStatus except kScored.
const char* const kVerdictModelUnusable = "the model sound cannot be used";
const char* const kVerdictRecordingUnreadable = "the recording cannot be read";
const char* const kVerdictNothingHeard = "nothing was heard";
const char* const kVerdictTooLoud = "too loud";
const char* const kVerdictTooLong = "much longer than the model";
const char* const kVerdictTooShort = "much shorter than the model";

namespace {

// The first step of the window of steps, within [begin, end), with the highest total cost.
size_t WorstWindow(const std::vector<WarpStep>& steps, size_t begin, size_t end, size_t window) {
  // Sliding sum: each step adds the cost entering the window and subtracts the cost leaving it.
  // For example, costs 1, 3, 2, 5, 1 with a window of 2 give sums 4, 5, 7, 6, so the start is step
  // 2. The strict > keeps the earlier window on a tie.
  if (window == 0 || end - begin < window) return begin;
  double sum = 0.0;
  for (size_t k = begin; k < begin + window; ++k) sum += steps[k].cost;
  size_t best = begin;
  double best_sum = sum;
  for (size_t k = begin + window; k < end; ++k) {
    sum += steps[k].cost - steps[k - window].cost;
    if (sum > best_sum) best_sum = sum, best = k + 1 - window;
  }
  return best;
}

// Copies only what the result's contours need; the spectra are left out.
SoundContour ContourOf(const SpeechAnalysis& sound) {
  SoundContour contour;
  contour.pitch_hz = sound.pitch_hz;
  contour.loudness_db = sound.loudness_db;
  contour.speech = sound.speech;
  return contour;
}

// kScored gets an empty verdict because Score sets the verdict from the score instead.
const char* VerdictOfStatus(ScoreStatus status) {
  switch (status) {
    case ScoreStatus::kScored:
      return "";
    case ScoreStatus::kModelUnusable:
      return kVerdictModelUnusable;
    case ScoreStatus::kRecordingUnreadable:
      return kVerdictRecordingUnreadable;
    case ScoreStatus::kNothingHeard:
      return kVerdictNothingHeard;
    case ScoreStatus::kTooLoud:
      return kVerdictTooLoud;
    case ScoreStatus::kTooLong:
      return kVerdictTooLong;
    case ScoreStatus::kTooShort:
      return kVerdictTooShort;
  }
  return "";
}

// The result is taken by value, so contours already filled in stay in the returned result.
ScoreResult Refused(ScoreResult result, ScoreStatus status) {
  result.status = status;
  result.verdict = VerdictOfStatus(status);
  return result;
}

// Whether the two sounds can be compared at all.
ScoreStatus CheckInput(const SpeechAnalysis& model, const SpeechAnalysis& recording) {
  // The model is checked first, so an empty model is reported as unusable even when the recording
  // is empty too.
  if (model.speech.empty()) return ScoreStatus::kModelUnusable;
  if (recording.speech.empty()) return ScoreStatus::kNothingHeard;
  // Speech frames are turned into source samples. Frames times kFrameHop gives analysis samples,
  // which are scaled by the source rate over kAnalysisRate, so the clipped count is weighed
  // against the speech's length at the file's own rate.
  const double speech_source_frames =
      static_cast<double>(recording.speech.size()) * kFrameHop * recording.source.rate / kAnalysisRate;
  if (static_cast<double>(recording.clipped_samples) > kMaxClippedShare * speech_source_frames)
    return ScoreStatus::kTooLoud;
  const double ratio = static_cast<double>(recording.speech.size()) / model.speech.size();
  if (recording.cut || ratio > kMaxLengthRatio) return ScoreStatus::kTooLong;
  // With a length limit L, a recording's speech longer than L times the model's is too long, and
  // one under 1/L of it is too short. For example, at L = 2 a ratio of 0.4 gives 0.8 < 1. A
  // recording flagged cut counts as too long whatever its ratio.
  if (ratio * kMaxLengthRatio < 1.0) return ScoreStatus::kTooShort;
  return ScoreStatus::kScored;
}

// Samples of a sound covered by frames [first, last] of its speech.
SampleRange SamplesOfFrames(int first, int last, const SpeechAnalysis& sound) {
  // Frame numbers are relative to the speech start, so speech.begin is added back. Half a hop on
  // each side widens the frame centres to the samples those frames cover before the result is
  // converted to the source's sample numbering.
  return {sound.source.ToSource(SampleOfFrame(first + sound.speech.begin) - kFrameHop / 2),
          sound.source.ToSource(SampleOfFrame(last + sound.speech.begin) + kFrameHop / 2)};
}

// The distance of each part of the word, the part that differs most and, inside it, the
// stretch that differs most. The path climbs through the model's frames, so each part's
// steps follow one another: a run of steps.
void MarkWhereItDiffers(const WarpPath& path, const SpeechAnalysis& model, const SpeechAnalysis& recording,
                        const BreakPositions& model_breaks, const ScorerSettings& settings,
                        ScoreResult& result) {
  // Works on a copy, so the path's own costs stay as they are. Steps on model frames with zero
  // pitch have their cost divided by unvoiced_discount, which the constructor keeps at 1 or more,
  // so differences in voiced frames weigh more.
  std::vector<WarpStep> steps = path.steps;
  for (WarpStep& step : steps) {
    const size_t frame = static_cast<size_t>(step.model + model.speech.begin);
    if (frame < model.pitch_hz.size() && model.pitch_hz[frame] == 0.0f)
      step.cost /= static_cast<float>(settings.unvoiced_discount);
  }
  const int worst_frames = settings.worst_frames;
  const std::vector<SampleRange> parts = WordParts(model_breaks, model.source.frames);
  std::vector<std::pair<size_t, size_t>> runs;
  for (size_t p = 0; p < parts.size() && p < result.part_distances.size(); ++p) {
    // Part boundaries are converted from source samples to frame numbers relative to the speech
    // start, the numbering the steps use.
    const int first = FrameOfSample(model.source.ToAnalysis(parts[p].begin)) - model.speech.begin;
    const int last = FrameOfSample(model.source.ToAnalysis(parts[p].end)) - model.speech.begin;
    size_t begin = 0;
    while (begin < steps.size() && steps[begin].model < first) ++begin;
    size_t end = begin;
    double sum = 0.0;
    for (; end < steps.size() && steps[end].model < last; ++end) sum += steps[end].cost;
    runs.emplace_back(begin, end);
    // A part with no steps gets a distance of 0. The worst part is the first one with the highest
    // mean, so a tie goes to the earlier part.
    result.part_distances[p] = end > begin ? sum / static_cast<double>(end - begin) : 0.0;
    if (result.worst_part < 0 ||
        result.part_distances[p] > result.part_distances[static_cast<size_t>(result.worst_part)])
      result.worst_part = static_cast<int>(p);
  }
  // Anywhere in the word when the worst part is silence.
  auto [run_begin, run_end] = runs[static_cast<size_t>(result.worst_part)];
  // When the worst part's run is empty, the search covers the whole path instead.
  if (run_end <= run_begin) run_begin = 0, run_end = steps.size();
  // The window never exceeds the run, so WorstWindow always scans a range at least as long as the
  // window.
  const size_t window = std::min(run_end - run_begin, static_cast<size_t>(worst_frames));
  const size_t start = WorstWindow(steps, run_begin, run_end, window);
  // Each side's span is taken from the min and max indices in the window, because one side can
  // stay on a frame while the other moves on.
  int model_lo = steps[start].model, model_hi = model_lo, rec_lo = steps[start].learner, rec_hi = rec_lo;
  for (size_t k = start; k < start + window; ++k) {
    model_lo = std::min(model_lo, steps[k].model), model_hi = std::max(model_hi, steps[k].model);
    rec_lo = std::min(rec_lo, steps[k].learner), rec_hi = std::max(rec_hi, steps[k].learner);
  }
  result.worst_in_model = SamplesOfFrames(model_lo, model_hi, model);
  result.worst_in_recording = SamplesOfFrames(rec_lo, rec_hi, recording);
}

}  // namespace

// Settings are checked once, here. An empty warp list becomes warp 1.0. cepstra is kept within the
// coefficients after c0, so Describe's reads of 1..cepstra stay in range. worst_frames and the
// discount cannot fall below 1.
PronunciationScorer::PronunciationScorer(ScorerSettings settings)
    : settings_(std::move(settings)), features_(settings_.mel) {
  if (settings_.warps.empty()) settings_.warps.push_back(1.0);
  settings_.cepstra = std::clamp(settings_.cepstra, 1, kMfccCoefficients - 1);
  settings_.worst_frames = std::max(1, settings_.worst_frames);
  settings_.unvoiced_discount = std::max(1.0, settings_.unvoiced_discount);
}

// The speech span comes from loudness alone. The spectra and pitch cover the whole audio, and
// Describe later slices the speech out.
SpeechAnalysis PronunciationScorer::Analyze(const AnalysisAudio& audio) {
  SpeechAnalysis sound;
  sound.source = audio.source;
  sound.clipped_samples = audio.clipped_samples;
  sound.cut = audio.cut;
  sound.spectra = features_.Spectra(audio.samples);
  sound.loudness_db = SpeechFeatures::Loudness(audio.samples);
  sound.pitch_hz = features_.Pitch(audio.samples);
  sound.speech = FindSpeech(sound.loudness_db);
  return sound;
}

FeatureMatrix PronunciationScorer::Describe(const SpeechAnalysis& sound, double warp) {
  // Only the speech: the filter bank is most of the scorer's time.
  const FeatureMatrix mfcc = features_.Mfcc(sound.spectra.Slice(sound.speech.begin, sound.speech.end), warp);
  const int frames = mfcc.frames();
  const int cepstra = settings_.cepstra;
  const bool deltas = settings_.delta_weight > 0.0f;
  // The first cepstra columns hold the coefficients, followed by as many delta columns when
  // delta_weight is above 0.
  FeatureMatrix out(frames, cepstra * (deltas ? 2 : 1));
  // c0 is the frame's level, which says more about the microphone than the sound.
  std::vector<double> mean(kMfccCoefficients, 0.0);
  // Removing each coefficient's mean over the frames cancels a fixed colouring of the channel.
  // Without remove_mean, the means stay at 0 and nothing is subtracted.
  if (settings_.remove_mean && frames > 0) {
    for (int f = 0; f < frames; ++f)
      for (int d = 1; d <= cepstra; ++d) mean[static_cast<size_t>(d)] += mfcc.Frame(f)[d];
    for (double& m : mean) m /= frames;
  }
  for (int f = 0; f < frames; ++f) {
    float* row = out.Frame(f);
    for (int d = 1; d <= cepstra; ++d)
      row[d - 1] = static_cast<float>(mfcc.Frame(f)[d] - mean[static_cast<size_t>(d)]);
    if (deltas) {
      // Deltas reach up to two frames on each side, are clamped at the edges and are divided by
      // the actual distance, so frame 0 uses (c[2] − c[0]) / 2. They are taken from the raw
      // coefficients, which gives the same result as the mean-removed ones, since a constant
      // cancels in a difference.
      const int before = std::max(0, f - 2), after = std::min(frames - 1, f + 2);
      for (int c = 1; c <= cepstra; ++c)
        row[cepstra + c - 1] = settings_.delta_weight * (mfcc.Frame(after)[c] - mfcc.Frame(before)[c]) /
                               static_cast<float>(std::max(1, after - before));
    }
  }
  return out;
}

ScoreResult PronunciationScorer::Score(const SpeechAnalysis& model, const SpeechAnalysis& recording,
                                       const BreakPositions& model_breaks) {
  ScoreResult result;
  result.model_contour = ContourOf(model);
  result.recording_contour = ContourOf(recording);
  result.status = CheckInput(model, recording);
  if (result.status != ScoreStatus::kScored) return Refused(std::move(result), result.status);

  const WarpPath path = BestPath(model, recording);
  // A path can still come back empty after CheckInput passes; that case is reported as the model
  // being unusable.
  if (path.empty()) return Refused(std::move(result), ScoreStatus::kModelUnusable);
  result.distance = path.mean_cost;
  result.score = ScoreOfDistance(path.mean_cost);
  result.verdict = VerdictOfScore(result.score);
  MarkWhereItDiffers(path, model, recording, model_breaks, settings_, result);

  // Breaks and the common time axis.
  const FrameMapping mapping(path, model.speech, recording.speech);
  result.recording_breaks = CarryBreaks(model_breaks, mapping, model.source, recording.source);
  // Every frame of the recording, not only its speech, gets a time on the model's axis. Positions
  // that map before the model's start are held at 0.
  result.recording_time_on_model.resize(recording.loudness_db.size());
  for (size_t j = 0; j < result.recording_time_on_model.size(); ++j)
    result.recording_time_on_model[j] =
        std::max(0.0, mapping.ModelFrameOf(static_cast<double>(j))) * SoundContour::kFrameSeconds;
  return result;
}

WarpPath PronunciationScorer::BestPath(const SpeechAnalysis& model, const SpeechAnalysis& recording) {
  // The learner's filter bank stretched to each warp; the closest one is the voice's.
  const FeatureMatrix model_features = Describe(model, 1.0);
  WarpPath best;
  for (double warp : settings_.warps) {
    WarpPath path = WarpSequences(EuclideanCosts(model_features, Describe(recording, warp)), settings_.band);
    if (!path.empty() && (best.empty() || path.mean_cost < best.mean_cost)) best = std::move(path);
  }
  return best;
}

ScoreResult PronunciationScorer::Score(const AnalysisAudio& model, const AnalysisAudio& recording,
                                       const BreakPositions& model_breaks) {
  return Score(Analyze(model), Analyze(recording), model_breaks);
}

ScoreResult ScoreRecordingFiles(const std::string& model_path, const std::string& recording_path,
                                const BreakPositions& model_breaks) {
  ScoreResult result;
  AnalysisAudio model, recording;
  // A non-zero return from LoadAnalysisAudio means the load failed. The model is loaded first, so
  // when both files are bad, the model is the one reported.
  if (LoadAnalysisAudio(model_path, kMaxScoredSeconds, model) != 0)
    return Refused(std::move(result), ScoreStatus::kModelUnusable);
  if (LoadAnalysisAudio(recording_path, kMaxScoredSeconds, recording) != 0)
    return Refused(std::move(result), ScoreStatus::kRecordingUnreadable);
  // A new scorer with default settings is built for each call.
  PronunciationScorer scorer;
  return scorer.Score(model, recording, model_breaks);
}

int ScoreOfDistance(double distance) {
  // Calibrated on the evaluation set: the same word in another voice, pitch and speed
  // has a median distance near 1.7 (score 87), the other word of a minimal pair near 2.4
  // (score 61: one sound differs); real voices and microphones spread wider, hence the
  // gentle slope.
  constexpr double kMidpoint = 2.6, kSpread = 0.45;
  // A logistic curve that falls as the distance grows. Distance 2.6 scores 50, and 3.5 gives 100 /
  // (1 + e²) ≈ 12. The clamp and rounding keep the result a whole number from 0 to 100.
  const double score = 100.0 / (1.0 + std::exp((distance - kMidpoint) / kSpread));
  return static_cast<int>(std::lround(std::clamp(score, 0.0, 100.0)));
}

// Each threshold is an inclusive lower bound: 85 is "very close to the model", 84 "close to the
// model" and 50 "some sounds differ".
std::string VerdictOfScore(int score) {
  if (score >= 85) return "very close to the model";
  if (score >= 70) return "close to the model";
  if (score >= 50) return "some sounds differ";
  return "quite different from the model";
}

}  // namespace sonorith
