// Builds the main window's frame: toolbar, the lesson pane with its pages and
// the extras pane, the splitter and the lower pane of web panes.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/clickable_label.h"
#include "app/main_form.h"
#include "content/rich_view.h"
#include "web/cpp_web_browser.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Sets the object name and returns the same pointer with its own type, so a widget can be created
// and named in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// Makes a spin box limited to low..high, starting at value, and fixed at 52 pixels wide. For
// example, the pause counter allows 0 to 5 seconds and starts at 1.
QSpinBox* Counter(QWidget* parent, const char* name, int low, int high, int value, const char* hint) {
  auto* box = Named(new QSpinBox(parent), name);
  box->setRange(low, high);
  box->setValue(value);
  box->setToolTip(QString::fromLatin1(hint));
  box->setFixedWidth(52);
  return box;
}

// Makes a flat (auto-raised) tool button with a text label instead of an icon.
QToolButton* ToolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
  auto* button = Named(new QToolButton(parent), name);
  button->setText(text);
  button->setToolTip(hint);
  button->setAutoRaise(true);
  return button;
}

// A tab page holding one web pane.
QWidget* BrowserTab(QWidget* parent, const char* tab_name, TCppWebBrowser* browser,
                    QWidget* above = nullptr) {
  // The optional widget sits above the pane with no margins. The pane has a stretch factor of 1,
  // so it takes all the spare height.
  auto* tab = Named(new QWidget(parent), tab_name);
  auto* layout = new QVBoxLayout(tab);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  if (above) layout->addWidget(above);
  layout->addWidget(browser, 1);
  return tab;
}

}  // namespace

void TMainForm::BuildFrame() {
  BuildToolbar();

  // The vertical splitter holds the lesson area on top and the web panes below. Either part can be
  // collapsed by dragging.
  m_sp_top_down = Named(new QSplitter(Qt::Vertical, this), "m_sp_top_down");
  m_sp_top_down->setChildrenCollapsible(true);
  m_sp_top_down->setHandleWidth(6);

  m_pl_main = Named(new QWidget(m_sp_top_down), "m_pl_main");
  auto* main_layout = new QHBoxLayout(m_pl_main);
  main_layout->setContentsMargins(4, 2, 4, 2);
  main_layout->setSpacing(6);
  // Tab indices follow the order of addTab: 0 Alphabet through 6 About. A doubled ampersand shows
  // as one '&', because a single one would mark a shortcut letter.
  MainPageControl = Named(new QTabWidget(m_pl_main), "MainPageControl");
  MainPageControl->setDocumentMode(true);
  MainPageControl->addTab(BuildAlphabetPage(), QStringLiteral("Alphabet"));
  MainPageControl->addTab(BuildVowelsPage(), QStringLiteral("Vowels && Diphthongs"));
  MainPageControl->addTab(BuildConsonantsPage(), QStringLiteral("Consonants"));
  MainPageControl->addTab(BuildRulesPage(), QStringLiteral("Rules"));
  MainPageControl->addTab(BuildFindPage(), QStringLiteral("Find"));
  MainPageControl->addTab(BuildSettingsPage(), QStringLiteral("Settings"));
  MainPageControl->addTab(BuildAboutPage(), QStringLiteral("About"));
  // The lesson pages get three parts of the width and the extras pane one part.
  main_layout->addWidget(MainPageControl, 3);
  main_layout->addWidget(BuildExtrasPane(), 1);

  m_sp_top_down->addWidget(m_pl_main);
  m_sp_top_down->addWidget(BuildLowerPane());
  // When the window is resized, the lower pane takes all the change and the lesson area keeps its
  // height. The starting sizes are 349 and 380 pixels.
  m_sp_top_down->setStretchFactor(0, 0);
  m_sp_top_down->setStretchFactor(1, 1);
  m_sp_top_down->setSizes({349, 380});
  setCentralWidget(m_sp_top_down);
  // Runs once the splitter is the central widget.
  BuildClassroomControls();
}

void TMainForm::BuildToolbar() {
  // The toolbar is fixed at the top and cannot be dragged away.
  m_tb_web_site_guider = Named(new QToolBar(QStringLiteral("Lesson tools"), this), "m_tb_web_site_guider");
  m_tb_web_site_guider->setMovable(false);
  m_tb_web_site_guider->setIconSize(QSize(16, 16));
  addToolBar(Qt::TopToolBarArea, m_tb_web_site_guider);
  QToolBar* bar = m_tb_web_site_guider;

  m_sb_top_pane = ToolButton(bar, "m_sb_top_pane", QStringLiteral("\u25B2"), QStringLiteral("Minimize"));
  bar->addWidget(m_sb_top_pane);
  bar->addSeparator();

  bar->addWidget(new QLabel(QStringLiteral(" Word: "), bar));
  m_ed_word = Named(new QLineEdit(bar), "m_ed_word");
  m_ed_word->setFixedWidth(120);
  m_ed_word->setPlaceholderText(QStringLiteral("type a word"));
  bar->addWidget(m_ed_word);
  m_sb_say_the_word =
      ToolButton(bar, "m_sb_say_the_word", QStringLiteral("Say it"), QStringLiteral("Say the word"));
  bar->addWidget(m_sb_say_the_word);
  m_pl_current_word = Named(new QLabel(bar), "m_pl_current_word");
  m_pl_current_word->setMinimumWidth(110);
  m_pl_current_word->setAlignment(Qt::AlignCenter);
  m_pl_current_word->setToolTip(QStringLiteral("The current word"));
  bar->addWidget(m_pl_current_word);
  m_sb_edit_script = ToolButton(bar, "m_sb_edit_script", QStringLiteral("Script"),
                                QStringLiteral("Edit the transcription of the current word"));
  bar->addWidget(m_sb_edit_script);
  AddLearningStatusControls(bar);
  bar->addSeparator();

  // The words counter starts at 1 while the sounds counter can go down to 0, so sounds can be left
  // out of the repetitions.
  bar->addWidget(new QLabel(QStringLiteral(" Words x"), bar));
  m_ud_repetition = Counter(bar, "m_ud_repetition", 1, 99, 1, "Set the number of times to repeat the words");
  bar->addWidget(m_ud_repetition);
  bar->addWidget(new QLabel(QStringLiteral(" Sounds x"), bar));
  m_ud_vowel_repetition =
      Counter(bar, "m_ud_vowel_repetition", 0, 99, 1, "Set the number of times to repeat the sounds");
  bar->addWidget(m_ud_vowel_repetition);
  bar->addWidget(new QLabel(QStringLiteral(" Pause"), bar));
  m_ud_interval = Counter(bar, "m_ud_interval", 0, 5, 1, "Set the pause between words in seconds");
  bar->addWidget(m_ud_interval);
  m_sb_stop_playing_sounds = ToolButton(bar, "m_sb_stop_playing_sounds", QStringLiteral("\u25A0 Stop"),
                                        QStringLiteral("Stop playing the words and the sounds."));
  bar->addWidget(m_sb_stop_playing_sounds);
  bar->addSeparator();

  // Record, stop and play sit next to each other. BuildFeedbackControls looks for the toolbar that
  // holds m_sb_play and inserts the practice controls after it.
  m_sb_record =
      ToolButton(bar, "m_sb_record", QStringLiteral("F2 \u25CF"), QStringLiteral("Record your voice (F2)"));
  m_sb_stop = ToolButton(bar, "m_sb_stop", QStringLiteral("F3 \u25A0"), QStringLiteral("Stop (F3)"));
  m_sb_play =
      ToolButton(bar, "m_sb_play", QStringLiteral("F4 \u25B6"), QStringLiteral("Play your recording (F4)"));
  bar->addWidget(m_sb_record);
  bar->addWidget(m_sb_stop);
  bar->addWidget(m_sb_play);
  // This box has no text, only a tooltip, and starts ticked.
  m_cb_show_saving_dialog = Named(new QCheckBox(bar), "m_cb_show_saving_dialog");
  m_cb_show_saving_dialog->setToolTip(QStringLiteral("Show the sound saving dialog"));
  m_cb_show_saving_dialog->setChecked(true);
  bar->addWidget(m_cb_show_saving_dialog);
  bar->addSeparator();
  m_cb_play_parts = Named(new QCheckBox(QStringLiteral("Parts"), bar), "m_cb_play_parts");
  m_cb_play_parts->setToolTip(QStringLiteral("Play the words in parts"));
  bar->addWidget(m_cb_play_parts);
  m_cb_mute_sounds = Named(new QCheckBox(QStringLiteral("Mute"), bar), "m_cb_mute_sounds");
  m_cb_mute_sounds->setToolTip(QStringLiteral("Mute the learning list"));
  bar->addWidget(m_cb_mute_sounds);
  m_cb_APA = Named(new QCheckBox(QStringLiteral("Apply APA"), bar), "m_cb_APA");
  m_cb_APA->setToolTip(QStringLiteral("Show transcriptions in the American Phonetic Alphabet"));
  bar->addWidget(m_cb_APA);
}

QWidget* TMainForm::BuildExtrasPane() {
  auto* column = new QWidget(m_pl_main);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);

  auto* phonetic = new QHBoxLayout;
  m_pl_lable_IPA = new TClickableLabel(QStringLiteral("m_pl_lable_IPA"), QStringLiteral("IPA:"), column);
  m_pl_lable_IPA->setToolTip(QStringLiteral("Click to switch between IPA and APA"));
  m_pl_IPA_pronunciation = Named(new QLabel(column), "m_pl_IPA_pronunciation");
  // The pronunciation text uses the label's font enlarged 1.4 times and made bold.
  QFont symbol_font = m_pl_IPA_pronunciation->font();
  symbol_font.setPointSizeF(symbol_font.pointSizeF() * 1.4);
  symbol_font.setBold(true);
  m_pl_IPA_pronunciation->setFont(symbol_font);
  phonetic->addWidget(m_pl_lable_IPA);
  phonetic->addWidget(m_pl_IPA_pronunciation, 1);
  layout->addLayout(phonetic);

  m_pc_extras = Named(new QTabWidget(column), "m_pc_extras");
  m_pc_extras->setDocumentMode(true);

  m_ts_tip = Named(new QWidget(m_pc_extras), "m_ts_tip");
  auto* tip_layout = new QVBoxLayout(m_ts_tip);
  tip_layout->setContentsMargins(2, 2, 2, 2);
  m_pl_tip = Named(new QLabel(m_ts_tip), "m_pl_tip");
  m_pl_tip->setAlignment(Qt::AlignCenter);
  QFont title_font = m_pl_tip->font();
  title_font.setBold(true);
  title_font.setPointSizeF(title_font.pointSizeF() * 1.3);
  m_pl_tip->setFont(title_font);
  // The enlarged bold title font is also kept in tip_title_font_.
  tip_title_font_ = title_font;
  m_rv_tip = Named(new TRichView(m_ts_tip), "m_rv_tip");
  tip_layout->addWidget(m_pl_tip);
  tip_layout->addWidget(m_rv_tip, 1);
  m_pc_extras->addTab(m_ts_tip, QStringLiteral("Tip"));

  m_pc_extras->addTab(BuildMistakesTab(m_pc_extras), QStringLiteral("Mistakes Editor"));

  m_ts_list_menu = Named(new QWidget(m_pc_extras), "m_ts_list_menu");
  auto* helper = new QVBoxLayout(m_ts_list_menu);
  // Fixed help text that lists the keyboard shortcuts of the word lists.
  auto* help_text = new QLabel(
      QStringLiteral("Right-click a word list for its menu:\n\n"
                     "Shift+Del  hide all the words\nShift+Ins  show all the words\n"
                     "Del/Ins  hide or show the selected word\nF5  play all the words\n"
                     "F6  repeat the selected word\nF7  repeat the sound\nEsc  stop playing\n"
                     ", and .  previous and next pattern\nHome  group or ungroup\nEnd  last pattern"),
      m_ts_list_menu);
  help_text->setWordWrap(true);
  helper->addWidget(help_text);
  helper->addStretch();
  m_pc_extras->addTab(m_ts_list_menu, QStringLiteral("List Menu Helper"));

  layout->addWidget(m_pc_extras, 1);
  // Keeps the extras pane at least 230 pixels wide whatever the stretch factors give it.
  column->setMinimumWidth(230);
  return column;
}

QWidget* TMainForm::BuildLowerPane() {
  auto* lower = new QWidget(m_sp_top_down);
  auto* layout = new QHBoxLayout(lower);
  layout->setContentsMargins(4, 0, 4, 2);
  layout->setSpacing(4);

  auto* browsers = new QWidget(lower);
  auto* browsers_layout = new QVBoxLayout(browsers);
  browsers_layout->setContentsMargins(0, 0, 0, 0);
  browsers_layout->setSpacing(2);

  m_tb_online_resources = Named(new QToolBar(browsers), "m_tb_online_resources");
  m_tb_online_resources->setIconSize(QSize(20, 20));
  m_tb_online_resources->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Back and forward come first, so the resource actions start at position 2. That is why their
  // names run from m_tb_resource_2 to m_tb_resource_31.
  QAction* back = m_tb_online_resources->addAction(QStringLiteral("\u25C0"));
  back->setToolTip(QStringLiteral("Back"));
  QAction* forward = m_tb_online_resources->addAction(QStringLiteral("\u25B6"));
  forward->setToolTip(QStringLiteral("Forward"));
  // Thirty hidden actions are made ahead of time and kept in m_resource_buttons in toolbar order.
  // Nothing here gives them text or shows them.
  for (int i = 0; i < 30; ++i) {
    QAction* action = m_tb_online_resources->addAction(QString());
    action->setObjectName(QStringLiteral("m_tb_resource_%1").arg(i + 2));
    action->setVisible(false);
    m_resource_buttons.push_back(action);
  }
  m_tb_online_resources->addSeparator();
  m_tb_online_resources->addWidget(new QLabel(QStringLiteral(" Lesson "), m_tb_online_resources));
  // The lesson counter runs from 0 to 999 and starts at 0.
  m_ud_lesson_num = Counter(m_tb_online_resources, "m_ud_lesson_num", 0, 999, 0, "Choose a daily lesson");
  m_tb_online_resources->addWidget(m_ud_lesson_num);
  browsers_layout->addWidget(m_tb_online_resources);

  m_pg_web_browsers = Named(new QTabWidget(browsers), "m_pg_web_browsers");
  m_pg_web_browsers->setDocumentMode(true);
  m_browser_tutorial_online =
      new TCppWebBrowser(QStringLiteral("m_browser_tutorial_online"), m_pg_web_browsers);
  m_browser_study_online = new TCppWebBrowser(QStringLiteral("m_browser_study_online"), m_pg_web_browsers);
  m_browser_text_2_speech = new TCppWebBrowser(QStringLiteral("m_browser_text_2_speech"), m_pg_web_browsers);
  m_web_browser = new TCppWebBrowser(QStringLiteral("m_web_browser"), m_pg_web_browsers);
  m_browser_server_info = new TCppWebBrowser(QStringLiteral("m_browser_server_info"), m_pg_web_browsers);
  m_browser_online_teachers =
      new TCppWebBrowser(QStringLiteral("m_browser_online_teachers"), m_pg_web_browsers);

  // The address box and the translation language list form one row, placed above the study browser
  // only.
  auto* address_row = new QWidget(m_pg_web_browsers);
  auto* address_layout = new QHBoxLayout(address_row);
  address_layout->setContentsMargins(0, 0, 0, 0);
  m_hb_URL = Named(new QComboBox(address_row), "m_hb_URL");
  m_hb_URL->setEditable(true);
  m_cb_languages = Named(new QComboBox(address_row), "m_cb_languages");
  m_cb_languages->setToolTip(QStringLiteral("Translate the page"));
  m_cb_languages->addItems({QStringLiteral("English"), QStringLiteral("Arabic"), QStringLiteral("Chinese"),
                            QStringLiteral("French"), QStringLiteral("German"), QStringLiteral("Italian"),
                            QStringLiteral("Japanese"), QStringLiteral("Korean"), QStringLiteral("Spanish"),
                            QStringLiteral("Russian"), QStringLiteral("Vietnamese")});
  address_layout->addWidget(m_hb_URL, 1);
  address_layout->addWidget(m_cb_languages);

  m_ts_online_tutorial = BrowserTab(m_pg_web_browsers, "m_ts_online_tutorial", m_browser_tutorial_online);
  m_tb_study_English_online =
      BrowserTab(m_pg_web_browsers, "m_tb_study_English_online", m_browser_study_online, address_row);
  m_ts_text_2_speech = BrowserTab(m_pg_web_browsers, "m_ts_text_2_speech", m_browser_text_2_speech);
  m_ts_online_resources = BrowserTab(m_pg_web_browsers, "m_ts_online_resources", m_web_browser);

  // The Sound Diagrams tab comes from BuildWaveFormTab. The sentences, vocabulary and video tabs
  // are created here as empty pages.
  m_ts_wave_form = BuildWaveFormTab(m_pg_web_browsers);
  m_ts_sentences = Named(new QWidget(m_pg_web_browsers), "m_ts_sentences");
  m_ts_vocabulary_builder = Named(new QWidget(m_pg_web_browsers), "m_ts_vocabulary_builder");
  m_ts_studying_video = Named(new QWidget(m_pg_web_browsers), "m_ts_studying_video");
  m_ts_server_info = BrowserTab(m_pg_web_browsers, "m_ts_server_info", m_browser_server_info);
  m_ts_online_teachers = BrowserTab(m_pg_web_browsers, "m_ts_online_teachers", m_browser_online_teachers);

  // Tab order, and so each tab's index, is fixed by these calls: 0 Online Tutorial through 9
  // Online Teachers.
  m_pg_web_browsers->addTab(m_ts_online_tutorial, QStringLiteral("Online Tutorial"));
  m_pg_web_browsers->addTab(m_tb_study_English_online, QStringLiteral("Studying English Online"));
  m_pg_web_browsers->addTab(m_ts_text_2_speech, QStringLiteral("Text to Speech Online"));
  m_pg_web_browsers->addTab(m_ts_online_resources, QStringLiteral("Online Resources"));
  m_pg_web_browsers->addTab(m_ts_wave_form, QStringLiteral("Sound Diagrams"));
  m_pg_web_browsers->addTab(m_ts_sentences, QStringLiteral("Sentences"));
  m_pg_web_browsers->addTab(m_ts_vocabulary_builder, QStringLiteral("Vocabulary Builder"));
  m_pg_web_browsers->addTab(m_ts_studying_video, QStringLiteral("Video Player"));
  m_pg_web_browsers->addTab(m_ts_server_info, QStringLiteral("Server Information"));
  m_pg_web_browsers->addTab(m_ts_online_teachers, QStringLiteral("Online Teachers"));
  browsers_layout->addWidget(m_pg_web_browsers, 1);

  // A thin 4-pixel strip under the web panes.
  m_pl_ads = Named(new QWidget(browsers), "m_pl_ads");
  m_pl_ads->setFixedHeight(4);
  browsers_layout->addWidget(m_pl_ads);
  layout->addWidget(browsers, 1);

  // The review panel goes to the right of the web panes at its natural width. The panes take the
  // rest, because they have a stretch factor of 1.
  layout->addWidget(BuildReviewPanel(lower));

  // The stats browser is made a child of the lower pane but hidden, and it is never added to a
  // layout.
  m_stats_browser = new TCppWebBrowser(QStringLiteral("m_stats_browser"), lower);
  m_stats_browser->hide();
  // The timer has a 10-second interval but is not started here.
  m_ad_timers = new QTimer(this);
  m_ad_timers->setObjectName(QStringLiteral("m_ad_timers"));
  m_ad_timers->setInterval(10000);
  return lower;
}

}  // namespace sonorith
