#pragma once
// The helper's side of espeak_speaker.h: speaking in this process (only its first
// utterance is the reproducible one) and writing the spoken word's two files.
#include <string>

#include "feedback/evaluation/espeak_speaker.h"

namespace sonorith::evaluation {

bool SpeakInProcess(const std::string& word, const VoiceSetting& voice, SpokenWord& out);
// base + ".wav" (16-bit mono) and base + ".phn", each written atomically.
bool WriteSpokenWord(const std::string& base, const SpokenWord& word);

}  // namespace sonorith::evaluation
