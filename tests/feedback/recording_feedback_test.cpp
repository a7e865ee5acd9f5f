// Feedback on a recording of a word: scored against the model with the word's breaks,
// kept in the learner's results only when it is a real score, laid out for the diagrams.
#include "feedback/recording_feedback.h"

#include <gtest/gtest.h>

#include "feedback/score_history.h"
#include "feedback/spoken_words.h"
#include "support/temp_dir.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

using testing::TempDir;

class RecordingFeedbackTest : public ::testing::Test {
 protected:
  // The two spoken words are made once for the whole suite and shared by every test;
  // TearDownTestSuite frees them.
  static void SetUpTestSuite() {
    model_ = new evaluation::SpokenWord(testing::Speak("ship"));
    learner_ = new evaluation::SpokenWord(testing::Speak("ship", testing::kLearnerVoice));
  }
  static void TearDownTestSuite() {
    delete model_;
    delete learner_;
  }

  void SetUp() override {
    dir_.Write("Ann/keep", "");
    // The model is written at the word's own rate, 16-bit mono.
    ASSERT_TRUE(testing::WriteWav(dir_ / "ship.wav", model_->rate, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                  model_->samples));
    // The learner records at 44 100 Hz.
    ASSERT_TRUE(testing::WriteWav(dir_ / "Ann/ship.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                  testing::Resampled(learner_->samples, learner_->rate, 44100, 1)));
  }

  // A request for Ann's recording of "ship". Its break file does not exist unless a test writes
  // it.
  FeedbackRequest Request() const {
    FeedbackRequest request;
    request.word = "ship";
    request.model_path = dir_ / "ship.wav";
    request.recording_path = dir_ / "Ann/ship.wav";
    request.break_file = dir_ / "Ann/ship.brk";
    request.user_folder = dir_ / "Ann";
    // A fixed time, so the kept entry's day does not depend on the clock.
    request.when = 1714557600;  // 1 May 2024, noon UTC
    return request;
  }

  ScoreHistory Kept() const {
    ScoreHistory history;
    // A failed load fails the test but still returns the empty history.
    EXPECT_TRUE(ScoreHistory::Load(ScoreHistoryPath(dir_ / "Ann"), history));
    return history;
  }

  static evaluation::SpokenWord* model_;
  static evaluation::SpokenWord* learner_;
  TempDir dir_;
  PronunciationScorer scorer_;
};

evaluation::SpokenWord* RecordingFeedbackTest::model_ = nullptr;
evaluation::SpokenWord* RecordingFeedbackTest::learner_ = nullptr;

TEST_F(RecordingFeedbackTest, ScoresKeepsAndCarriesTheWordsBreaks) {
  const BreakPositions breaks = testing::BreaksOf(*model_);
  // The break file holds the two breaks as numbers separated by a space.
  dir_.Write("Ann/ship.brk", std::to_string(breaks.first) + " " + std::to_string(breaks.second));
  const Feedback feedback = GiveFeedback(scorer_, Request());
  ASSERT_EQ(feedback.result.status, ScoreStatus::kScored);
  EXPECT_GT(feedback.result.score, 50);
  // The breaks read from the file are passed back unchanged, in the model's samples.
  EXPECT_EQ(feedback.model_breaks, breaks);
  EXPECT_EQ(feedback.model.rate, model_->rate);
  EXPECT_EQ(feedback.recording.rate, 44100);
  // Three parts carried onto the recording, in its own samples, in order.
  EXPECT_GT(feedback.result.recording_breaks.first, 0);
  EXPECT_GT(feedback.result.recording_breaks.second, feedback.result.recording_breaks.first);
  // The second break must lie inside the recording.
  EXPECT_LT(feedback.result.recording_breaks.second, feedback.recording.frames);
  EXPECT_TRUE(feedback.plot.aligned);
  EXPECT_FALSE(feedback.plot.recording.pitch.empty());
  EXPECT_TRUE(feedback.kept);
  const ScoreHistory kept = Kept();
  ASSERT_EQ(kept.entries().size(), 1u);
  EXPECT_EQ(kept.entries()[0].word, "ship");
  EXPECT_EQ(kept.entries()[0].best, feedback.result.score);
  // A real score shows as the number, an en dash and the verdict.
  EXPECT_EQ(FeedbackText(feedback.result),
            std::to_string(feedback.result.score) + " \u2013 " + feedback.result.verdict);

  // Parts worked out again (the breaks moved) are not another attempt.
  FeedbackRequest again = Request();
  again.keep_score = false;
  EXPECT_FALSE(GiveFeedback(scorer_, again).kept);
  // The first kept attempt is still the only one.
  EXPECT_EQ(Kept().entries()[0].attempts, 1);
}

TEST_F(RecordingFeedbackTest, BadInputGetsAVerdictAndKeepsNothing) {
  dir_.Write("junk.wav", "RIFF but no sound");
  ASSERT_TRUE(testing::WriteWav(dir_ / "silence.wav", 44100, 1, SF_FORMAT_WAV | SF_FORMAT_PCM_16,
                                std::vector<float>(44100, 0.0f)));
  ASSERT_TRUE(testing::WriteWav(dir_ / "stereo8.wav", 11025, 2, SF_FORMAT_WAV | SF_FORMAT_PCM_U8,
                                testing::Resampled(model_->samples, model_->rate, 11025, 2)));
  // Every case below finds this unreadable break file.
  dir_.Write("Ann/ship.brk", "junk");
  struct Case {
    const char* what;
    std::string model, recording;
    ScoreStatus status;
  } cases[] = {
      {"no model", dir_ / "missing.wav", dir_ / "Ann/ship.wav", ScoreStatus::kModelUnusable},
      {"a model that is no sound", dir_ / "junk.wav", dir_ / "Ann/ship.wav", ScoreStatus::kModelUnusable},
      {"no recording", dir_ / "ship.wav", dir_ / "Ann/none.wav", ScoreStatus::kRecordingUnreadable},
      {"a silent recording", dir_ / "ship.wav", dir_ / "silence.wav", ScoreStatus::kNothingHeard},
      // An 8-bit stereo model and an unreadable break file are still compared.
      {"an 8-bit stereo model", dir_ / "stereo8.wav", dir_ / "Ann/ship.wav", ScoreStatus::kScored},
  };
  for (const Case& c : cases) {
    FeedbackRequest request = Request();
    request.model_path = c.model;
    request.recording_path = c.recording;
    // For the one case that scores, the user folder is cleared so that nothing can be kept; the
    // others keep the folder to show a failure writes nothing.
    request.user_folder = c.status == ScoreStatus::kScored ? "" : request.user_folder;
    const Feedback feedback = GiveFeedback(scorer_, request);
    EXPECT_EQ(feedback.result.status, c.status) << c.what;
    EXPECT_FALSE(feedback.result.verdict.empty()) << c.what;
    EXPECT_FALSE(feedback.kept) << c.what;
    // The junk break file yields default breaks even when the comparison goes ahead.
    EXPECT_EQ(feedback.model_breaks, BreakPositions{}) << c.what;
    if (c.status != ScoreStatus::kScored) {
      // Without a score, the text is the verdict alone.
      EXPECT_EQ(FeedbackText(feedback.result), feedback.result.verdict) << c.what;
    }
  }
  // No case, even the one that scored, created Ann's results file.
  EXPECT_FALSE(FileExists(ScoreHistoryPath(dir_ / "Ann")));
}

TEST_F(RecordingFeedbackTest, AResultsFileThatCannotBeWrittenIsSaid) {
  // A folder in place of the results file makes the write fail.
  dir_.Write("Ann/pronunciation_scores.txt/inside", "a folder where the file should be");
  const Feedback feedback = GiveFeedback(scorer_, Request());
  ASSERT_EQ(feedback.result.status, ScoreStatus::kScored);
  EXPECT_FALSE(feedback.kept);
  // The score stands, but the failed keep is reported instead of passing silently.
  EXPECT_TRUE(feedback.keep_failed);
}

}  // namespace
}  // namespace sonorith
