#include "app/transcription_map.h"

#include <fstream>

#include "utils/atomic_file.h"

namespace sonorith {

TranscriptionMap LoadTranscriptionMap(const std::string& path) {
  TranscriptionMap map;
  std::ifstream in(path, std::ios::binary);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto tilde = line.find('~');
    if (tilde == std::string::npos) continue;
    map.emplace(line.substr(0, tilde), line.substr(tilde + 1));
  }
  return map;
}

bool SaveTranscriptionMap(const std::string& path, const TranscriptionMap& map) {
  std::string text;
  for (const auto& [word, transcription] : map) text += word + "~" + transcription + "\n";
  return SaveFileAtomically(path, text);
}

}  // namespace sonorith
