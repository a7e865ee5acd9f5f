#pragma once
// The rules of the Find page that can be stated on texts: the search mask, what
// a finished search leads to, the words found in both lists, and the texts the
// page shows.
#include <string>
#include <utility>
#include <vector>

namespace sonorith {

// The file-name wildcard a pattern searches: pattern + ".wav".
std::string SearchMask(const std::string& pattern);

// Whether the result list holds exactly the item pattern + ".wav".
bool HasExactResult(const std::vector<std::string>& results, const std::string& pattern);

// After a search without an exact result: whether to offer the download of the
// word's recording (the tip, the clipboard and the download dialog). Only for a
// non-empty pattern with no result at all, never during the first activation.
bool OffersDownload(const std::vector<std::string>& results, const std::string& pattern,
                    bool first_activation);

// The address of the site page that downloads a word's recording; the word is
// percent-encoded, so quotes, "&" or "#" in it stay part of the word.
std::string DownloadSoundAddress(const std::string& site_links_base, const std::string& word);

// Words in both lists: both lists are sorted. For each learning-list item in
// order the result list is scanned from a resume position at the first equal
// item (exact comparison), which is then a pair (result index, learning index)
// and where the next scan resumes; a scan that finds nothing starts the next
// one from the top.
std::vector<std::pair<int, int>> WordsInBothLists(const std::vector<std::string>& results,
                                                  const std::vector<std::string>& learning);

// Texts of the page.
extern const char* const kDownloadTip;  // the one-time tip, caption "Tip"
extern const char* const kDontShowTipAgain;
extern const char* const kTypeAWordFirst;                  // "Say it" with an empty box, caption "Error"
extern const char* const kSecondaryDirectoriesUnselected;  // "Learn Words Above Only.", caption "Message"
// "Say it and add it" when the word is not one recording, caption "Error".
std::string NotAddedSaveAsMessage(const std::string& word);
// The add buttons when the word has no recording, caption "Error".
std::string NotAddedMessage(const std::string& word);

// "Learn Words Above Only." switched on or off: which secondary sound
// directories stay ticked and whether the learner is told that they were unticked.
struct LearnAboveOnlyStep {
  bool uncheck_secondary = false;  // untick both secondary sound directories
  bool tell = false;               // show kSecondaryDirectoriesUnselected
};
LearnAboveOnlyStep LearnWordsAboveOnly(bool checked, bool sound_1_checked, bool sound_2_checked,
                                       bool first_activation);

}  // namespace sonorith
