#include "feedback/drill_pairs.h"

namespace sonorith {

DrillPairs PlayableDrillPairs(const std::string& exercise_folder, bool vowels, const SoundSearch& where) {
  DrillPairs drill;
  std::map<std::string, bool> known;  // word -> has a recording
  auto playable = [&](const std::string& word) {
    auto it = known.find(word);
    if (it != known.end()) return it->second;
    const std::string file = IsSafeLearningName(word + ".wav") ? FindWordSoundFile(word + ".wav", where) : "";
    if (!file.empty()) drill.sound_files[word] = file;
    return known[word] = !file.empty();
  };
  for (MinimalPair& pair : MinimalPairsOfExercise(exercise_folder)) {
    if (pair.vowel != vowels) continue;
    // Both words are looked up, so the count of pairs without sound is exact.
    const bool first = playable(pair.first), second = playable(pair.second);
    if (first && second)
      drill.pairs.push_back(std::move(pair));
    else
      ++drill.without_sound;
  }
  return drill;
}

}  // namespace sonorith
