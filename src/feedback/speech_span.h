#pragma once
// Leading and trailing silence: the stretch of frames from the first to the last frame
// loud enough to be speech.
#include <vector>

namespace sonorith {

// Frames [begin, end) of a sound.
struct FrameSpan {
  int begin = 0;
  int end = 0;
  bool empty() const { return end <= begin; }
  int size() const { return end > begin ? end - begin : 0; }
};

// A frame is speech when it is within kSpeechRangeDb of the loudest frame and louder
// than kQuietestSpeechDb.
constexpr float kSpeechRangeDb = 35.0f;
constexpr float kQuietestSpeechDb = -50.0f;
// Fewer speech frames than this (a click, a breath) count as nothing heard.
constexpr int kFewestSpeechFrames = 5;
// Frames kept on either side of the speech, so soft onsets and releases stay in.
constexpr int kSpeechMarginFrames = 2;

// The speech of a sound from its loudness per frame (dB); empty when nothing was heard.
FrameSpan FindSpeech(const std::vector<float>& loudness_db);

}  // namespace sonorith
