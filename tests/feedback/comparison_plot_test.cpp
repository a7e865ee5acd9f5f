// The comparison diagrams' layout: contours of the speech only, pitch broken where a
// sound is unvoiced, the recording placed on the model's time through the alignment,
// and times carried both ways.
#include "feedback/comparison_plot.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

constexpr double kFrame = SoundContour::kFrameSeconds;

SoundContour Contour(std::vector<float> pitch, std::vector<float> loudness, FrameSpan speech) {
  SoundContour c;
  c.pitch_hz = std::move(pitch);
  c.loudness_db = std::move(loudness);
  c.speech = speech;
  return c;
}

// A model of 10 frames and a recording of 20 that says it twice as slowly after a
// pause of 4 frames: recording frame j is at model time (j - 4) / 2 frames.
ScoreResult SlowLearner() {
  ScoreResult r;
  r.status = ScoreStatus::kScored;
  r.score = 80;
  r.model_contour = Contour({0, 0, 120, 130, 0, 140, 150, 0, 0, 0},
                            {-100, -30, -20, -20, -25, -18, -19, -40, -90, -100}, {1, 8});
  std::vector<float> pitch(20, 0.0f), loudness(20, -100.0f);
  for (int j = 6; j < 18; ++j) pitch[static_cast<size_t>(j)] = 200.0f, loudness[static_cast<size_t>(j)] = -22;
  r.recording_contour = Contour(pitch, loudness, {5, 18});
  for (int j = 0; j < 20; ++j) r.recording_time_on_model.push_back(std::max(0.0, (j - 4) / 2.0) * kFrame);
  r.worst_in_model = {320, 480};        // frames 2..3 at 16 kHz, 160 samples a frame
  r.worst_in_recording = {1280, 1600};  // recording frames 8..10 at the same rate
  return r;
}

TEST(ComparisonPlot, PlacesTheRecordingOnTheModelsTime) {
  const SourceFormat model{16000, 1600}, recording{16000, 3200};
  const ComparisonPlot plot = PlotComparison(SlowLearner(), model, recording);
  ASSERT_TRUE(plot.aligned);
  EXPECT_DOUBLE_EQ(plot.AxisSeconds(), 0.1);
  // The model's pitch: two voiced runs inside the speech; its loudness one run, the
  // quietest drawn level at most kPlotQuietDb.
  ASSERT_EQ(plot.model.pitch.size(), 2u);
  EXPECT_EQ(plot.model.pitch[0].size(), 2u);
  EXPECT_DOUBLE_EQ(plot.model.pitch[1][0].seconds, 5 * kFrame);
  EXPECT_FLOAT_EQ(plot.model.pitch[1][1].value, 150.0f);
  ASSERT_EQ(plot.model.loudness.size(), 1u);
  EXPECT_EQ(plot.model.loudness[0].size(), 7u);
  // The recording's speech (frames 5..17) lands on model frames 0.5..6.5.
  ASSERT_EQ(plot.recording.pitch.size(), 1u);
  EXPECT_DOUBLE_EQ(plot.recording.pitch[0].front().seconds, 1 * kFrame);
  EXPECT_DOUBLE_EQ(plot.recording.pitch[0].back().seconds, 6.5 * kFrame);
  EXPECT_DOUBLE_EQ(plot.recording.loudness[0].front().seconds, 0.5 * kFrame);
  // The alignment both ways: model frame 3 is recording frame 10.
  EXPECT_NEAR(plot.RecordingSecondsAt(3 * kFrame), 10 * kFrame, 1e-9);
  EXPECT_NEAR(plot.AxisSecondsOfRecording(10 * kFrame), 3 * kFrame, 1e-9);
  // Before the first pair, time runs on one to one from it, within the sound.
  EXPECT_NEAR(plot.RecordingSecondsAt(0.0), 0.0, 1e-9);
  EXPECT_NEAR(plot.RecordingSecondsAt(1.0), plot.recording_seconds, 1e-9);
  // The stretch that differs most, on both axes.
  EXPECT_DOUBLE_EQ(plot.worst_begin, 0.02);
  EXPECT_DOUBLE_EQ(plot.worst_end, 0.03);
  EXPECT_NEAR(plot.recording_worst_begin, 2 * kFrame, 1e-9);
  EXPECT_NEAR(plot.recording_worst_end, 3 * kFrame, 1e-9);
}

TEST(ComparisonPlot, ARecordingNotComparedKeepsItsOwnTime) {
  ScoreResult r = SlowLearner();
  r.status = ScoreStatus::kTooLoud;
  r.recording_time_on_model.clear();
  const SourceFormat model{16000, 1600}, recording{44100, 8820};
  const ComparisonPlot plot = PlotComparison(r, model, recording);
  EXPECT_FALSE(plot.aligned);
  EXPECT_DOUBLE_EQ(plot.AxisSeconds(), 0.2);
  EXPECT_DOUBLE_EQ(plot.RecordingSecondsAt(0.15), 0.15);
  EXPECT_DOUBLE_EQ(plot.recording.pitch[0].front().seconds, 6 * kFrame);
  EXPECT_EQ(plot.worst_end, plot.worst_begin);
}

TEST(ComparisonPlot, NothingToDrawForEmptyContours) {
  ScoreResult r;
  r.status = ScoreStatus::kRecordingUnreadable;
  const ComparisonPlot plot = PlotComparison(r, SourceFormat{}, SourceFormat{});
  EXPECT_FALSE(plot.aligned);
  EXPECT_TRUE(plot.model.pitch.empty());
  EXPECT_TRUE(plot.recording.loudness.empty());
  EXPECT_DOUBLE_EQ(plot.RecordingSecondsAt(0.5), 0.5);
}

}  // namespace
}  // namespace sonorith
