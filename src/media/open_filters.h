#pragma once
// The filters of the players' load dialogs. Each group keeps its caption and
// lists its extensions; a dialog offers only what the installed media back end
// can open, so a group it cannot open at all is left out.
#include <set>
#include <string>
#include <vector>

namespace sonorith {

struct FilterGroup {
  std::string caption;
  std::vector<std::string> extensions;  // lower case, without the dot
};

// The groups of the audio and of the video load dialog, in the order shown.
const std::vector<FilterGroup>& AudioFilterGroups();
const std::vector<FilterGroup>& VideoFilterGroups();

// Name filters for a file dialog: "All Support Format" with every playable
// extension of the groups, each group with a playable extension, and "All files".
// Each is caption + " (" + patterns + ")": a dialog hiding filter details shows
// just the caption. playable holds lower-case extensions without dots.
std::vector<std::string> OpenDialogFilters(const std::vector<FilterGroup>& groups,
                                           const std::set<std::string>& playable);

}  // namespace sonorith
