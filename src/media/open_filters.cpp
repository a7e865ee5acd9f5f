/*
 * Builds file-dialog name filters from fixed audio and video groups and a set of playable
 * extensions. Each group is cut down to its playable extensions, a combined entry is put first,
 * and the catch-all entry goes last.
 */
#include "media/open_filters.h"

#include <algorithm>

namespace sonorith {
namespace {

// Example: {"mp3", "wav"} gives "*.mp3 *.wav".
std::string Patterns(const std::vector<std::string>& extensions) {
  std::string patterns;
  for (const std::string& extension : extensions) patterns += (patterns.empty() ? "*." : " *.") + extension;
  return patterns;
}

}  // namespace

const std::vector<FilterGroup>& AudioFilterGroups() {
  static const std::vector<FilterGroup> groups = {
      {"MP3 (*.mp3)", {"mp3"}},
      {"RealAudio (*.ra, *.rm, *.rmvb, *.ram)", {"ra", "rm", "rmvb", "ram"}},
      {"CD (*.cda)", {"cda"}},
      {"Wav (*.wav)", {"wav"}},
      {"AAC (*.acc, *.m4a, *.m4p)", {"aac", "m4a", "m4p"}},
      {"Windows Media (*.wma, *.wax, *.asx, *.asf, *.wm, *.wmx)", {"wma", "wax", "asx", "asf", "wm", "wmx"}},
      {"Ogg Vorbis and FLAC (*.ogg, *.oga, *.flac)", {"ogg", "oga", "flac"}},
      {"Others (*.mp2, *,mp1, *.au, *.aif, *.aiff, *.mid, *.midi, *.rmi)",
       {"mp2", "mp1", "au", "aif", "aiff", "mid", "midi", "rmi"}},
  };
  return groups;
}

const std::vector<FilterGroup>& VideoFilterGroups() {
  static const std::vector<FilterGroup> groups = {
      {"MPEG and AVI video",
       {"mpg", "mpeg", "mpv", "mps", "m2v", "m1v", "mpe", "mpa", "avi", "mp4", "m4e", "m4v"}},
      {"Real Video", {"rm", "rmvb", "rv"}},
      {"Windows Media", {"wmv", "wm", "wmx", "wvx", "asf"}},
      {"QuickTime Video", {"mov", "qt"}},
      {"DivX Video", {"divx"}},
      {"WebM and Matroska video", {"webm", "mkv"}},
      {"Ogg video", {"ogv", "ogg"}},
  };
  return groups;
}

std::vector<std::string> OpenDialogFilters(const std::vector<FilterGroup>& groups,
                                           const std::set<std::string>& playable) {
  std::vector<std::string> all;
  std::vector<std::string> filters;
  for (const FilterGroup& group : groups) {
    std::vector<std::string> offered;
    for (const std::string& extension : group.extensions) {
      // Extensions not in playable are dropped from both the group and the combined list.
      if (!playable.count(extension)) continue;
      offered.push_back(extension);
      // One extension may sit in several groups (e.g. "rm", "asf"); the combined list keeps only
      // its first place.
      if (std::find(all.begin(), all.end(), extension) == all.end()) all.push_back(extension);
    }
    // A group with no playable extension gets no entry.
    if (!offered.empty()) filters.push_back(group.caption + " (" + Patterns(offered) + ")");
  }
  // Put in front only when something is playable, so with an empty set the result is just "All
  // files (*)".
  if (!all.empty()) filters.insert(filters.begin(), "All Support Format (" + Patterns(all) + ")");
  filters.push_back("All files (*)");
  return filters;
}

}  // namespace sonorith
