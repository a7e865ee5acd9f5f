/*
 * Builds the evaluation trials by speaking each word once per voice and keeping the result in a
 * cache folder keyed by eSpeak version, voice setting and word. CachedWord reads the cache first
 * and starts the speaking helper only on a miss, then reads the files back. A trial is dropped
 * when its learner voice says both words with the same phoneme names.
 */
#include "feedback/evaluation/evaluation_set.h"

#include <cctype>

#include "utils/file_names.h"

namespace sonorith::evaluation {
namespace {

std::string SafeName(const std::string& text) {
  std::string name;
  // Anything but letters, digits, '-' and '+' becomes '_': "it's" gives "it_s", while a voice name
  // such as en-us+f3 stays as it is.
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' ? c : '_';
  return name;
}

// The word spoken in a voice, from the cache or spoken now and cached.
bool CachedWord(const std::string& folder, const std::string& word, const VoiceSetting& voice,
                EvaluationWord& out, std::string& error) {
  const std::string voice_folder = JoinPath(folder, voice.Name());
  const std::string base = JoinPath(voice_folder, SafeName(word));
  // The path is set before any attempt, so it is filled in even on failure.
  out.path = base + ".wav";
  SpokenWord spoken;
  if (!ReadSpokenWord(base, spoken)) {
    if (!MakeDirectories(voice_folder)) {
      error = "cannot make the cache folder " + voice_folder;
      return false;
    }
    if (!SpeakWordToFiles(word, voice, base, error)) return false;
    // Reading back after speaking means a fresh word and a cached one come through the same
    // reader.
    if (!ReadSpokenWord(base, spoken)) {
      error = "cannot read back " + out.path;
      return false;
    }
  }
  out.phonemes = std::move(spoken.phonemes);
  return true;
}

// Compares phoneme names only; the start samples may differ.
bool SamePhonemes(const std::vector<PhonemeStart>& a, const std::vector<PhonemeStart>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (a[i].phoneme != b[i].phoneme) return false;
  return true;
}

}  // namespace

EvaluationVoices StandardVoices() {
  EvaluationVoices voices;
  voices.model = {"en-us", 50, 175};
  voices.learners = {{"en-us+f3", 70, 150}, {"en-us+m7", 35, 200}, {"en-us+f2", 80, 130}};
  return voices;
}

bool BuildEvaluationSet(const std::string& exercise_folder, const std::string& cache_folder,
                        const EvaluationVoices& voices, std::vector<EvaluationTrial>& trials,
                        std::string& error, size_t voices_per_pair) {
  trials.clear();
  const std::vector<MinimalPair> pairs = MinimalPairsOfExercise(exercise_folder);
  if (pairs.empty()) {
    error = "no minimal pairs in " + exercise_folder;
    return false;
  }
  // A new eSpeak NG version gets its own folder, so sounds from different versions never mix.
  const std::string folder = JoinPath(cache_folder, SafeName("espeak-ng-" + SpeakerVersion()));
  const size_t voice_count = voices.learners.size();
  // 0, or more than there are voices, means every voice; an empty voice list then gives no trials
  // and true.
  if (voices_per_pair == 0 || voices_per_pair > voice_count) voices_per_pair = voice_count;
  for (size_t p = 0; p < pairs.size(); ++p) {
    const MinimalPair& pair = pairs[p];
    for (size_t v = 0; v < voices_per_pair; ++v) {
      // Voices take turns: with three voices and one per pair, pairs 0, 1, 2 and 3 get voices 0,
      // 1, 2 and 0.
      const VoiceSetting& learner = voices.learners[(p + v) % voice_count];
      EvaluationTrial trial{pair, learner, {}, {}, {}};
      if (!CachedWord(folder, pair.first, voices.model, trial.model, error) ||
          !CachedWord(folder, pair.first, learner, trial.said_first, error) ||
          !CachedWord(folder, pair.second, learner, trial.said_second, error))
        return false;
      // Only this voice's trial is skipped; the pair can still count with another voice.
      if (SamePhonemes(trial.said_first.phonemes, trial.said_second.phonemes)) continue;
      trials.push_back(std::move(trial));
    }
  }
  return true;
}

}  // namespace sonorith::evaluation
