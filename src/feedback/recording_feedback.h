#pragma once
// The feedback on one recording of a word: the model and the word's break file are
// read, the recording is scored against them, the score is kept in the learner's
// results, and the comparison is laid out for the diagrams. Long work (reading two
// sounds, tens of milliseconds of analysis): a worker thread's, with a scorer of its own.
#include <ctime>
#include <string>

#include "feedback/comparison_plot.h"
#include "feedback/pronunciation_scorer.h"

namespace sonorith {

struct FeedbackRequest {
  std::string word;
  std::string model_path;
  std::string recording_path;
  std::string break_file;   // the word's break file (missing: no breaks)
  std::string user_folder;  // where scores are kept; "" keeps nothing
  bool keep_score = true;   // false: only the parts again (the breaks changed)
  std::time_t when = 0;     // the day the score counts for
};

struct Feedback {
  FeedbackRequest request;
  ScoreResult result;
  SourceFormat model;      // rate and length of the model file
  SourceFormat recording;  // of the recording file
  BreakPositions model_breaks;
  ComparisonPlot plot;
  bool kept = false;         // the score is in the learner's results
  bool keep_failed = false;  // it should have been, but the file could not be written
};

Feedback GiveFeedback(PronunciationScorer& scorer, const FeedbackRequest& request);

// The learner-facing line of a result: "82 – close to the model" or the verdict.
std::string FeedbackText(const ScoreResult& result);

}  // namespace sonorith
