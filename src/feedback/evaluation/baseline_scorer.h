#pragma once
// The plain comparison the scorer is measured against: 13 MFCC per frame (aubio, the
// same filter bank as the scorer's unwarped one), no silence trimming, no normalisation,
// Euclidean frame distance and symmetric dynamic time warping; the distance is the
// path's mean cost.
#include "feedback/analysis_audio.h"
#include "feedback/feature_matrix.h"
#include "feedback/speech_features.h"

namespace sonorith::evaluation {

class BaselineScorer {
 public:
  FeatureMatrix Describe(const AnalysisAudio& audio);
  double Distance(const FeatureMatrix& model, const FeatureMatrix& recording) const;

 private:
  SpeechFeatures features_;
};

}  // namespace sonorith::evaluation
