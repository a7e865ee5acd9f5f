/*
 * Describes a recording as MFCC frames of its spectra and scores two descriptions by the mean cost
 * along a time-warping path.
 */
#include "feedback/evaluation/baseline_scorer.h"

#include <limits>

#include "feedback/time_warping.h"

namespace sonorith::evaluation {

FeatureMatrix BaselineScorer::Describe(const AnalysisAudio& audio) {
  return features_.Mfcc(features_.Spectra(audio.samples), 1.0);
}

double BaselineScorer::Distance(const FeatureMatrix& model, const FeatureMatrix& recording) const {
  const WarpPath path = WarpSequences(EuclideanCosts(model, recording));
  // With no path the distance is infinity.
  return path.empty() ? std::numeric_limits<double>::infinity() : path.mean_cost;
}

}  // namespace sonorith::evaluation
