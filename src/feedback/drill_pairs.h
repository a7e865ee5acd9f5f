#pragma once
// The pairs a listening drill asks: the minimal pairs of the learner's lessons (the
// vowel ones or the consonant ones) whose two words both have a recording to play,
// with where each recording is. Reads index files and looks for sound files: worker
// thread work.
#include <map>
#include <string>
#include <vector>

#include "feedback/minimal_pairs.h"
#include "records/learning_list.h"

namespace sonorith {

struct DrillPairs {
  std::vector<MinimalPair> pairs;
  std::map<std::string, std::string> sound_files;  // word -> its recording
  size_t without_sound = 0;                        // pairs left out: a word has no recording
};

DrillPairs PlayableDrillPairs(const std::string& exercise_folder, bool vowels, const SoundSearch& where);

}  // namespace sonorith
