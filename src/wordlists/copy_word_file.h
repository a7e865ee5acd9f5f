#pragma once
// "Add the word": copies the sound file of a list's selected word into the
// learner's own sound folder, where the review schedule finds it.
#include <string>

namespace sonorith {

class WordList;

enum class CopyWordResult {
  kNoSelection,   // the learner was asked to select a word first
  kNoUserFolder,  // the list has no user information: no folder to copy to
  kNoSoundFile,   // no sound directory holds the word's file
  kFailed,        // the copy could not be written; an older copy stays as it was
  kCopied,
};

// The message shown when no word is selected.
extern const char* const kSelectWordToAddMessage;

// With no selection shows "Please select a word you want to add to your learning
// list first." captioned "Error". Otherwise copies the word's file (the entry's
// word + ".wav") from the first sound directory holding it into the first user
// information + "/" + the second + "/Sounds", creating the folder and replacing
// a copy already there (whatever the case of its name), dates the copy now and
// raises the list subject's refresh.
CopyWordResult CopyingFile(WordList& list);

// The one copy of a sound file into a learner's sound folder, shared by "Add the
// word" and the window's add-to-learning-list key: creates the folder, copies
// the file over a copy already there whatever the case of its name (atomically:
// the target is either the old file or the complete copy; nothing is copied
// when the source is that very file) and dates it now, which restarts its
// review schedule. False when a step fails.
bool CopyIntoLearningFolder(const std::string& source, const std::string& folder);

}  // namespace sonorith
