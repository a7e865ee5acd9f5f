// Parts of a word by its breaks, and breaks carried from the model onto a recording.
#include "feedback/word_parts.h"

#include <gtest/gtest.h>

#include "feedback/speech_features.h"

namespace sonorith {
namespace {

TEST(WordParts, BreaksCutTheWordAsTheDiagramShowsIt) {
  struct Case {
    const char* name;
    BreakPositions breaks;
    std::vector<SampleRange> parts;
  };
  const Case cases[] = {
      {"no break", {0, 0}, {{0, 10000}}},
      {"cursor click: two parts", {5000, 5000}, {{0, 5000}, {5000, 10000}}},
      {"selection: three parts", {2000, 7000}, {{0, 2000}, {2000, 7000}, {7000, 10000}}},
      {"a zero break is one part", {0, 7000}, {{0, 10000}}},
      {"breaks past the end", {8000, 20000}, {{0, 8000}, {8000, 10000}, {10000, 10000}}},
      {"breaks the wrong way round", {7000, 2000}, {{0, 7000}, {7000, 10000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WordParts(c.breaks, 10000), c.parts);
  }
}

// A path along which the learner takes twice as long as the model.
WarpPath TwiceAsSlow(int model_frames) {
  WarpPath path;
  for (int i = 0; i < model_frames; ++i) {
    path.steps.push_back({i, 2 * i, 0.0f});
    path.steps.push_back({i, 2 * i + 1, 0.0f});
  }
  return path;
}

TEST(WordParts, BreaksFollowThePathAcrossSpeedsRatesAndSilence) {
  // Model: speech in frames [10, 60) at 22050 Hz; learner: frames [30, 130) at 44100 Hz.
  const FrameMapping mapping(TwiceAsSlow(50), {10, 60}, {30, 130});
  const SourceFormat model{22050, 22050};
  const SourceFormat learner{44100, 44100 * 2};
  auto model_sample = [&](int frame) { return static_cast<int>(model.ToSource(SampleOfFrame(frame))); };
  auto learner_frame = [&](int sample) {
    return static_cast<double>(learner.ToAnalysis(sample)) / kFrameHop;
  };

  const BreakPositions carried = CarryBreaks({model_sample(20), model_sample(40)}, mapping, model, learner);
  // Model frame 20 is the 10th of its speech: the learner's 20th and 21st, from 30 on.
  EXPECT_NEAR(learner_frame(carried.first), 50.5, 0.6);
  EXPECT_NEAR(learner_frame(carried.second), 90.5, 0.6);
  // In the leading silence the distance to the speech is kept.
  EXPECT_NEAR(learner_frame(CarryBreaks({model_sample(5), model_sample(5)}, mapping, model, learner).first),
              30.5 - 5.0, 0.6);
  // No breaks stay no breaks; two equal breaks stay equal.
  EXPECT_EQ(CarryBreaks({0, 0}, mapping, model, learner), (BreakPositions{0, 0}));
  const BreakPositions two = CarryBreaks({model_sample(30), model_sample(30)}, mapping, model, learner);
  EXPECT_EQ(two.first, two.second);
  // The learner's frames map back onto the model's.
  EXPECT_NEAR(mapping.ModelFrameOf(70.5), 30.0, 0.6);
}

TEST(WordParts, ABreakAtTheVeryStartIsNeverCarriedToZero) {
  const FrameMapping mapping(TwiceAsSlow(50), {10, 60}, {0, 100});
  const SourceFormat format{16000, 16000};
  const BreakPositions carried = CarryBreaks({1, 1}, mapping, format, format);
  EXPECT_GE(carried.first, 1);
}

}  // namespace
}  // namespace sonorith
