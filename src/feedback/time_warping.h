#pragma once
// Dynamic time warping: the cheapest monotonic path through a matrix of local costs
// between two sequences, from their first frames to their last.
#include <vector>

#include "feedback/feature_matrix.h"

namespace sonorith {

// One step of the path: a model frame matched with a learner frame, and their local cost.
struct WarpStep {
  int model = 0;
  int learner = 0;
  float cost = 0.0f;
};

struct WarpPath {
  std::vector<WarpStep> steps;  // from (0, 0) to (model frames - 1, learner frames - 1)
  double mean_cost = 0.0;       // accumulated cost over (model frames + learner frames)
  bool empty() const { return steps.empty(); }
};

// Local costs, model frame after model frame: costs[i * learner_frames + j].
struct CostMatrix {
  int model_frames = 0;
  int learner_frames = 0;
  std::vector<float> costs;
  float At(int i, int j) const { return costs[static_cast<size_t>(i) * learner_frames + j]; }
};

// Euclidean distances between every model frame and every learner frame.
CostMatrix EuclideanCosts(const FeatureMatrix& model, const FeatureMatrix& learner);

// The warping path with the symmetric step pattern (a diagonal step counts its local
// cost twice, a horizontal or vertical one once). A non-zero band keeps the path
// within that share of the longer sequence around the diagonal. Empty when either
// sequence is empty.
WarpPath WarpSequences(const CostMatrix& costs, double band = 0.0);

}  // namespace sonorith
