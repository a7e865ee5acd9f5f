/*
 * Runs one feedback request end to end: the model and then the recording are loaded (each up to
 * kMaxScoredSeconds), the break file is read against the model's length, and the scorer compares
 * the two. The result is then laid out for plotting and kept in the learner's history. A failed
 * load returns at once with the matching status and verdict, and every later field keeps its
 * default.
 */
#include "feedback/recording_feedback.h"

#include <algorithm>
#include <climits>

#include "audio/break_file.h"
#include "feedback/result_files.h"
#include "feedback/score_history.h"

namespace sonorith {
namespace {

// Narrows a sample position to int by clamping: -5 gives 0, and anything above INT_MAX gives
// INT_MAX.
int ToBreak(int64_t position) { return static_cast<int>(std::clamp<int64_t>(position, 0, INT_MAX)); }

}  // namespace

Feedback GiveFeedback(PronunciationScorer& scorer, const FeedbackRequest& request) {
  Feedback feedback;
  feedback.request = request;
  AnalysisAudio model, recording;
  if (LoadAnalysisAudio(request.model_path, kMaxScoredSeconds, model) != 0) {
    feedback.result.status = ScoreStatus::kModelUnusable;
    feedback.result.verdict = kVerdictModelUnusable;
    return feedback;
  }
  feedback.model = model.source;
  if (LoadAnalysisAudio(request.recording_path, kMaxScoredSeconds, recording) != 0) {
    feedback.result.status = ScoreStatus::kRecordingUnreadable;
    feedback.result.verdict = kVerdictRecordingUnreadable;
    return feedback;
  }
  feedback.recording = recording.source;
  // Without a break file, model_breaks stays as BreakPositions default-constructs it.
  if (!request.break_file.empty()) {
    const BreakPoints breaks = ReadBreakPoints(request.break_file, model.source.frames);
    feedback.model_breaks = {ToBreak(breaks.first), ToBreak(breaks.second)};
  }
  feedback.result = scorer.Score(model, recording, feedback.model_breaks);
  feedback.plot = PlotComparison(feedback.result, feedback.model, feedback.recording);
  // Keeping needs all four conditions: asked for, actually scored, a folder to write to and a word
  // that can stand in a record.
  if (request.keep_score && feedback.result.status == ScoreStatus::kScored && !request.user_folder.empty() &&
      IsRecordWord(request.word)) {
    feedback.kept = RecordScore(request.user_folder, request.word, feedback.result.score, request.when);
    // keep_failed is set only when keeping was tried, so a skipped keep leaves both flags false.
    feedback.keep_failed = !feedback.kept;
  }
  return feedback;
}

std::string FeedbackText(const ScoreResult& result) {
  if (result.status != ScoreStatus::kScored) return result.verdict;
  return std::to_string(result.score) + " \u2013 " + result.verdict;
}

}  // namespace sonorith
