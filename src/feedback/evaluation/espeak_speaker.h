#pragma once
// Words spoken by eSpeak NG in-process, with the time at which each phoneme starts
// (the library's phoneme events), for building evaluation sets without recordings of
// real people. Not part of the program: the evaluation test and benchmark use it.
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

// Speaks a word; false when eSpeak cannot be started or the voice is unknown. Calls are
// serialised (the library keeps one global state).
bool SpeakWord(const std::string& word, const VoiceSetting& voice, SpokenWord& out);

}  // namespace sonorith::evaluation
