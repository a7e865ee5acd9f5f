// Operations the command protocol and the web panes call whose work belongs to
// other parts of the program still being built: each body is the minimum until
// its own work item fills it in.
#include "app/main_form.h"

namespace sonorith {

// "Say it": looks the word of m_ed_word up among the recordings and plays it (Find page).
void TMainForm::m_sb_say_the_wordClick() {}

// "Say it and add it": "Say it", then adds the word to the learning list.
void TMainForm::Sayitandaddit1Click() {}

// Removes the current word from the learning list.
void TMainForm::m_sb_remove_the_wordClick() {}

// Searches all recordings for the pattern of m_ed_words_pattern (Find page).
void TMainForm::OnSearchWordsClick() {}

// "Export Learning List": writes the learning list as a word-list file.
void TMainForm::m_btn_save_sound_namesClick() {}

// Closes the classroom client, asks for the host (prefilled with default_host) and connects.
void TMainForm::ConnectToServer(const std::string&) {}

// Stops, plays or pauses the study page's media player.
void TMainForm::RealAudioCommand(PlayerAction) {}

// Stores the teacher's mistake entry of the word, shows and saves the teacher's mistakes.
void TMainForm::ApplyTeacherMistakes(const std::string&, const std::string&) {}

// Gives the media address to the study page's player, which starts playing it.
void TMainForm::LoadStudyMedia(const std::string& source) { study_media_ = source; }

// Pauses the study page's player when its auto-pause option is ticked.
void TMainForm::AutoPauseStudyPlayer() {}

// Plays the study page's player again when its auto-resume option is ticked.
void TMainForm::ResumeStudyPlayerAfterLookUp() {}

}  // namespace sonorith
