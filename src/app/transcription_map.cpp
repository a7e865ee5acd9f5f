/*
 * Reads, writes and edits the word-to-transcription tables, and builds the sound and mark key
 * lists used by the transcription editor. StoreTranscription admits only entries that loading
 * would give back unchanged.
 */
#include "app/transcription_map.h"

#include <fstream>

#include "content/sound_inventory.h"
#include "utils/atomic_file.h"
#include "utils/conversion.h"
#include "utils/file_names.h"

namespace sonorith {

ReadStatus LoadTranscriptionMap(const std::string& path, TranscriptionMap& map) {
  map.clear();
  // A folder at path is reported as unreadable instead of being opened as a stream.
  if (DirectoryExists(path)) return ReadStatus::kUnreadable;
  std::ifstream in(path, std::ios::binary);
  if (!in) return FailedReadStatus(path);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto tilde = line.find('~');
    if (tilde == std::string::npos) continue;
    // Splitting at the first "~" lets a transcription contain "~": "cat~k~t" gives word "cat" and
    // transcription "k~t". emplace leaves an existing word alone, so the first line for a word
    // wins.
    map.emplace(line.substr(0, tilde), line.substr(tilde + 1));
  }
  // A read error part-way through discards what was read so far.
  if (in.bad()) {
    map.clear();
    return ReadStatus::kUnreadable;
  }
  return ReadStatus::kRead;
}

bool SaveTranscriptionMap(const std::string& path, const TranscriptionMap& map) {
  std::string text;
  for (const auto& [word, transcription] : map) text += word + "~" + transcription + "\n";
  return SaveFileAtomically(path, text);
}

bool StoreTranscription(TranscriptionMap& map, const std::string& word, const std::string& transcription) {
  auto breaks = [](const std::string& s) { return s.find_first_of("\r\n") != std::string::npos; };
  // A "~" in the word would move the split point on reload, and a line break would split the entry
  // in two. A "~" in the transcription is allowed.
  if (word.empty() || word.find('~') != std::string::npos || breaks(word) || breaks(transcription))
    return false;
  std::string text = Trim(transcription);
  if (text.empty())
    map.erase(word);
  else
    map[word] = text;
  return true;
}

std::vector<TranscriptionKey> TranscriptionKeys(Notation notation) {
  std::vector<TranscriptionKey> keys;
  for (int v = 0; v < kVowelCount; ++v)
    keys.push_back({true, VowelSoundName(v), VowelSymbolText(v, notation)});
  for (int c = 0; c < kConsonantCount; ++c)
    keys.push_back({false, ConsonantPanelSoundName(c), ConsonantSymbolText(c, notation)});
  return keys;
}

std::vector<TranscriptionMark> TranscriptionMarks() {
  return {{"\xCB\x88", "Primary stress"}, {"\xCB\x8C", "Secondary stress"}, {".", "Syllable break"}};
}

}  // namespace sonorith
