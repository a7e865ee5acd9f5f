// Operations the command protocol and the web panes call whose work belongs to
// other parts of the program still being built: each body is the minimum until
// its own work item fills it in.
#include <QComboBox>
#include <QTabWidget>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "ui/qt_text.h"

namespace sonorith {


// "0" stops, "2" plays, "5" pauses the study page's media player.
void TMainForm::RealAudioCommand(const std::string&) {}

// Gives the media address to the study page's player, which starts playing it.
void TMainForm::OpenStudyMedia(const std::string& address) { study_media_ = address; }

// Pauses the study page's player when its auto-pause option is ticked.
void TMainForm::AutoPauseStudyPlayer() {}

// Plays the study page's player again when its auto-resume option is ticked.
void TMainForm::ResumeStudyPlayerAfterLookUp() {}

}  // namespace sonorith
