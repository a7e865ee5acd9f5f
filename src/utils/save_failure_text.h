#pragma once
// What the learner is told when a save fails: the old file stays, the change is only
// in memory, and the usual causes.
#include <string>

namespace sonorith {

inline std::string NotSavedText(const std::string& what, const std::string& path) {
  return "\n\nThe " + what + " could not be saved to " + path +
         ".\nThe file was left as it was. Please check that the disk is not full and that its folder "
         "can be written to.";
}

}  // namespace sonorith
