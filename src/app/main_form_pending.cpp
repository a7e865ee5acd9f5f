// Operations the command protocol and the web panes call whose work belongs to
// other parts of the program still being built: each body is the minimum until
// its own work item fills it in.
#include <QComboBox>
#include <QTabWidget>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "ui/qt_text.h"

namespace sonorith {

// The help window's resource choice: its template becomes the resource page; "None"
// shows the tutorial, another resource (remembered for the daily lessons) opens its
// page in the resource pane.
void TMainForm::m_cb_pic_typeChange() {
  if (!m_legend_form) return;
  const int index = m_legend_form->m_cb_pic_type->currentIndex();
  if (index < 0) return;
  if (height() > minimumHeight() + 15) remembered_form_height_ = height();
  const auto& templates = m_legend_form->ResourceTemplates();
  auto found = templates.find(S(m_legend_form->m_cb_pic_type->currentText()));
  if (found != templates.end()) m_resource_page = found->second;
  if (index == 0) {
    m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
    return;
  }
  if (remembered_form_height_ > 0) resize(width(), remembered_form_height_);
  remembered_resource_index_ = index;
  m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
  NavigateSitePage(m_resource_page, m_web_browser);
}

// Closes the classroom client, asks for the host (prefilled with default_host) and connects.
void TMainForm::ConnectToServer(const std::string&) {}

// "0" stops, "2" plays, "5" pauses the study page's media player.
void TMainForm::RealAudioCommand(const std::string&) {}

// Gives the media address to the study page's player, which starts playing it.
void TMainForm::OpenStudyMedia(const std::string& address) { study_media_ = address; }

// Pauses the study page's player when its auto-pause option is ticked.
void TMainForm::AutoPauseStudyPlayer() {}

// Plays the study page's player again when its auto-resume option is ticked.
void TMainForm::ResumeStudyPlayerAfterLookUp() {}

}  // namespace sonorith
