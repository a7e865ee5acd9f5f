// Trimming leading and trailing silence, and telling silence from speech.
#include "feedback/speech_span.h"

#include <gtest/gtest.h>

namespace sonorith {
namespace {

// Loudness frames: quiet everywhere, loud in [begin, end).
std::vector<float> Frames(int count, float quiet_db, int begin, int end, float loud_db) {
  std::vector<float> db(static_cast<size_t>(count), quiet_db);
  for (int f = begin; f < end; ++f) db[static_cast<size_t>(f)] = loud_db;
  return db;
}

// Loud frames [30, 60) become [28, 62), a two-frame margin clipped at 0 and at the frame count.
// Noise at -40 dB, close to -20 dB speech, keeps the whole range. Speech at -55 dB, a three-frame
// click, or no frames give an empty span.
TEST(SpeechSpan, FindsTheSpeechWithAMarginOrNothing) {
  struct Case {
    const char* name;
    std::vector<float> loudness;
    FrameSpan expected;
  };
  const Case cases[] = {
      {"word in silence", Frames(100, -100.0f, 30, 60, -20.0f), {28, 62}},
      {"word in room noise", Frames(100, -60.0f, 30, 60, -20.0f), {28, 62}},
      {"word from the first frame", Frames(50, -100.0f, 0, 20, -10.0f), {0, 22}},
      {"word to the last frame", Frames(50, -100.0f, 40, 50, -10.0f), {38, 50}},
      {"noise close to the speech level stays in", Frames(100, -40.0f, 30, 60, -20.0f), {0, 100}},
      {"digital silence", Frames(100, -100.0f, 0, 0, 0.0f), {}},
      {"too quiet to be speech", Frames(100, -100.0f, 30, 60, -55.0f), {}},
      {"a click", Frames(100, -100.0f, 50, 53, -5.0f), {}},
      {"no frames", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FrameSpan span = FindSpeech(c.loudness);
    EXPECT_EQ(span.begin, c.expected.begin);
    EXPECT_EQ(span.end, c.expected.end);
    EXPECT_EQ(span.empty(), c.expected.empty());
  }
}

TEST(SpeechSpan, AQuietReleaseAfterAPauseStaysInTheWord) {
  // "ship": vowel, closure silence, then the soft burst of the p.
  std::vector<float> db = Frames(100, -90.0f, 20, 50, -15.0f);
  // The -45 dB burst in frames 58 to 61 comes after the closure frames 50 to 57 and is kept as
  // part of the word. The end is 62 plus the two-frame margin, 64, although -45 dB alone would not
  // count as speech.
  for (int f = 58; f < 62; ++f) db[static_cast<size_t>(f)] = -45.0f;
  EXPECT_EQ(FindSpeech(db).end, 64);
}

}  // namespace
}  // namespace sonorith
