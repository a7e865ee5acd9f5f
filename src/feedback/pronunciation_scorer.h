#pragma once
// Scoring a learner's recording of a word against the model sound: both are trimmed of
// leading and trailing silence, described frame by frame (MFCC with the mean removed and
// their change over neighbouring frames), and aligned by dynamic time warping; the
// learner's filter bank is stretched to the model's voice (a child, a woman and a man
// say the same vowel with different formants) and the closest stretch is kept. The mean
// distance along the path becomes a score from 0 to 100 and a short verdict. The same
// path finds the stretch and the part of the word that differ most, carries the model's
// break positions onto the recording and puts the pitch and loudness contours of both
// on a common time axis.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "feedback/analysis_audio.h"
#include "feedback/feature_matrix.h"
#include "feedback/speech_features.h"
#include "feedback/speech_span.h"
#include "feedback/time_warping.h"
#include "feedback/word_parts.h"
#include "wordlists/play_parts.h"

namespace sonorith {

enum class ScoreStatus {
  kScored,               // score and verdict from the comparison
  kModelUnusable,        // the model could not be read or holds no speech
  kRecordingUnreadable,  // the recording is missing or not a sound file
  kNothingHeard,         // the recording holds no speech
  kTooLoud,              // the recording is clipped
  kTooLong,              // far longer than the model
  kTooShort,             // far shorter than the model
};

// Pitch (Hz, 0 where unvoiced) and loudness (dB below full scale) of every frame of a
// sound, kFrameSeconds apart, the first frame at time 0.
struct SoundContour {
  static constexpr double kFrameSeconds = static_cast<double>(kFrameHop) / kAnalysisRate;
  std::vector<float> pitch_hz;
  std::vector<float> loudness_db;
  FrameSpan speech;  // frames of speech (the rest is leading and trailing silence)
};

struct ScoreResult {
  ScoreStatus status = ScoreStatus::kModelUnusable;
  int score = 0;          // 0..100 when scored, else 0
  std::string verdict;    // short text for the learner
  double distance = 0.0;  // the comparison's distance (smaller is closer); 0 when not scored

  // Where the recording differs most: the part of the word ("First", "Second", "Third":
  // 0, 1, 2; -1 when not scored), the distance of each part (-1 for parts that do not
  // exist), and the stretch that differs most in the samples of each sound.
  int worst_part = -1;
  std::array<double, 3> part_distances{{-1.0, -1.0, -1.0}};
  SampleRange worst_in_model;
  SampleRange worst_in_recording;

  // The model's breaks carried onto the recording, in the recording's samples.
  BreakPositions recording_breaks;

  SoundContour model_contour;
  SoundContour recording_contour;
  // Per frame of the recording: the model time (seconds) it is aligned with; empty when
  // not scored. Draws the learner's contours on the model's time axis.
  std::vector<double> recording_time_on_model;
};

// What the scorer keeps of one sound; the model's is made once per word.
struct SpeechAnalysis {
  SourceFormat source;
  int64_t clipped_samples = 0;
  bool cut = false;
  FeatureMatrix spectra;
  std::vector<float> loudness_db;
  std::vector<float> pitch_hz;
  FrameSpan speech;
};

// The knobs of the comparison; the defaults are the ones measured best on the evaluation
// set (see bench/feedback_bench.cpp).
struct ScorerSettings {
  // Stretches of the learner's filter bank tried; vocal tracts differ by about a third
  // between a tall man and a child. Finer steps measured no better and cost more.
  std::vector<double> warps{0.8, 0.9, 1.0, 1.1, 1.2, 1.3};
  MelRange mel{100.0, 4500.0};
  int cepstra = kMfccCoefficients - 1;  // MFCC used, from c1 on
  bool remove_mean = true;              // cepstral mean removal over the speech (microphones differ)
  float delta_weight = 2.0f;            // weight of the cepstra's change over +-2 frames
  int worst_frames = 8;                 // length of the stretch reported as differing most, in path steps
  // Where the recording differs most, distances at the model's unvoiced frames (hiss,
  // bursts, closures) count this much less: they vary more between voices than vowels do.
  // Measured on the evaluation set, the worst part is the one holding the differing sound
  // in 59% of the pairs with 1.5 (vowels 42%, consonants 73%), 55% without.
  double unvoiced_discount = 1.5;
  double band = 0.0;  // warping band (share of the longer sound), 0 for none
};

// Verdict texts.
extern const char* const kVerdictModelUnusable;
extern const char* const kVerdictRecordingUnreadable;
extern const char* const kVerdictNothingHeard;
extern const char* const kVerdictTooLoud;
extern const char* const kVerdictTooLong;
extern const char* const kVerdictTooShort;

// A recording whose speech is this many times longer (or shorter) than the model's is
// not compared.
constexpr double kMaxLengthRatio = 3.0;
// Clipped samples above this share of the recording's speech: too loud.
constexpr double kMaxClippedShare = 0.002;
// Longest stretch of a recording read for analysis.
constexpr double kMaxScoredSeconds = 60.0;

// Owns aubio objects: one scorer per thread. Scoring is long work (tens of
// milliseconds): a worker thread's, never the GUI thread's.
class PronunciationScorer {
 public:
  explicit PronunciationScorer(ScorerSettings settings = ScorerSettings());

  SpeechAnalysis Analyze(const AnalysisAudio& audio);
  // Scores a recording against a model; model_breaks are in the model's samples.
  ScoreResult Score(const SpeechAnalysis& model, const SpeechAnalysis& recording,
                    const BreakPositions& model_breaks);
  ScoreResult Score(const AnalysisAudio& model, const AnalysisAudio& recording,
                    const BreakPositions& model_breaks);

 private:
  FeatureMatrix Describe(const SpeechAnalysis& sound, double warp);
  WarpPath BestPath(const SpeechAnalysis& model, const SpeechAnalysis& recording);

  ScorerSettings settings_;
  SpeechFeatures features_;
};

// Scores the recording file against the model file (both WAV, any rate, mono or stereo).
ScoreResult ScoreRecordingFiles(const std::string& model_path, const std::string& recording_path,
                                const BreakPositions& model_breaks);

// The score (0..100) of a distance, and the verdict of a score.
int ScoreOfDistance(double distance);
std::string VerdictOfScore(int score);

}  // namespace sonorith
