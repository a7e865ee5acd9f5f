/*
 * Copies a selected word's sound file into the learner's sound folder. CopyingFile checks the
 * selection, then the user information, then the source file, and each failure returns its own
 * result. It then hands over to CopyIntoLearningFolder, which creates the folder, reuses an
 * existing target of any case, copies through an AtomicFile and stamps the modification time with
 * NowTime.
 */
#include "wordlists/copy_word_file.h"

#include <sys/stat.h>

#include <ctime>
#include <fstream>

#include "utils/atomic_file.h"
#include "utils/file_names.h"
#include "utils/messages.h"
#include "wordlists/date_time.h"
#include "wordlists/word_entry.h"
#include "wordlists/word_list.h"

namespace sonorith {

const char* const kSelectWordToAddMessage =
    "Please select a word you want to add to your learning list first.";

namespace {

// Same device and inode means both paths name one file; false when either stat fails, as for a
// target not yet created.
bool SameFile(const std::string& a, const std::string& b) {
  struct stat sa {
  }, sb{};
  return ::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
         sa.st_ino == sb.st_ino;
}

bool CopyFileAtomically(const std::string& from, const std::string& to) {
  std::ifstream in(from, std::ios::binary);
  if (!in) return false;
  AtomicFile out(to);
  if (!out.Open()) return false;
  char buffer[64 * 1024];
  // The last read stops at end of file with a short count, so gcount is written before the loop
  // ends; bad() then separates a read error from that normal end.
  while (in) {
    in.read(buffer, sizeof buffer);
    const std::streamsize got = in.gcount();
    if (got > 0 && !out.Write(std::string_view(buffer, static_cast<size_t>(got)))) return false;
  }
  if (in.bad()) return false;
  // Only Commit publishes the copy; every earlier return skips it.
  return out.Commit();
}

}  // namespace

bool CopyIntoLearningFolder(const std::string& source, const std::string& folder) {
  if (!MakeDirectories(folder)) return false;
  const std::string name = FileNameOfPath(source);
  // An existing file whose name differs only in case becomes the target, so it is replaced rather
  // than joined by a second copy.
  std::string target = FindFileNoCase(folder, name);
  if (target.empty()) target = JoinPath(folder, name);
  // The learner's folder may itself be a sound directory: the file is already there.
  if (!SameFile(source, target) && !CopyFileAtomically(source, target)) return false;
  return SetFileModificationTime(target, NowTime());
}

CopyWordResult CopyingFile(WordList& list) {
  const std::string entry = list.SelectedText();
  if (entry.empty()) {
    ShowMessage("Error", kSelectWordToAddMessage);
    return CopyWordResult::kNoSelection;
  }
  const auto [first, second] = list.GetUserInformation();
  // Without both parts the folder would be relative to wherever the program runs.
  if (first.empty() || second.empty()) return CopyWordResult::kNoUserFolder;

  const std::string source = FindFileInFolders(list.GetSoundsDirectories(), PlainWordOfEntry(entry) + ".wav");
  if (source.empty()) return CopyWordResult::kNoSoundFile;

  if (!CopyIntoLearningFolder(source, JoinPath(JoinPath(first, second), "Sounds")))
    return CopyWordResult::kFailed;
  // The refresh is raised only after a successful copy and dating.
  list.GetSubject().RaiseRefresh();
  return CopyWordResult::kCopied;
}

}  // namespace sonorith
