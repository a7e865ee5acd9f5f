#pragma once
// The helper's side of espeak_speaker.h: speaking in this process (only its first
// utterance is the reproducible one) and writing the spoken word's two files. The
// helper links no project library, so a sanitizer build starts it as fast as any
// program (it is started once per word).
#include <string>

#include "feedback/evaluation/espeak_speaker.h"

namespace sonorith::evaluation {

bool SpeakInProcess(const std::string& word, const VoiceSetting& voice, SpokenWord& out);
// base + ".wav" (16-bit mono) and base + ".phn", each written to a temporary file and
// renamed into place, the WAV file last (its presence means both are complete).
bool WriteSpokenWord(const std::string& base, const SpokenWord& word);

}  // namespace sonorith::evaluation
