// The controls of the web panes beside those the frame builds: the study pane's
// address row (Go, progress, the desktop browser), the lesson of the day, the
// advertisement strip, the menu over a selected word and the online-help menu.
#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/main_form.h"
#include "ui/message_dialog.h"
#include "web/cpp_web_browser.h"
#include "web/say_the_word_menu.h"

namespace sonorith {
namespace {

QToolButton* Button(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

}  // namespace

void TMainForm::BuildWebControls() {
  // The study pane's address row: the history box (its edit is the address box),
  // Go, the language box already there, progress and the desktop browser.
  QWidget* row = m_hb_URL->parentWidget();
  auto* row_layout = static_cast<QHBoxLayout*>(row->layout());
  m_hb_URL->setInsertPolicy(QComboBox::NoInsert);  // the history grows when a page from Go completes
  m_hb_URL->setDuplicatesEnabled(true);            // so Enter in the box is Go only
  m_hb_URL->setToolTip(QStringLiteral("Type an address and press Enter"));
  m_IEAddress = m_hb_URL->lineEdit();
  m_IEAddress->setObjectName(QStringLiteral("m_IEAddress"));
  m_IEAddress->setPlaceholderText(QStringLiteral("Address"));
  m_sb_go = Button(row, "m_sb_go", QStringLiteral("Go"), QStringLiteral("Open the address"));
  row_layout->insertWidget(row_layout->indexOf(m_hb_URL) + 1, m_sb_go);
  m_pb_study_english_online = new QProgressBar(row);
  m_pb_study_english_online->setObjectName(QStringLiteral("m_pb_study_english_online"));
  m_pb_study_english_online->setRange(0, 100);
  m_pb_study_english_online->setValue(0);
  m_pb_study_english_online->setTextVisible(false);
  m_pb_study_english_online->setFixedWidth(80);
  m_pb_study_english_online->setMaximumHeight(10);
  row_layout->addWidget(m_pb_study_english_online);
  m_sb_lauch_web_site = Button(row, "m_sb_lauch_web_site", QStringLiteral("\u2197"),
                               QStringLiteral("Launch the default web browser"));
  row_layout->addWidget(m_sb_lauch_web_site);

  // Back and forward are the first two buttons of the resource toolbar.
  const QList<QAction*> actions = m_tb_online_resources->actions();
  m_sp_pre_page = actions.value(0);
  m_sb_next_page = actions.value(1);
  m_sp_pre_page->setObjectName(QStringLiteral("m_sp_pre_page"));
  m_sb_next_page->setObjectName(QStringLiteral("m_sb_next_page"));
  m_sb_today_lesson = Button(m_tb_online_resources, "m_sb_today_lesson", QStringLiteral("Today"),
                             QStringLiteral("Go to Today's Lesson"));
  m_tb_online_resources->addWidget(m_sb_today_lesson);

  // The advertisement strip below the tabs.
  m_pl_ads->setFixedHeight(34);
  auto* ads_layout = new QVBoxLayout(m_pl_ads);
  ads_layout->setContentsMargins(0, 0, 0, 0);
  m_ad_browser = new TCppWebBrowser(QStringLiteral("m_ad_browser"), m_pl_ads);
  m_ad_browser->setMinimumHeight(20);
  m_ad_browser->SetContextMenuAllowed(false);
  ads_layout->addWidget(m_ad_browser);
  m_ad_browser->hide();  // until its first page (ShowAdvertisement)

  // The menu over a word selected in the study pane (the Find page made its "Say it"
  // items) gains the dictionaries and the web search; captions are rewritten with the word.
  const char* const names[kSayTheWordItems] = {"Sayit1",
                                               "Sayitandaddit1",
                                               "N1",
                                               "m_mi_define_in_Chinese",
                                               "m_mi_define_in_English",
                                               "m_mi_define_in_Japanese",
                                               "m_mi_define_in_Korean",
                                               "m_mi_define_in_Spanish",
                                               "m_mi_define_in_French",
                                               "m_mi_define_in_German",
                                               "m_mi_define_in_Polish",
                                               "m_mi_search_web"};
  const auto captions = SayTheWordCaptions("it");
  for (size_t i = m_pm_say_the_word->actions().size(); i < kSayTheWordItems; ++i) {
    QAction* action = i == kSayTheWordSeparator ? m_pm_say_the_word->addSeparator()
                                                : m_pm_say_the_word->addAction(Q(captions[i]));
    action->setObjectName(QString::fromLatin1(names[i]));
  }

  m_pm_online_help = new QMenu(this);
  m_pm_online_help->setObjectName(QStringLiteral("m_pm_online_help"));
  OnlineHelp1 = m_pm_online_help->addAction(QStringLiteral("Online Help"));
  OnlineHelp1->setObjectName(QStringLiteral("OnlineHelp1"));
}

}  // namespace sonorith
