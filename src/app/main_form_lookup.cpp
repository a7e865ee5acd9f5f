// Word look-up over the study pane's selection menu: the dictionaries and the web
// search open their page for the word in a dialog of their own (TranslateItClick),
// and the language box shows the study pane's page through the translation page.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTimer>

#include "app/installation.h"
#include "app/main_form.h"
#include "ui/message_dialog.h"
#include "web/command_protocol.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "web/lookup_addresses.h"
#include "web/navigation_descriptor.h"

namespace sonorith {

void TMainForm::ConnectLookup() {
  for (const LookupMenuItem& item : LookupMenuItems()) {
    QAction* action = m_pm_say_the_word->findChild<QAction*>(QString::fromLatin1(item.item_name));
    if (!action) continue;
    const std::string page = item.page;
    connect(action, &QAction::triggered, this, [this, page] { TranslateItClick(page); });
  }
  connect(m_cb_languages, &QComboBox::activated, this, &TMainForm::m_cb_languagesChange);
}

void TMainForm::TranslateItClick(const std::string& page) {
  TDownloadingSoundForm dialog(this);
  dialog.setWindowTitle(QStringLiteral("Sonorith"));
  TCppWebBrowser* pane = dialog.m_browser_sound_center;
  // The look-up pages' "Say it" and "Add" links run here as in the lesson panes.
  pane->SetBeforeNavigate([this](const TCppWebBrowser::NavigationRequest& request) {
    const std::string text = CommandTextOfAddress(S(request.url.toString()));
    if (!IsCommandText(text)) return false;
    QTimer::singleShot(0, this, [this, text] { RunCommand(text); });
    return true;
  });
  pane->Navigate(QUrl(Q(LookupAddress(SiteLinksBase(m_site_root), page, S(m_ed_word->text())))));
  ExecModal(this, &dialog);
  ResumeStudyPlayerAfterLookUp();
}

void TMainForm::m_cb_languagesChange() {
  m_allow_new_windows = "true";
  m_browse_with_lessons = "false";
  m_follow_words = "false";
  m_IEAddress->setText(Q(TranslatedPageAddress(S(m_IEAddress->text()), S(m_cb_languages->currentText()),
                                               SiteLinksBase(m_site_root))));
  m_sb_goClick();
  m_memo_reading->setFocus();
}

}  // namespace sonorith
