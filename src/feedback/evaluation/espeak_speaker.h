#pragma once
// Words spoken by eSpeak NG, with the time at which each phoneme starts (the library's
// phoneme events), for building evaluation sets without recordings of real people. Not
// part of the program: the evaluation test and benchmark use it.
//
// eSpeak NG carries state from one utterance to the next (filter and echo buffers), so
// the same word said twice in one process comes out different. Every word is therefore
// spoken by a fresh helper process (sonorith_speak_word), which makes a word in a voice
// always the same sound, as the espeak-ng command does.
#include <cstdint>
#include <string>
#include <vector>

namespace sonorith::evaluation {

// A voice ("en-us", "en-us+f3"), its pitch (0..100, 50 normal) and speed (words a minute).
struct VoiceSetting {
  std::string voice;
  int pitch = 50;
  int speed = 175;
  // A name usable as a folder name: en-us+f3_p70_s150.
  std::string Name() const;
};

struct PhonemeStart {
  std::string phoneme;  // eSpeak's name of the phoneme
  int64_t sample = 0;   // where it starts in the spoken samples
};

struct SpokenWord {
  int rate = 0;
  std::vector<float> samples;  // mono
  std::vector<PhonemeStart> phonemes;
};

// The eSpeak NG version, part of every cache key.
std::string SpeakerVersion();

// Speaks a word into base + ".wav" and base + ".phn" (one "sample phoneme" line per
// phoneme), both written atomically. False with a reason when it cannot.
bool SpeakWordToFiles(const std::string& word, const VoiceSetting& voice, const std::string& base,
                      std::string& error);
// Reads what SpeakWordToFiles wrote; false when either file is missing or unreadable.
bool ReadSpokenWord(const std::string& base, SpokenWord& out);
// Speaks a word into memory (through a temporary folder).
bool SpeakWord(const std::string& word, const VoiceSetting& voice, SpokenWord& out);

}  // namespace sonorith::evaluation
