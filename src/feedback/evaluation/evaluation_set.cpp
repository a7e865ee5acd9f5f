#include "feedback/evaluation/evaluation_set.h"

#include <sndfile.h>
#include <stdio.h>

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>

#include "utils/atomic_file.h"
#include "utils/file_names.h"

namespace sonorith::evaluation {
namespace {

std::string SafeName(const std::string& text) {
  std::string name;
  for (char c : text) name += std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '+' ? c : '_';
  return name;
}

bool WriteWavAtomically(const std::string& path, const SpokenWord& word) {
  const std::string temp = path + ".part";
  SF_INFO info{};
  info.samplerate = word.rate;
  info.channels = 1;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf_open(temp.c_str(), SFM_WRITE, &info);
  if (!file) return false;
  const sf_count_t frames = static_cast<sf_count_t>(word.samples.size());
  const bool written = sf_writef_float(file, word.samples.data(), frames) == frames;
  sf_close(file);
  if (!written || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::remove(temp.c_str());
    return false;
  }
  return true;
}

// Phoneme file: one "sample name" line per phoneme.
bool ReadPhonemes(const std::string& path, std::vector<PhonemeStart>& phonemes) {
  std::ifstream in(path);
  if (!in) return false;
  phonemes.clear();
  PhonemeStart p;
  while (in >> p.sample >> p.phoneme) phonemes.push_back(p);
  return !phonemes.empty();
}

std::string PhonemeText(const std::vector<PhonemeStart>& phonemes) {
  std::ostringstream out;
  for (const PhonemeStart& p : phonemes) out << p.sample << ' ' << p.phoneme << '\n';
  return out.str();
}

// The word spoken in a voice, from the cache or spoken now and cached.
bool CachedWord(const std::string& folder, const std::string& word, const VoiceSetting& voice,
                EvaluationWord& out, std::string& error) {
  const std::string voice_folder = JoinPath(folder, voice.Name());
  const std::string base = JoinPath(voice_folder, SafeName(word));
  out.path = base + ".wav";
  if (FileExists(out.path) && ReadPhonemes(base + ".phn", out.phonemes)) return true;
  SpokenWord spoken;
  if (!SpeakWord(word, voice, spoken) || spoken.phonemes.empty()) {
    error = "eSpeak NG cannot say \"" + word + "\" with " + voice.Name();
    return false;
  }
  if (!MakeDirectories(voice_folder) || !WriteWavAtomically(out.path, spoken) ||
      !SaveFileAtomically(base + ".phn", PhonemeText(spoken.phonemes))) {
    error = "cannot write the cache folder " + voice_folder;
    return false;
  }
  out.phonemes = spoken.phonemes;
  return true;
}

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
  const std::string folder = JoinPath(cache_folder, SafeName("espeak-ng-" + SpeakerVersion()));
  const size_t voice_count = voices.learners.size();
  if (voices_per_pair == 0 || voices_per_pair > voice_count) voices_per_pair = voice_count;
  for (size_t p = 0; p < pairs.size(); ++p) {
    const MinimalPair& pair = pairs[p];
    for (size_t v = 0; v < voices_per_pair; ++v) {
      const VoiceSetting& learner = voices.learners[(p + v) % voice_count];
      EvaluationTrial trial{pair, learner, {}, {}, {}};
      if (!CachedWord(folder, pair.first, voices.model, trial.model, error) ||
          !CachedWord(folder, pair.first, learner, trial.said_first, error) ||
          !CachedWord(folder, pair.second, learner, trial.said_second, error))
        return false;
      if (SamePhonemes(trial.said_first.phonemes, trial.said_second.phonemes)) continue;
      trials.push_back(std::move(trial));
    }
  }
  return true;
}

}  // namespace sonorith::evaluation
