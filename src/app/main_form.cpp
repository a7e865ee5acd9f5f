// The main window's life: construction, activation and start-up, page
// switching, window keys, closing and destruction.
#include "app/main_form.h"

#include "app/main_form_observer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

#include "app/background_queue.h"
#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/command_words.h"
#include "app/installation.h"
#include "app/legend_form.h"
#include "app/login_dialog.h"
#include "app/restricted_words.h"
#include "app/tips_dialog.h"
#include "app/transcription_form.h"
#include "app/user_settings.h"
#include "app/web_resources.h"
#include "app/win_color.h"
#include "app/xi_panel.h"
#include "audio/audio_device.h"
#include "content/content_tables.h"
#include "content/rich_view.h"
#include "content/rich_view_accessible.h"
#include "records/learning_list.h"
#include "records/mistake_file.h"
#include "ui/accessible_names.h"
#include "ui/message_dialog.h"
#include "ui/window_placement.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "wordlists/observers.h"
#include "wordlists/words_list_accessible.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// The About pane's text, one entry per line; empty strings give blank lines, and ShowAboutText
// gives the first entry a different size argument from the rest.
const char* const kAboutLines[] = {
    "Sonorith Professional Version 4.2",
    "",
    "A tutor of English pronunciation for learners of English as a second language.",
    "",
    "Lessons, word lists and tips: the Sonorith team",
    "Model sounds of the demo installation: eSpeak NG",
    "Built with Qt, libsndfile and GoogleTest",
    "",
    "Practise a little every day. Listen, repeat, record yourself and compare.",
};

}  // namespace

// Delegates to the main constructor with paths built from the executable's folder alone.
TMainForm::TMainForm(const std::string& exe_dir, const std::string& program_path, QWidget* parent)
    : TMainForm(InstallationPaths(exe_dir), program_path, parent) {}

// The steps run in order: BuildFrame creates the controls that every later Connect, Navigate and
// hide step uses, so none of those calls may move above it.
TMainForm::TMainForm(const InstallationPaths& paths, const std::string& program_path, QWidget* parent)
    : QMainWindow(parent), m_exe_directory(paths.Folder()), paths_(paths), program_path_(program_path) {
  // Screen readers: every control named, the word lists and tips read out.
  InstallAccessibleNames();
  InstallWordsListAccessibility();
  InstallTipViewAccessibility();
  // 1. The window itself.
  setObjectName(QStringLiteral("MainForm"));
  setMinimumSize(812, 420);
  setMaximumSize(2000, 2000);
  // 2. Command words; content tables.
  for (auto word : kCommandWords) m_command_words.emplace_back(word);
  tables_ = std::make_unique<ContentTables>();
  list_observer_ = std::make_unique<WordsListObserver>();
  // NavigateSite puts this root in front of every page name, so it must be set before step 5 loads
  // the panes.
  m_site_root = kDefaultSiteRoot;
  // 3. Members have their defaults (see the header); build the controls.
  BuildFrame();
  // A single style, parented to the window, is shared by the three rich views.
  tip_style_ = new TRVStyle(this);
  for (TRichView* view : {m_rv_tip, m_rv_alphabet, m_rv_about}) view->SetStyle(tip_style_);
  OnDefaultSettingClick();  // the colours the controls start with
  ConnectHandlers();
  ConnectSettingsPage();
  ConnectLessonPages();
  ConnectWordLists();
  ConnectLearnerRecords();
  BuildWebControls();
  ConnectWebPanes();
  ConnectLookup();
  BuildFeedbackControls();
  // 4. Date pickers show today (they are created with today's date).
  // 5. Point the panes at their start pages.
  NavigateSite(m_web_browser, "");
  NavigateSite(m_browser_tutorial_online, "Links/start_page.html");
  NavigateSite(m_browser_server_info, "Links/server.php");
  NavigateSite(m_browser_online_teachers, "Links/online_teachers.php");
  // 8. Mistakes role and diagram source start on their first items.
  m_cb_mistake->setCurrentIndex(0);
  m_cb_wave_form_source->setCurrentIndex(0);
  ConnectMistakesAndExport();
  // 9. Tabs not offered yet; the date-range lists start on "all time".
  auto hide_tab = [](QTabWidget* tabs, QWidget* page) { tabs->setTabVisible(tabs->indexOf(page), false); };
  hide_tab(m_pg_web_browsers, m_ts_server_info);
  hide_tab(m_pg_web_browsers, m_ts_online_teachers);
  hide_tab(m_pc_extras, m_ts_list_menu);
  hide_tab(m_pg_web_browsers, m_ts_sentences);
  hide_tab(m_pg_web_browsers, m_ts_vocabulary_builder);
  m_pl_ads->show();
  const QStringList labels{
      QStringLiteral("all time"),
      QStringLiteral("words to be reviewed according to EFC (Ebbinghaus Forgetting Curve)"),
      QStringLiteral("today"),
      QStringLiteral("yesterday"),
      QStringLiteral("2 days ago"),
      QStringLiteral("last 7 days"),
      QStringLiteral("last 14 days"),
      QStringLiteral("last 30 days"),
      QStringLiteral("last 60 days")};
  // Both boxes get the same labels, so an index means the same date range in either.
  m_cb_date_range->addItems(labels);
  m_cb_review_words->addItems(labels);
  m_cb_date_range->setCurrentIndex(0);
  m_cb_review_words->setCurrentIndex(0);
  // 11. First pages; the phonetic side panel is hidden.
  MainPageControl->setCurrentWidget(m_tb_alphabets);
  m_pg_web_browsers->setCurrentWidget(m_ts_online_tutorial);
  m_pc_extras->setCurrentWidget(m_ts_tip);
  m_pl_IPA_pronunciation->hide();
  m_pl_lable_IPA->hide();
  // 13. Caption and size.
  setWindowTitle(QStringLiteral("Sonorith Professional Version 4.2"));
  // The fixed size comes first; FitToScreen then shrinks it to the screen and centres it there.
  resize(1028, 780);
  setMinimumHeight(780);
  BuildMediaPlayers();
  FitToScreen();  // never larger than the screen; centred on it
  // An application-wide filter sees the key events of every widget before they are delivered;
  // eventFilter acts only on those of this window.
  qApp->installEventFilter(this);
  InstallMessageSink(this);
}

TMainForm::~TMainForm() {
  // Removed first, so no key is handled while FormDestroy saves.
  qApp->removeEventFilter(this);
  // FormDestroy has already run from closeEvent when the window was closed; its destroyed_ guard
  // makes this call do nothing then.
  FormDestroy();
  DetachWordLists();
}

void TMainForm::ConnectHandlers() {
  connect(MainPageControl, &QTabWidget::currentChanged, this, &TMainForm::MainPageControlChange);
  connect(m_sp_top_down, &QSplitter::splitterMoved, this, &TMainForm::m_sp_top_downMoved);
  connect(m_sb_stop_playing_sounds, &QToolButton::clicked, this, &TMainForm::m_sb_stop_playing_soundsClick);
  connect(m_cb_display_legends, &QCheckBox::clicked, this, &TMainForm::OnDisplayLegendsClick);
  connect(m_pl_lable_IPA, &TClickableLabel::clicked, this, &TMainForm::m_pl_lable_IPAClick);
  connect(m_cb_APA, &QCheckBox::clicked, this, [this](bool on) { SetApaMode(on); });
  connect(m_sb_edit_script, &QToolButton::clicked, this, &TMainForm::m_sb_edit_scriptClick);
  // After the first timeout the timer repeats every 60000 ms, one minute.
  connect(m_ad_timers, &QTimer::timeout, this, [this] { m_ad_timers->setInterval(60000); });
}

void TMainForm::NavigateSite(TCppWebBrowser* browser, const std::string& page) {
  // A null browser is skipped; for any other the URL is the root followed by the page, for example
  // the root plus "Links/server.php".
  if (browser) browser->Navigate(QUrl(Q(m_site_root + page)));
}

// ---- activation --------------------------------------------------------------

bool TMainForm::event(QEvent* e) {
  // FormActivate opens modal dialogs, so it is queued through a zero-delay single shot and runs
  // after this event has been handled, not inside it.
  if (e->type() == QEvent::WindowActivate) {
    QTimer::singleShot(0, this, &TMainForm::FormActivate);
  } else if (e->type() == QEvent::Show && m_first_activation) {
    // Without a window manager the window may never be activated: start up anyway.
    QTimer::singleShot(0, this, &TMainForm::FormActivate);
    // Once shown, a window manager's frame counts too.
    QTimer::singleShot(0, this, [this] { FitToScreen(false); });
  }
  return QMainWindow::event(e);
}

void TMainForm::FormActivate() {
  // Modal dialogs of the start-up activate the window again meanwhile.
  if (activating_ || m_closing || destroyed_) return;
  // The login and tip dialogs activate the window again while they are open; with this flag raised
  // those activations return at once.
  activating_ = true;
  m_ad_timers->start();
  if (m_first_activation) FirstActivation();
  // A cancelled login raises m_closing, so a window that is about to close loads no settings.
  if (!m_closing) LoadSettings();
  activating_ = false;
}

void TMainForm::FirstActivation() {
  // Cleared before anything else, so a later activation or the Show path cannot run start-up a
  // second time.
  m_first_activation = false;
  LoadWebResourceButtons();
  LoadUserInfo();
  Login();
  // The login was cancelled and the close is already queued; nothing else of start-up runs.
  if (m_closing) return;
  // "All" means the full list; any other name is read, and every list box registered for
  // restricted words gets the result.
  if (m_word_list_file != "All") {
    ReadRestrictedWordList();
    for (TWordsListBox* list : WordLists(kRestrictedWords)) list->SetWords(m_restricted_words);
  }
  // Skins found in the installation's Skins folder.
  m_lb_skin_data->clear();
  for (const auto& name : ListFiles(JoinPath(m_exe_directory, "Skins"), "*.skn"))
    m_lb_skin_data->addItem(Q(name));
  m_lb_skin_data->sortItems();
  // The settings are loaded on both sides of the tip dialog, the tip index it returns is kept over
  // the reloaded one, and it is saved at once so the next start shows the next tip.
  LoadSettings();
  LoadPatternSettings();
  ShowTipOfTheDay();
  int next_tip = m_tip_number;
  LoadSettings();
  m_tip_number = next_tip;
  SaveSettings();
  m_cb_languages->setCurrentIndex(0);
  LoadAddressHistory();
  NavigateSitePage("start_page.html", m_browser_tutorial_online);
  NavigateSitePage("how_to_study_online.html", m_browser_study_online);
  NavigateSitePage("Resources.php", m_web_browser);
  CreateLegendForm();
  // The page shown depends on the assistant choice made at login.
  NavigateSite(m_stats_browser, m_show_assistant ? "web/stats_oct_26.php" : "Links/No_Vavidu.php");
  NavigateSite(m_browser_text_2_speech, "TTS/TTS_PRO_4_Demo.php");
  for (TWordsListBox* list : WordLists(kUserInformation))
    list->SetUserInformation(paths_.DataFolder(), m_user_name);
  ReadStudentMistakes();
  // The read statuses let SaveIPAData and SaveAPAData leave an unreadable file alone, and the
  // copies of the loaded maps let them tell whether anything changed.
  ipa_status_ = LoadTranscriptionMap(TranscriptionPath("IPA.data"), m_ipa_map);
  apa_status_ = LoadTranscriptionMap(TranscriptionPath("APA.data"), m_apa_map);
  loaded_ipa_map_ = m_ipa_map;
  loaded_apa_map_ = m_apa_map;
  // Until this flag is set the save methods write no table, so a window closed before this point
  // leaves both files as they were.
  transcriptions_loaded_ = true;
  StartLearnerRecords();
  ShowPageFrame();
  m_letter_panels[0]->setFocus();  // the keyboard starts on the letters
}

void TMainForm::Login() {
  // The dialog lives on the stack and is destroyed when Login returns; its registry is replaced
  // with the window's own.
  TFormLogin dialog(paths_, program_path_, this);
  dialog.SetRegistry(registry_);
  std::string remembered;
  // A remembered login name is filled in and the user box disabled, since user_enabled is
  // !has_login; otherwise the last user's name is offered and can be edited.
  bool has_login = registry_.ReadLoginName(remembered);
  dialog.Fill(has_login ? remembered : m_user_name, !has_login, m_exercise_names, m_exercise_index,
              m_word_list_file, m_apa_mode, m_run_at_startup, m_show_assistant);
  // On cancel m_closing is raised at once, so FormActivate and FirstActivation stop, and the close
  // is queued to run after the dialog's event loop has returned.
  if (ExecModal(this, &dialog) != QDialog::Accepted) {
    m_closing = true;
    QTimer::singleShot(0, this, &QWidget::close);
    return;
  }
  LoginChoice choice = dialog.Result();
  logged_in_ = true;
  m_user_name = choice.user_name;
  m_exercise_name = choice.exercise_name;
  m_exercise_index = choice.exercise_index;
  m_word_list_file = choice.word_list_file;
  // Through SetApaMode, so the check boxes and the side-panel label follow the choice too.
  SetApaMode(choice.apa);
  m_run_at_startup = choice.start_up;
  m_show_assistant = choice.show_assistant;
  setWindowTitle(QStringLiteral("Sonorith Professional Version 4.2 - ") + Q(m_user_name));
}

void TMainForm::ReadRestrictedWordList() {
  // The learner's exported lists (data folder) first, then the exercise's own.
  std::string path = RestrictedWordListPath(paths_.WritePath(m_exercise_name), m_word_list_file);
  // A result equal to the list name itself is taken to mean the data folder had no such list, so
  // the installation's exercise folder is searched next.
  if (path == m_word_list_file)
    path = RestrictedWordListPath(JoinPath(m_exe_directory, m_exercise_name), m_word_list_file);
  m_restricted_words = ReadRestrictedWords(path);
  std::sort(m_restricted_words.begin(), m_restricted_words.end());
}

void TMainForm::ShowTipOfTheDay() {
  TTipsDlg tips(this);
  // The dialog starts at the saved tip with "show on start-up" ticked, and the index of the next
  // tip is read back after it closes.
  tips.SetTipNumber(m_tip_number);
  tips.m_cb_show_on_startup->setChecked(true);
  ExecModal(this, &tips);
  m_tip_number = tips.NextTipIndex();
}

void TMainForm::CreateLegendForm() {
  // Built only once; later calls return without changes.
  if (m_legend_form) return;
  m_legend_form = new TLegendForm(m_exe_directory, this);
  m_legend_form->adjustSize();
  // A saved position counts only if both coordinates are non-zero; for example (0, 300) is ignored
  // and the form goes to the window's left edge at the top of the screen.
  if (m_legend_left != 0 && m_legend_top != 0)
    m_legend_form->move(m_legend_left, m_legend_top);
  else
    m_legend_form->move(frameGeometry().left(), 0);
  KeepOnScreen(m_legend_form, screen());  // a position saved on a larger or another screen
  m_legend_form->m_cb_display_tips->setChecked(m_cb_display_tips->isChecked());
  m_legend_form->m_cb_display_hidden_words->setChecked(m_cb_display_hidden_words->isChecked());
  CopyColoursToLegend();
  m_legend_form->m_cb_APA->setChecked(m_apa_mode);
  // When the learner closes the legend, the display box is unticked and OnDisplayLegendsClick then
  // hides the form to match.
  connect(m_legend_form, &TLegendForm::closedByUser, this, [this] {
    m_cb_display_legends->setChecked(false);
    OnDisplayLegendsClick();
  });
  connect(m_legend_form, &TLegendForm::keyForwarded, this, &TMainForm::OnLegendKey);
  connect(m_legend_form, &TLegendForm::resourceChanged, this, [this] { m_cb_pic_typeChange(); });
  connect(m_legend_form, &TLegendForm::apaClicked, this, [this](bool on) { SetApaMode(on); });
  // click() is used instead of setChecked so the main box's own clicked handlers run; the
  // comparison stops the two boxes from echoing each other.
  connect(m_legend_form, &TLegendForm::displayHiddenWordsClicked, this, [this](bool on) {
    if (m_cb_display_hidden_words->isChecked() != on) m_cb_display_hidden_words->click();
  });
  connect(m_legend_form, &TLegendForm::displayTipsClicked, this, [this](bool on) {
    if (m_cb_display_tips->isChecked() != on) m_cb_display_tips->click();
  });
  m_legend_form->setVisible(m_cb_display_legends->isChecked());
  ConnectHelpWindow();
}

void TMainForm::CopyColoursToLegend() {
  // Before CreateLegendForm has built the legend there is nothing to copy; it calls this itself
  // once the form exists.
  if (!m_legend_form) return;
  const std::pair<TColorButton*, TColorButton*> pairs[] = {
      {m_btn_letters, m_legend_form->m_btn_letters},
      {m_btn_silent_letters, m_legend_form->m_btn_silent_letters},
      {m_btn_pattern_letters, m_legend_form->m_btn_pattern_letters},
      {m_btn_except_letters, m_legend_form->m_btn_except_letters},
      {m_btn_hint_letters, m_legend_form->m_btn_hint_letters},
      {m_btn_schwa_letters, m_legend_form->m_btn_schwa_letters},
  };
  // Each of the six colour buttons of the main window is copied onto the matching button of the
  // legend.
  for (const auto& [from, to] : pairs) to->SetWinColor(from->WinColor());
  // Two legend labels take the sample-words colour as their text colour.
  for (QLabel* label : {static_cast<QLabel*>(m_legend_form->m_lb_schwa_letters),
                        static_cast<QLabel*>(m_legend_form->m_lb_ago)}) {
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, m_btn_sample_words->Color());
    label->setPalette(p);
  }
}

void TMainForm::LoadWebResourceButtons() {
  m_ml_navigator.clear();
  // The entries read are matched to m_resource_buttons by position, with the same k indexing both
  // lists below.
  auto buttons = ReadWebResourceButtons(JoinPath(m_exe_directory, "DorvoWeb.img"), m_resource_buttons.size());
  for (size_t k = 0; k < buttons.size(); ++k) {
    std::string icon_path = FindFileNoCase(m_exe_directory, buttons[k].icon);
    QIcon icon(Q(icon_path));
    // A missing file, or one that yields no 16x16 pixmap, gets an empty icon rather than being
    // skipped.
    if (icon_path.empty() || icon.pixmap(16, 16).isNull()) icon = QIcon();  // keeps image indexes aligned
    m_ml_navigator.push_back(icon);
    QAction* action = m_resource_buttons[k];
    action->setIcon(icon);
    action->setText(Q(buttons[k].caption));
    action->setVisible(true);
  }
}

// ---- pages and panes ---------------------------------------------------------

MainPage TMainForm::CurrentPage() const { return PageAtIndex(MainPageControl->currentIndex()); }

void TMainForm::MainPageControlChange() {
  PageView view = ViewOfPage(CurrentPage());
  // The tutorial pane follows the page only once start-up has created the legend form, and only
  // while the tutorial tab is the one showing.
  if (m_legend_form && m_pg_web_browsers->currentWidget() == m_ts_online_tutorial)
    NavigateSitePage(view.browser_page, m_browser_tutorial_online);
  ShowPageFrame();
}

// What stands around the current page: the extras pane and its tabs, the phonetic
// side panel, the tip shown again and the keyboard focus. Start-up shows it too,
// leaving the tutorial pane on its start page.
void TMainForm::ShowPageFrame() {
  MainPage page = CurrentPage();
  PageView view = ViewOfPage(page);
  if (m_legend_form) m_legend_form->m_lb_warning->setVisible(view.legend_warning);

  // The extras pane is shown or hidden together with the widget that holds it.
  m_pc_extras->parentWidget()->setVisible(view.extras_shown);
  m_pc_extras->setTabVisible(m_pc_extras->indexOf(m_ts_list_menu), view.list_menu_tab_shown);
  ShowTipTab();
  // kUnchanged leaves the side panel as the previous page left it.
  if (view.side_panel != SidePanel::kUnchanged) {
    bool shown = view.side_panel == SidePanel::kShown;
    m_pl_lable_IPA->setVisible(shown);
    m_pl_IPA_pronunciation->setVisible(shown);
    // Cleared when hidden, so a stale pronunciation is not shown when the panel comes back.
    if (!shown) m_pl_IPA_pronunciation->clear();
    // The side panel always shows the other notation than the panels.
    if (shown) m_pl_lable_IPA->setText(m_apa_mode ? QStringLiteral("IPA:") : QStringLiteral("APA:"));
  }
  ShowTipAgain(view.tip);
  // The keyboard follows the page: its first sound tile takes the focus.
  QWidget* first = page == MainPage::kAlphabet     ? static_cast<QWidget*>(m_letter_panels[0])
                   : page == MainPage::kVowels     ? m_vowel_panels[0]
                   : page == MainPage::kConsonants ? m_consonant_panels[0]
                   : page == MainPage::kRules      ? static_cast<QWidget*>(m_cb_silent_letter)
                                                   : nullptr;
  // Skipped until the first activation has started, for example when the constructor selects the
  // first page; pages other than the four listed get no focus change.
  if (first && !m_first_activation) {
    // After the tab widget has placed the focus itself.
    QTimer::singleShot(0, first, [this, first] {
      QWidget* focus = QApplication::focusWidget();
      // The tile takes the focus only when it is not already inside the current page, so a control
      // the tab widget focused in that page keeps it.
      if (!focus || !MainPageControl->currentWidget()->isAncestorOf(focus)) first->setFocus();
    });
  }
}

void TMainForm::ShowAboutText() {
  m_rv_about->Clear();
  for (const char* line : kAboutLines) {
    // The pointer comparison picks out the first entry, which gets 6; every other line gets 0.
    m_rv_about->AddLine(QString::fromUtf8(line), line == kAboutLines[0] ? 6 : 0);
  }
  m_rv_about->Format();
  m_rv_about->Repaint();
}

void TMainForm::m_sp_top_downMoved() {
  int top = m_sp_top_down->sizes().value(0);
  // A height of 0 or 1 counts as collapsed: the button shows the other arrow and nothing else
  // changes.
  if (top <= 1) {
    m_sb_top_pane->setText(QStringLiteral("\u25BC"));
    m_sb_top_pane->setToolTip(QStringLiteral("Minimize"));
    return;
  }
  m_sb_top_pane->setText(QStringLiteral("\u25B2"));
  m_sb_top_pane->setToolTip(QStringLiteral("Maximize"));
  m_pl_main->setVisible(true);
  // The top pane is capped: once it or m_pl_main grows past 348 pixels the splitter is set to 349
  // and the rest goes to the lower pane, so sizes 500 and 300 become 349 and 451.
  if (m_pl_main->height() > 348 || top > 348) {
    QList<int> sizes = m_sp_top_down->sizes();
    int total = sizes.value(0) + sizes.value(1);
    m_sp_top_down->setSizes({349, total - 349});
  }
  // Stored only while the top pane is open, and after the cap, so it is never above 349.
  remembered_main_height_ = m_sp_top_down->sizes().value(0);
}

void TMainForm::OnDisplayLegendsClick() {
  if (!m_legend_form) return;
  m_legend_form->setVisible(m_cb_display_legends->isChecked());
  if (m_cb_display_legends->isChecked()) m_legend_form->raise();
}

// ---- phonetic notation ---------------------------------------------------------

void TMainForm::SetApaMode(bool apa) {
  // Stored before RefreshNotation so the refresh reads the new mode; setChecked does not emit
  // clicked, so the box's handler does not call back into this method.
  m_apa_mode = apa;
  RefreshNotation();
  m_cb_APA->setChecked(apa);
  if (m_legend_form) m_legend_form->m_cb_APA->setChecked(apa);
  // The side panel shows the other notation, so it is relabelled only while it is visible.
  if (m_pl_lable_IPA->isVisible())
    m_pl_lable_IPA->setText(m_apa_mode ? QStringLiteral("IPA:") : QStringLiteral("APA:"));
}

// Clicking the side-panel label switches the notation.
void TMainForm::m_pl_lable_IPAClick() { SetApaMode(!m_apa_mode); }

// The transcription editor on the current word; what OK confirms goes into the
// maps, which are written back at exit.
void TMainForm::m_sb_edit_scriptClick() {
  const std::string word = S(m_pl_current_word->text());
  if (word.empty()) {
    ShowMessageDialog(this, QStringLiteral("Information"),
                      QStringLiteral("\n\nPlease select a word to edit its transcription first."));
    return;
  }
  // A word that has no entry in a map gives the editor an empty transcription.
  auto transcription_of = [&word](const TranscriptionMap& map) {
    auto it = map.find(word);
    return it == map.end() ? std::string() : it->second;
  };
  TFormTranscription editor(m_exe_directory, word, transcription_of(m_ipa_map), transcription_of(m_apa_map),
                            m_apa_mode ? Notation::kApa : Notation::kIpa, this);
  // A cancelled editor leaves both maps untouched.
  if (ExecModal(this, &editor) != QDialog::Accepted) return;
  // Both notations are stored from the editor, whichever one it opened on.
  StoreTranscription(m_ipa_map, word, editor.Transcription(Notation::kIpa));
  StoreTranscription(m_apa_map, word, editor.Transcription(Notation::kApa));
}

// ---- keys --------------------------------------------------------------------

// The window sees each key once, before the control that receives it (one press,
// one action, however far an unhandled key then climbs through the parents).
bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress || e->type() == QEvent::KeyRelease) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only widgets in this window are handled; keys of other top-level windows, such as dialogs,
    // pass through.
    if (widget && widget->window() == this) {
      if (e->type() == QEvent::KeyRelease) {
        // A release resets the preview, so the next press counts as a new key.
        key_preview_.Reset();
      } else if (key_preview_.FirstDelivery(e, widget)) {
        auto* key = static_cast<QKeyEvent*>(e);
        // Returning true consumes the key, so the control never receives it.
        if (FormKeyDown(key->key(), key->modifiers())) return true;
      }
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

bool TMainForm::FormKeyDown(int key, Qt::KeyboardModifiers modifiers) {
  // Before the legend exists, during start-up, no key is handled here and all of them go to the
  // controls.
  if (!m_legend_form) return false;
  bool ctrl = modifiers & Qt::ControlModifier;
  if (key == Qt::Key_F1) {
    m_cb_display_legends->setChecked(true);
    m_legend_form->show();
    m_legend_form->raise();
    return true;
  }
  if (key == Qt::Key_Escape) {
    CancelPractice();
    m_sb_stop_playing_soundsClick();
    return true;
  }
  if (key == Qt::Key_F9) {
    m_sb_practiceClick();
    return true;
  }
  // Ctrl+Insert and Ctrl+Right both add the current word.
  if (ctrl && (key == Qt::Key_Insert || key == Qt::Key_Right)) {
    if (m_pl_current_word->text().isEmpty())
      ShowMessageDialog(this, QStringLiteral("information"),
                        QStringLiteral("Please select a word to add to the learning list first."));
    else
      AddCurrentWordToLearningList();
    return true;
  }
  // Digits typed into a text field are text, not list keys.
  QWidget* focus = QApplication::focusWidget();
  bool typing = qobject_cast<QLineEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus);
  for (QWidget* w = focus; w && !typing; w = w->parentWidget())  // and so are keys typed into a web page
    typing = qobject_cast<TCppWebBrowser*>(w) != nullptr;
  // Only the digits 0 to 9 are left to a text field or web page; every other key still goes to the
  // legend.
  if (typing && key >= Qt::Key_0 && key <= Qt::Key_9) return false;
  return m_legend_form->FormKeyDown(key, modifiers);
}

void TMainForm::AddCurrentWordToLearningList() { m_sb_add_the_wordClick(); }

SoundSearch TMainForm::CurrentSoundSearch() const {
  // The search list: the two secondary sound folders typed in the settings, the installation
  // folder, the user's Sounds folder and, when paths are separate, the download folder.
  return {S(m_ed_sec_sound_dir_1->text()), S(m_ed_sec_sound_dir_2->text()), m_exe_directory,
          JoinPath(UserDirectory(), "Sounds"), paths_.Separate() ? paths_.DownloadFolder() : std::string()};
}

// ---- closing -----------------------------------------------------------------

void TMainForm::closeEvent(QCloseEvent* e) {
  // Both steps are guarded by their own flags, so the destructor running them again changes
  // nothing.
  FormClose();
  e->accept();
  FormDestroy();
}

void TMainForm::FormClose() {
  // The farewell is shown only once, however many times the window is asked to close.
  if (farewell_shown_) return;
  farewell_shown_ = true;
  StopMediaPlayers();
  m_sb_stop_playing_soundsClick();  // no word plays on behind the farewell
  CloseSoundDiagrams();
  SaveAddressHistory();
  // Raised before the modal farewell, so activations while it is open do not run FormActivate.
  m_closing = true;
  TDownloadingSoundForm farewell(this);
  farewell.setWindowTitle(QStringLiteral("Thank you for using Sonorith Professional Version 4.2"));
  farewell.m_browser_sound_center->Navigate(QUrl(Q(m_site_root + "Feedback_V4.html")));
  ExecModal(this, &farewell);
}

void TMainForm::FormDestroy() {
  if (destroyed_) return;
  destroyed_ = true;
  // The timer is stopped first, so no timeout arrives while the data is saved.
  if (m_ad_timers) m_ad_timers->stop();
  ShutDownRecorder();
  SaveReadingNote();
  SaveIPAData();
  SaveAPAData();
  SaveSettings();
  SavePatternSettings();
  SaveUserInfo();
}

// The tables are read from the data folder's copy when there is one, else from the
// installation's, and written into the data folder only when they changed (or
// neither folder had them).
std::string TMainForm::TranscriptionPath(const std::string& name) const { return paths_.ReadPath(name); }

std::string TMainForm::WordListFolder() const {
  std::string folder = paths_.WritePath(m_exercise_name);
  // The folder is created here, so callers can write into it right away.
  MakeDirectories(folder);
  return folder;
}

void TMainForm::SaveIPAData() {
  // Nothing is written if start-up never loaded the tables, or if the file could not be read, so
  // such a file is not replaced.
  if (!transcriptions_loaded_ || ipa_status_ == ReadStatus::kUnreadable) return;
  const std::string path = paths_.WritePath("IPA.data");
  // Written only when the map differs from what was loaded, or when neither folder has a copy; an
  // unchanged map with an existing copy writes nothing.
  if ((m_ipa_map != loaded_ipa_map_ || !FileExists(TranscriptionPath("IPA.data"))) &&
      !SaveTranscriptionMap(path, m_ipa_map))
    save_failures_.Saved(this, "transcriptions", path, false);
}

void TMainForm::SaveAPAData() {
  // Follows the same rules as SaveIPAData, for the APA table.
  if (!transcriptions_loaded_ || apa_status_ == ReadStatus::kUnreadable) return;
  const std::string path = paths_.WritePath("APA.data");
  if ((m_apa_map != loaded_apa_map_ || !FileExists(TranscriptionPath("APA.data"))) &&
      !SaveTranscriptionMap(path, m_apa_map))
    save_failures_.Saved(this, "transcriptions", path, false);
}

}  // namespace sonorith
