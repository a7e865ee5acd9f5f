// Dynamic time warping: the path runs corner to corner, monotonically, and follows a
// sequence through a change of speed.
#include "feedback/time_warping.h"

#include <gtest/gtest.h>

#include <cmath>

namespace sonorith {
namespace {

// One-dimensional sequence from values.
FeatureMatrix Sequence(const std::vector<float>& values) {
  // Each value becomes one frame of a one-column matrix.
  FeatureMatrix m(static_cast<int>(values.size()), 1);
  for (size_t i = 0; i < values.size(); ++i) m.Frame(static_cast<int>(i))[0] = values[i];
  return m;
}

// A well-formed path starts at (0, 0) and ends at (n - 1, m - 1). Each step moves the model, the
// learner or both forward by exactly one.
void ExpectWellFormed(const WarpPath& path, int n, int m) {
  ASSERT_FALSE(path.empty());
  EXPECT_EQ(path.steps.front().model, 0);
  EXPECT_EQ(path.steps.front().learner, 0);
  EXPECT_EQ(path.steps.back().model, n - 1);
  EXPECT_EQ(path.steps.back().learner, m - 1);
  for (size_t k = 1; k < path.steps.size(); ++k) {
    const int di = path.steps[k].model - path.steps[k - 1].model;
    const int dj = path.steps[k].learner - path.steps[k - 1].learner;
    EXPECT_TRUE((di == 1 || di == 0) && (dj == 1 || dj == 0) && di + dj > 0) << "step " << k;
  }
}

TEST(TimeWarping, ASequenceMatchesItselfAlongTheDiagonal) {
  const FeatureMatrix a = Sequence({0, 1, 2, 3, 2, 1, 0});
  const WarpPath path = WarpSequences(EuclideanCosts(a, a));
  ExpectWellFormed(path, 7, 7);
  // Against itself the diagonal costs nothing, with one step per frame, 7 in all.
  EXPECT_EQ(path.steps.size(), 7u);
  EXPECT_DOUBLE_EQ(path.mean_cost, 0.0);
}

TEST(TimeWarping, FollowsASlowerSequence) {
  // The learner holds every value twice as long.
  const std::vector<float> model = {0, 5, 1, 7, 3, 9};
  std::vector<float> slow;
  for (float v : model) slow.insert(slow.end(), {v, v});
  const WarpPath path = WarpSequences(EuclideanCosts(Sequence(model), Sequence(slow)));
  ExpectWellFormed(path, 6, 12);
  EXPECT_DOUBLE_EQ(path.mean_cost, 0.0);
  // Learner frames 2k and 2k + 1 both pair with model frame k, so every step costs nothing.
  for (const WarpStep& step : path.steps) EXPECT_EQ(step.learner / 2, step.model);
}

TEST(TimeWarping, CostGrowsWithTheDifference) {
  const FeatureMatrix model = Sequence({0, 1, 2, 3});
  // "near" is off by 0.5 at one frame and "far" is off by 3 and 2 at two frames, so "far" has the
  // larger mean cost.
  const double near = WarpSequences(EuclideanCosts(model, Sequence({0, 1, 2.5f, 3}))).mean_cost;
  const double far = WarpSequences(EuclideanCosts(model, Sequence({0, 4, 4, 3}))).mean_cost;
  EXPECT_GT(near, 0.0);
  EXPECT_GT(far, near);
}

TEST(TimeWarping, ABandKeepsThePathNearTheDiagonalButNeverBlocksIt) {
  const FeatureMatrix model = Sequence({0, 0, 0, 0, 0, 0, 0, 0, 0, 9});
  const FeatureMatrix learner = Sequence({0, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  // Unbanded, the path can hold learner frame 0 against model frames 0 to 8, then model frame 9
  // against learner frames 1 to 9, at no cost. A band of 0.1 of ten frames forbids that detour and
  // forces mismatched pairs.
  const WarpPath free = WarpSequences(EuclideanCosts(model, learner));
  const WarpPath banded = WarpSequences(EuclideanCosts(model, learner), 0.1);
  ExpectWellFormed(banded, 10, 10);
  EXPECT_GT(banded.mean_cost, free.mean_cost);
  // Every banded step stays within one frame of the diagonal.
  for (const WarpStep& step : banded.steps) EXPECT_LE(std::abs(step.model - step.learner), 1);
  // Lengths far apart: the band widens to the slope between the corners.
  ExpectWellFormed(WarpSequences(EuclideanCosts(Sequence({1, 2}), Sequence({1, 1, 1, 1, 1, 1, 1, 2})), 0.05),
                   2, 8);
}

TEST(TimeWarping, EmptyOrMismatchedSequencesGiveNoPath) {
  const FeatureMatrix a = Sequence({1, 2, 3});
  // An empty learner, a model two columns wide against a learner one column wide, or a default
  // CostMatrix all give an empty path.
  EXPECT_TRUE(WarpSequences(EuclideanCosts(a, FeatureMatrix())).empty());
  EXPECT_TRUE(WarpSequences(EuclideanCosts(FeatureMatrix(3, 2), a)).empty());
  EXPECT_TRUE(WarpSequences(CostMatrix()).empty());
}

}  // namespace
}  // namespace sonorith
