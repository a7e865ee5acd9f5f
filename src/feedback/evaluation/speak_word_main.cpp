// sonorith_speak_word VOICE PITCH SPEED WORD BASE: says WORD with eSpeak NG in a fresh
// process and writes BASE.wav and BASE.phn (the phoneme starts). Exit status 0 when both
// were written.
#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <string>

#include "feedback/evaluation/espeak_synthesis.h"

int main(int argc, char** argv) {
  if (argc != 6) return 2;
  using namespace sonorith::evaluation;
  const VoiceSetting voice{argv[1], std::atoi(argv[2]), std::atoi(argv[3])};
  SpokenWord word;
  const bool written = SpeakInProcess(argv[4], voice, word) && WriteSpokenWord(argv[5], word);
  espeak_Terminate();
  return written ? 0 : 1;
}
