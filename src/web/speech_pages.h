#pragma once
// The pages of the built-in voice: the text-to-speech page ("TTS/TTS_PRO_4_Demo.php")
// with the sound it plays ("TTS/speak.wav?text=&voice=&rate="), and the sound page of
// a word without a recording ("DownloadSoundFile.php?word="), which makes the word's
// sound and saves it as Sounds/Samples/<word>.wav, where the lessons find it.
#include <atomic>
#include <string>
#include <string_view>

#include "web/site_html.h"

namespace sonorith {

// The most text one sound of the text-to-speech page holds; the page sends longer
// texts piece by piece.
inline constexpr size_t kMaxSpokenTextBytes = 4000;
inline constexpr double kMaxSpokenSeconds = 300;
// The longest word a sound file is made for.
inline constexpr size_t kMaxSoundWordBytes = 64;

SitePage TextToSpeechPage();

struct SpokenSound {
  bool ok = false;
  std::string wav;      // the bytes of a 16-bit mono WAV file
  std::string problem;  // why not, for the learner
};
// text, voice and rate as the page sends them (decoded). An unknown voice or a rate
// outside the voice's range falls back to the default.
SpokenSound SpeakText(std::string_view text, std::string_view voice, std::string_view rate,
                      const std::atomic<bool>* cancel);

// Why a word cannot name a sound file: "" when it can (letters of any alphabet,
// digits, apostrophes, hyphens and single blanks inside; at most kMaxSoundWordBytes).
std::string SoundWordProblem(std::string_view word);

// The page of "DownloadSoundFile.php?word=" + word; with make, the word's sound is
// made first (unless the folder holds one already, which is never replaced).
SitePage SoundDownloadPage(std::string_view word, bool make, const std::string& samples_folder,
                           const std::atomic<bool>* cancel);

}  // namespace sonorith
