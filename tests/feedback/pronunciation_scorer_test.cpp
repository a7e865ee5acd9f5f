// The scorer on words spoken by eSpeak NG: the same word in another voice scores above
// the other word of a minimal pair, the part that differs is found, breaks and contours
// come out right, and bad input gets a clear verdict instead of a score.
#include "feedback/pronunciation_scorer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "feedback/spoken_words.h"
#include "support/temp_dir.h"

namespace sonorith {
namespace {

using testing::AudioOf;
using testing::BreaksOf;
using testing::kLearnerVoice;
using testing::Speak;

// A recording compared with itself must score 100, and its breaks, carried through the frame
// analysis, must land within one frame of where they started.
TEST(PronunciationScorer, TheSameSoundScoresFullMarksAndKeepsItsBreaks) {
  const auto ship = Speak("ship");
  const AnalysisAudio audio = AudioOf(ship);
  PronunciationScorer scorer;
  const ScoreResult result = scorer.Score(audio, audio, BreaksOf(ship));
  ASSERT_EQ(result.status, ScoreStatus::kScored);
  EXPECT_EQ(result.score, 100);
  EXPECT_EQ(result.verdict, "very close to the model");
  // One analysis hop, given in samples at kAnalysisRate, rescaled to the word's own sample rate,
  // since breaks are counted in the word's own samples.
  const int frame = kFrameHop * ship.rate / kAnalysisRate;
  EXPECT_NEAR(result.recording_breaks.first, BreaksOf(ship).first, frame);
  EXPECT_NEAR(result.recording_breaks.second, BreaksOf(ship).second, frame);
}

TEST(PronunciationScorer, TheModelsWordInAnotherVoiceScoresAboveTheOtherWordOfThePair) {
  const char* const pairs[][2] = {{"ship", "sheep"}, {"bat", "pat"}, {"think", "sink"}, {"cut", "cat"}};
  PronunciationScorer scorer;
  // For each pair, the model's word said in the learner's voice must come out closer than the
  // other word in that voice.
  for (const auto& pair : pairs) {
    SCOPED_TRACE(std::string(pair[0]) + "/" + pair[1]);
    const auto model = Speak(pair[0]);
    const ScoreResult same =
        scorer.Score(AudioOf(model), AudioOf(Speak(pair[0], kLearnerVoice)), BreaksOf(model));
    const ScoreResult other =
        scorer.Score(AudioOf(model), AudioOf(Speak(pair[1], kLearnerVoice)), BreaksOf(model));
    ASSERT_EQ(same.status, ScoreStatus::kScored);
    ASSERT_EQ(other.status, ScoreStatus::kScored);
    EXPECT_LT(same.distance, other.distance);
    EXPECT_GE(same.score, other.score);
    // The same word must also pass 60, and the wrong word must still get a verdict.
    EXPECT_GE(same.score, 60);
    EXPECT_FALSE(other.verdict.empty());
  }
}

// The model's sound with one part swapped for the same part of another word in the
// same voice: only that part differs.
std::vector<float> Spliced(const evaluation::SpokenWord& model, const evaluation::SpokenWord& donor,
                           int part) {
  // WordParts cuts a word of the given sample count at its two breaks; this picks the range of
  // part `part`.
  auto range = [part](const evaluation::SpokenWord& w) {
    const std::vector<SampleRange> parts = WordParts(BreaksOf(w), static_cast<int64_t>(w.samples.size()));
    return parts[static_cast<size_t>(part)];
  };
  // Both words come from the same default voice, so the donor's part differs from the model's only
  // in what is said.
  const SampleRange cut = range(model), insert = range(donor);
  // The result is the model before the part, the donor's part, then the model after it; its length
  // follows the donor's part, not the model's.
  std::vector<float> out(model.samples.begin(), model.samples.begin() + cut.begin);
  out.insert(out.end(), donor.samples.begin() + insert.begin, donor.samples.begin() + insert.end);
  out.insert(out.end(), model.samples.begin() + cut.end, model.samples.end());
  return out;
}

TEST(PronunciationScorer, FindsThePartOfTheWordThatDiffers) {
  struct Case {
    const char* model;
    const char* donor;
    int part;  // First, Second, Third
  };
  PronunciationScorer scorer;
  // The spliced part is the middle vowel for ship/sheep, the first consonant for bat/pat and the
  // last for cap/cat.
  for (const Case& c : {Case{"ship", "sheep", 1}, Case{"bat", "pat", 0}, Case{"cap", "cat", 2}}) {
    SCOPED_TRACE(std::string(c.model) + " with a part of " + c.donor);
    const auto model = Speak(c.model);
    const std::vector<float> said = Spliced(model, Speak(c.donor), c.part);
    const ScoreResult result = scorer.Score(AudioOf(model), AudioOf(said, model.rate), BreaksOf(model));
    ASSERT_EQ(result.status, ScoreStatus::kScored);
    EXPECT_EQ(result.worst_part, c.part);
    // The worst stretch of the recording lies in (or touches) the same part there.
    const std::vector<SampleRange> parts = WordParts(result.recording_breaks, said.size());
    const SampleRange worst = result.worst_in_recording;
    const SampleRange part = parts[static_cast<size_t>(c.part)];
    // Half-open ranges overlap exactly when each begins before the other ends.
    EXPECT_TRUE(worst.begin < part.end && worst.end > part.begin)
        << worst.begin << "-" << worst.end << " vs " << part.begin << "-" << part.end;
  }
}

TEST(PronunciationScorer, AModelWithoutBreaksIsOnePart) {
  const auto model = Speak("sheep");
  PronunciationScorer scorer;
  // Breaks of {0, 0} leave the whole word as one part.
  const ScoreResult result = scorer.Score(AudioOf(model), AudioOf(Speak("sheep", kLearnerVoice)), {0, 0});
  ASSERT_EQ(result.status, ScoreStatus::kScored);
  EXPECT_EQ(result.worst_part, 0);
  EXPECT_GT(result.part_distances[0], 0.0);
  // A distance of -1 marks a part that does not exist.
  EXPECT_EQ(result.part_distances[1], -1.0);
  EXPECT_EQ(result.recording_breaks, (BreakPositions{0, 0}));
}

// Both contours run frame by frame on their own sound, and each recording frame is also placed in
// time on the model.
TEST(PronunciationScorer, ContoursShareTheModelsTimeAxis) {
  const auto model = Speak("going");
  const auto said = Speak("going", kLearnerVoice);
  PronunciationScorer scorer;
  const ScoreResult result = scorer.Score(AudioOf(model), AudioOf(said), BreaksOf(model));
  ASSERT_EQ(result.status, ScoreStatus::kScored);
  for (const SoundContour* contour : {&result.model_contour, &result.recording_contour}) {
    ASSERT_EQ(contour->pitch_hz.size(), contour->loudness_db.size());
    int voiced = 0;
    for (int f = contour->speech.begin; f < contour->speech.end; ++f) {
      const float hz = contour->pitch_hz[static_cast<size_t>(f)];
      // A pitch of 0 marks an unvoiced frame; only voiced frames must lie in the pitch range.
      if (hz == 0.0f) continue;
      ++voiced;
      EXPECT_GE(hz, kMinPitchHz);
      EXPECT_LE(hz, kMaxPitchHz);
    }
    // More than a third of the speech frames must be voiced.
    EXPECT_GT(voiced, contour->speech.size() / 3);
  }
  // The learner's voice is higher.
  auto median_pitch = [](const SoundContour& c) {
    std::vector<float> voiced;
    for (float hz : c.pitch_hz)
      if (hz > 0.0f) voiced.push_back(hz);
    std::sort(voiced.begin(), voiced.end());
    // Middle of the sorted voiced pitches; a contour with no voiced frame gives 0.
    return voiced.empty() ? 0.0f : voiced[voiced.size() / 2];
  };
  // The learner's voice must measure at least 20% higher.
  EXPECT_GT(median_pitch(result.recording_contour), median_pitch(result.model_contour) * 1.2f);

  const auto& times = result.recording_time_on_model;
  ASSERT_EQ(times.size(), result.recording_contour.loudness_db.size());
  // Sorted times mean the alignment never steps back on the model.
  EXPECT_TRUE(std::is_sorted(times.begin(), times.end()));
  const double model_seconds = static_cast<double>(model.samples.size()) / model.rate;
  const auto speech = result.recording_contour.speech;
  // The recording's first speech frame must sit within 30 ms of where the model's speech starts.
  EXPECT_NEAR(times[static_cast<size_t>(speech.begin)],
              result.model_contour.speech.begin * SoundContour::kFrameSeconds, 0.03);
  // The last speech frame may not run past the model's end by more than 30 ms.
  EXPECT_LE(times[static_cast<size_t>(speech.end - 1)], model_seconds + 0.03);
}

// Appends `times` copies, each followed by `silence_between` zeros, the last one too; with 0 the
// copies simply follow one another, e.g. 20 copies make it 20 times as long.
std::vector<float> Repeated(const std::vector<float>& samples, int times, size_t silence_between) {
  std::vector<float> out;
  for (int i = 0; i < times; ++i) {
    out.insert(out.end(), samples.begin(), samples.end());
    out.insert(out.end(), silence_between, 0.0f);
  }
  return out;
}

TEST(PronunciationScorer, BadInputGetsAClearVerdictOrASensibleScore) {
  const auto model = Speak("ship");
  const auto said = Speak("ship", kLearnerVoice);
  const int rate = said.rate;
  std::vector<float> noise(static_cast<size_t>(rate));
  for (size_t i = 0; i < noise.size(); ++i)
    noise[i] = static_cast<float>(static_cast<int>(i * 7919 % 200) - 100) * 3e-6f;  // about -65 dB
  std::vector<float> clipped = said.samples;
  // Twenty times the gain, then clamped, pushes much of the word to full scale.
  for (float& s : clipped) s = std::clamp(s * 20.0f, -1.0f, 1.0f);
  std::vector<float> mostly_silence(static_cast<size_t>(rate) * 10, 0.0f);
  // Ten seconds of zeros with the word copied in from the fourth second on.
  std::copy(said.samples.begin(), said.samples.end(), mostly_silence.begin() + rate * 4);
  // The first sixth of the word.
  const std::vector<float> piece(said.samples.begin(), said.samples.begin() + said.samples.size() / 6);

  struct Case {
    const char* name;
    std::vector<float> recording;
    ScoreStatus status;
    const char* verdict;
  };
  const Case cases[] = {
      {"silence", std::vector<float>(static_cast<size_t>(rate), 0.0f), ScoreStatus::kNothingHeard,
       "nothing was heard"},
      {"faint noise", noise, ScoreStatus::kNothingHeard, "nothing was heard"},
      {"clipped", clipped, ScoreStatus::kTooLoud, "too loud"},
      {"the word said twenty times", Repeated(said.samples, 20, 0), ScoreStatus::kTooLong,
       "much longer than the model"},
      {"a scrap of the word", piece, ScoreStatus::kTooShort, "much shorter than the model"},
      {"empty", {}, ScoreStatus::kNothingHeard, "nothing was heard"},
  };
  PronunciationScorer scorer;
  const AnalysisAudio model_audio = AudioOf(model);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScoreResult result = scorer.Score(model_audio, AudioOf(c.recording, rate), BreaksOf(model));
    EXPECT_EQ(result.status, c.status);
    EXPECT_EQ(result.verdict, c.verdict);
    // None of these verdicts comes with a score or a worst part.
    EXPECT_EQ(result.score, 0);
    EXPECT_EQ(result.worst_part, -1);
  }

  // Twenty times the model's length, but one word in silence: trimmed and scored like the word.
  const ScoreResult alone = scorer.Score(model_audio, AudioOf(said), BreaksOf(model));
  const ScoreResult padded = scorer.Score(model_audio, AudioOf(mostly_silence, rate), BreaksOf(model));
  ASSERT_EQ(padded.status, ScoreStatus::kScored);
  // Trimming the silence must leave the score within 3 points of the bare word's.
  EXPECT_NEAR(padded.score, alone.score, 3);
  // Breaks are given in the padded recording's samples, so they shift by the 4 s of leading
  // silence, give or take 20 ms.
  EXPECT_NEAR(padded.recording_breaks.first, alone.recording_breaks.first + rate * 4, rate / 50);

  // A silent model cannot be compared with.
  const ScoreResult silent_model =
      scorer.Score(AudioOf(std::vector<float>(8000, 0.0f), 16000), AudioOf(said), {0, 0});
  EXPECT_EQ(silent_model.status, ScoreStatus::kModelUnusable);
  EXPECT_EQ(silent_model.verdict, kVerdictModelUnusable);
}

TEST(PronunciationScorer, FilesOfAnyFormatAreScoredAlike) {
  testing::TempDir dir;
  const auto model = Speak("ship");
  const auto said = Speak("ship", kLearnerVoice);
  // The model as 8-bit stereo at 11025 Hz, the recording as the recorder makes it.
  const std::string model_path = dir / "ship.wav";
  const std::string recording_path = dir / "my ship.wav";
  // The model is written 8-bit unsigned, stereo, at 11025 Hz; the recording 16-bit mono at 44100
  // Hz.
  ASSERT_TRUE(testing::WriteWav(model_path, 11025, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8,
                                testing::Resampled(model.samples, model.rate, 11025, 2)));
  ASSERT_TRUE(testing::WriteWav(recording_path, 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                testing::Resampled(said.samples, said.rate, 44100, 1)));
  const BreakPositions breaks = BreaksOf(model);
  // Breaks count samples at the model's rate, so halving the rate halves them.
  const BreakPositions model_breaks{breaks.first / 2, breaks.second / 2};  // 22050 -> 11025 Hz

  const ScoreResult from_files = ScoreRecordingFiles(model_path, recording_path, model_breaks);
  PronunciationScorer scorer;
  const ScoreResult in_memory = scorer.Score(AudioOf(model), AudioOf(said), breaks);
  ASSERT_EQ(from_files.status, ScoreStatus::kScored);
  // 8 bits and 11 kHz lose a little of the sound, not the judgement.
  EXPECT_NEAR(from_files.score, in_memory.score, 10);
  // Carried breaks come out in the recording's own samples (44100 Hz, twice eSpeak's rate).
  const int frame = kFrameHop * 44100 / kAnalysisRate;
  // The recording file is at twice the rate of the in-memory words, so its breaks double, within
  // two hops at 44100 Hz.
  EXPECT_NEAR(from_files.recording_breaks.first, 2 * in_memory.recording_breaks.first, 2 * frame);
  EXPECT_NEAR(from_files.recording_breaks.second, 2 * in_memory.recording_breaks.second, 2 * frame);

  // A missing model makes the model unusable, and a missing recording gets its own verdict;
  // neither needs breaks.
  EXPECT_EQ(ScoreRecordingFiles(dir / "missing.wav", recording_path, {}).status, ScoreStatus::kModelUnusable);
  const ScoreResult no_recording = ScoreRecordingFiles(model_path, dir / "missing.wav", {});
  EXPECT_EQ(no_recording.status, ScoreStatus::kRecordingUnreadable);
  EXPECT_EQ(no_recording.verdict, kVerdictRecordingUnreadable);
}

TEST(PronunciationScorer, ScorersOnSeveralThreadsAgreeWithOne) {
  // aubio plans its FFTs in shared state; one scorer per thread must still give the same results.
  const auto model = Speak("think");
  const AnalysisAudio model_audio = AudioOf(model);
  const AnalysisAudio said = AudioOf(Speak("sink", kLearnerVoice));
  // The single-threaded reference result.
  const ScoreResult alone = PronunciationScorer().Score(model_audio, said, BreaksOf(model));
  std::vector<ScoreResult> results(4);
  std::vector<std::thread> threads;
  // Each thread writes only its own element, and the vector is never resized, so the references
  // stay valid until the joins.
  for (ScoreResult& r : results)
    threads.emplace_back([&] { r = PronunciationScorer().Score(model_audio, said, BreaksOf(model)); });
  for (std::thread& t : threads) t.join();
  for (const ScoreResult& r : results) {
    // Exact equality: running on several threads must not change the numbers at all.
    EXPECT_EQ(r.distance, alone.distance);
    EXPECT_EQ(r.recording_breaks, alone.recording_breaks);
  }
}

}  // namespace
}  // namespace sonorith
