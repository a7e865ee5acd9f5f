/*
 * Holds the Find page's rules as plain functions of their arguments: the .wav mask, whether a
 * finished search offers a download, which words occur in both sorted lists, and the page's
 * message texts.
 */
#include "records/find_search.h"

#include <algorithm>

#include "web/percent_encoding.h"

namespace sonorith {

const char* const kDownloadTip =
    "\nYou can press Ctrl + V to paste the file name to the Save As dialog when you save the sound files. "
    "You don't need to press Ctrl + C to copy the file name.";
const char* const kDontShowTipAgain = "Don't show this tip any more.";
const char* const kTypeAWordFirst = "\n\nType in a word first.";
const char* const kSecondaryDirectoriesUnselected =
    "\nThe directories in the Directory Settings are unselected. You can reselect them in the Settings "
    "section.";

std::string SearchMask(const std::string& pattern) { return pattern + ".wav"; }

bool HasExactResult(const std::vector<std::string>& results, const std::string& pattern) {
  const std::string item = SearchMask(pattern);
  return std::find(results.begin(), results.end(), item) != results.end();
}

bool OffersDownload(const std::vector<std::string>& results, const std::string& pattern,
                    bool first_activation) {
  // Any result at all, even an inexact one, rules the offer out: results {} with pattern "cat"
  // outside the first activation gives true, results {"cats.wav"} gives false.
  return !first_activation && results.empty() && !pattern.empty();
}

std::string DownloadSoundAddress(const std::string& site_links_base, const std::string& word) {
  return site_links_base + "DownloadSoundFile.php?word=" + PercentEncode(word);
}

std::vector<std::pair<int, int>> WordsInBothLists(const std::vector<std::string>& results,
                                                  const std::vector<std::string>& learning) {
  std::vector<std::pair<int, int>> both;
  const int count = static_cast<int>(results.size());
  // A match moves the next scan's start to the match itself, not past it, so a repeated learning
  // item matches the same result again; results {a,b,c} with learning {b,c} give (1,0) then (2,1),
  // and a miss starts the next scan at 0.
  int resume = 0;
  for (int l = 0; l < static_cast<int>(learning.size()); ++l) {
    int r = resume;
    while (r < count && results[r] != learning[l]) ++r;
    if (r < count) {
      both.emplace_back(r, l);
      resume = r;
    } else {
      resume = 0;
    }
  }
  return both;
}

std::string NotAddedSaveAsMessage(const std::string& word) {
  return "\nThe word \"" + word +
         "\" has not been added to the your learning list. Please make sure that you save the sound file as "
         "\"" +
         word + "\"";
}

std::string NotAddedMessage(const std::string& word) {
  return "\n\nThe word \"" + word + "\" has not been added to the your learning list.";
}

LearnAboveOnlyStep LearnWordsAboveOnly(bool checked, bool sound_1_checked, bool sound_2_checked,
                                       bool first_activation) {
  LearnAboveOnlyStep step;
  if (checked) {
    step.uncheck_secondary = true;
    // Switching on tells only when the two secondary directories were not both ticked; switching
    // off tells only when neither is ticked; the first activation never tells.
    step.tell = !first_activation && !(sound_1_checked && sound_2_checked);
  } else {
    step.tell = !first_activation && !sound_1_checked && !sound_2_checked;
  }
  return step;
}

}  // namespace sonorith
