/*
 * EuclideanCosts fills the model-by-learner matrix of frame distances. WarpSequences accumulates
 * the cheapest cost over it with the symmetric step pattern, inside an optional band around the
 * corner-to-corner line. It records each cell's chosen step, then walks back from the last corner
 * to (0, 0).
 */
#include "feedback/time_warping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sonorith {

CostMatrix EuclideanCosts(const FeatureMatrix& model, const FeatureMatrix& learner) {
  CostMatrix out;
  // Feature widths that differ give a matrix of 0 frames, for which WarpSequences returns an empty
  // path.
  if (model.dims() != learner.dims()) return out;
  out.model_frames = model.frames();
  out.learner_frames = learner.frames();
  out.costs.resize(static_cast<size_t>(out.model_frames) * out.learner_frames);
  const int dims = model.dims();
  for (int i = 0; i < out.model_frames; ++i) {
    const float* a = model.Frame(i);
    for (int j = 0; j < out.learner_frames; ++j) {
      const float* b = learner.Frame(j);
      float sum = 0.0f;
      for (int d = 0; d < dims; ++d) sum += (a[d] - b[d]) * (a[d] - b[d]);
      out.costs[static_cast<size_t>(i) * out.learner_frames + j] = std::sqrt(sum);
    }
  }
  return out;
}

WarpPath WarpSequences(const CostMatrix& costs, double band) {
  WarpPath path;
  const int n = costs.model_frames, m = costs.learner_frames;
  if (n <= 0 || m <= 0 || costs.costs.size() != static_cast<size_t>(n) * m) return path;
  constexpr double kInf = std::numeric_limits<double>::infinity();
  // A band narrower than the slope between the corners would leave no path at all.
  const double longest = std::max(n, m);
  // Example: n = 100, m = 60, band 0.1 gives max(10, 41) = 41 frames on either side of the
  // diagonal.
  const double width =
      band > 0.0 ? std::max(band * longest, std::fabs(static_cast<double>(n - m)) + 1.0) : kInf;
  auto inside = [&](int i, int j) {
    if (width == kInf) return true;
    // The line from (0, 0) to (n - 1, m - 1); with one model frame every j is measured from 0.
    const double diagonal = n > 1 ? static_cast<double>(i) * (m - 1) / (n - 1) : 0.0;
    return std::fabs(j - diagonal) <= width;
  };

  std::vector<double> total(static_cast<size_t>(n) * m, kInf);
  std::vector<unsigned char> from(static_cast<size_t>(n) * m, 0);  // 0 diagonal, 1 from i-1, 2 from j-1
  auto at = [m](int i, int j) { return static_cast<size_t>(i) * m + j; };
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < m; ++j) {
      if (!inside(i, j)) continue;
      const double c = costs.At(i, j);
      if (i == 0 && j == 0) {
        // The start counts twice, like a diagonal step, so dividing by n + m normalises the total.
        total[at(0, 0)] = 2.0 * c;
        continue;
      }
      double best = kInf;
      unsigned char step = 0;
      // Later steps win only when strictly cheaper, so ties prefer the diagonal, then the model
      // step.
      if (i > 0 && j > 0 && total[at(i - 1, j - 1)] + 2.0 * c < best)
        best = total[at(i - 1, j - 1)] + 2.0 * c, step = 0;
      if (i > 0 && total[at(i - 1, j)] + c < best) best = total[at(i - 1, j)] + c, step = 1;
      if (j > 0 && total[at(i, j - 1)] + c < best) best = total[at(i, j - 1)] + c, step = 2;
      total[at(i, j)] = best;
      from[at(i, j)] = step;
    }
  }
  if (total[at(n - 1, m - 1)] == kInf) return path;
  // Example: n = m = 3 with every cost 1. The all-diagonal path totals 2 + 2 + 2 = 6, a mean of 1.
  path.mean_cost = total[at(n - 1, m - 1)] / (n + m);
  int i = n - 1, j = m - 1;
  while (true) {
    path.steps.push_back({i, j, costs.At(i, j)});
    if (i == 0 && j == 0) break;
    switch (from[at(i, j)]) {
      case 0:
        --i, --j;
        break;
      case 1:
        --i;
        break;
      default:
        --j;
        break;
    }
  }
  // Steps were collected from the end, so they are reversed to run from (0, 0).
  std::reverse(path.steps.begin(), path.steps.end());
  return path;
}

}  // namespace sonorith
