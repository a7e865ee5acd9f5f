#pragma once
// The evaluation set of the scorer: minimal pairs from the demo lessons, spoken by eSpeak
// NG. For each pair (A, B) and each learner voice, the model is A in the model voice and
// the "learner" says A and, separately, B in a voice with another pitch and speed. The
// spoken words are kept in a cache folder (WAV files and their phoneme starts), so a
// second run reads instead of synthesising.
#include <string>
#include <vector>

#include "feedback/evaluation/espeak_speaker.h"
#include "feedback/minimal_pairs.h"

namespace sonorith::evaluation {

struct EvaluationVoices {
  VoiceSetting model;
  std::vector<VoiceSetting> learners;
};
// The voices of the measurements: fixed, so every run sees the same sounds.
EvaluationVoices StandardVoices();

struct EvaluationWord {
  std::string path;                    // WAV file
  std::vector<PhonemeStart> phonemes;  // in the file's samples
};

struct EvaluationTrial {
  MinimalPair pair;
  VoiceSetting learner;
  EvaluationWord model;        // pair.first in the model voice
  EvaluationWord said_first;   // pair.first in the learner voice
  EvaluationWord said_second;  // pair.second in the learner voice
};

// Trials for every pair of the exercise folder with voices_per_pair learner voices each
// (0: every voice; fewer take turns through the voices from pair to pair); pairs eSpeak
// pronounces alike (homophones, a word and its note) are left out. False with a reason
// when a word cannot be spoken or cached.
bool BuildEvaluationSet(const std::string& exercise_folder, const std::string& cache_folder,
                        const EvaluationVoices& voices, std::vector<EvaluationTrial>& trials,
                        std::string& error, size_t voices_per_pair = 0);

}  // namespace sonorith::evaluation
