// The web panes of the main window: which pane shows which page, how lesson
// actions open online pages (NavigateSitePage), the shared interception of
// navigations (WebCommand), the study pane's address box, media links and
// selection menu, the tab-change rules, daily lessons, resources, context help
// and the advertisement strip.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWebEngineProfile>

#include <fstream>

#include "app/installation.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "ui/message_dialog.h"
#include "utils/atomic_file.h"
#include "utils/conversion.h"
#include "utils/file_names.h"
#include "web/cpp_web_browser.h"
#include "web/downloading_sound_form.h"
#include "web/media_link.h"
#include "web/navigation_descriptor.h"
#include "web/navigation_string.h"
#include "web/pane_policy.h"
#include "web/say_the_word_menu.h"
#include "web/sound_downloads.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Height the lesson pane is given when WebButtonClick reopens it, and the limit
// UpdateTopPaneButton compares against before showing the up arrow.
constexpr int kLessonPaneHeight = 349;
// Cap on address-box entries: LoadAddressHistory stops reading once the box holds this many, and
// SaveAddressHistory writes only the newest this many.
constexpr int kAddressHistoryLimit = 50;
// Joined to UserDirectory() by both LoadAddressHistory and SaveAddressHistory, so each learner
// keeps a separate history.
const char* const kAddressHistoryFile = "address_history.txt";

// Right-clicks on the window's controls: a word list is remembered for the online
// help and keeps its own menu; another plain control gets the "Online Help" menu.
class ContextHelpFilter : public QObject {
 public:
  using Handler = std::function<bool(QWidget*, const QPoint&)>;
  // The form is the parent, so the filter is deleted with it, and Qt then stops calling it.
  ContextHelpFilter(QObject* parent, Handler handler) : QObject(parent), handler_(std::move(handler)) {}

 protected:
  // Only context-menu events on widgets reach the handler. Its true result consumes the event, so
  // the widget's own menu does not appear; false lets the event continue as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ContextMenu || !watched->isWidgetType()) return false;
    return handler_(static_cast<QWidget*>(watched), static_cast<QContextMenuEvent*>(event)->globalPos());
  }

 private:
  Handler handler_;
};

// The design name of a control: its own, or that of the nearest named parent.
QString ComponentName(QWidget* widget) {
  // Walks up the parent chain. For example, an unnamed label inside a group box named "m_gb_x"
  // yields "m_gb_x". Returns an empty string when no widget in the chain is named.
  for (QWidget* w = widget; w; w = w->parentWidget())
    if (!w->objectName().isEmpty()) return w->objectName();
  return QString();
}

// Decides which controls get the "Online Help" menu: buttons of any kind, TXiPanel, labels, group
// boxes and progress bars.
bool HasHelpMenu(QWidget* widget) {
  if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<TXiPanel*>(widget) ||
      qobject_cast<QLabel*>(widget) || qobject_cast<QGroupBox*>(widget) ||
      qobject_cast<QProgressBar*>(widget))
    return true;
  // A combo box qualifies only when it is not editable, so editable ones keep their usual edit
  // menu.
  auto* combo = qobject_cast<QComboBox*>(widget);
  return combo && !combo->isEditable();
}

// Whether the pane shows the address already, in any of the address's spellings.
bool PaneShows(const TCppWebBrowser* pane, const SiteAddress& address) {
  // The pane's location is compared in two spellings, decoded and fully encoded.
  const QUrl location = pane->LocationURL();
  const std::string spellings[] = {S(location.toString()), S(location.toString(QUrl::FullyEncoded))};
  // The address is also compared once QUrl has respelled it, so the check makes four comparisons
  // in all and succeeds on any match.
  const SiteAddress normalised{address.kind, S(QUrl(Q(address.address)).toString())};
  for (const std::string& shown : spellings)
    if (PaneShowsAddress(address, shown) || PaneShowsAddress(normalised, shown)) return true;
  return false;
}

}  // namespace

// ---- wiring ---------------------------------------------------------------------------

void TMainForm::ConnectWebPanes() {
  // The tutorial and resource panes have no context menu.
  m_browser_tutorial_online->SetContextMenuAllowed(false);
  // The resource pane loses its menu as well, like the tutorial pane above.
  m_web_browser->SetContextMenuAllowed(false);

  // Navigations: commands in every intercepting pane, media links in the study pane.
  for (TCppWebBrowser* pane :
       {m_browser_tutorial_online, m_web_browser, m_browser_server_info, m_browser_online_teachers}) {
    // A true result tells the pane that the navigation was dealt with here; false lets the page
    // load.
    pane->SetBeforeNavigate([this, pane](const TCppWebBrowser::NavigationRequest& request) {
      return WebCommand(pane, request.url, request.main_frame);
    });
  }
  m_browser_study_online->SetBeforeNavigate([this](const TCppWebBrowser::NavigationRequest& request) {
    // The study pane first tries commands, then media links. A link that is neither loads as a
    // normal page.
    if (WebCommand(m_browser_study_online, request.url, request.main_frame)) return true;
    // Read as the page wrote it, quotes and blanks included.
    auto source = MediaLinkSource(S(QUrl::fromPercentEncoding(request.url.toEncoded())));
    // No media source in the link, so the pane navigates normally.
    if (!source) return false;
    // The media opens in the study player instead of the pane going to the link.
    OpenStudyMedia(*source);
    return true;
  });
  // New windows are allowed unless the last navigation options set m_allow_new_windows to false;
  // an unset option allows them.
  m_web_browser->SetNewWindow([this](const QUrl&) { return !OptionIsFalse(m_allow_new_windows); });

  // Document events.
  auto scroll_resources = [this] { m_web_browser->ScrollTo(m_scroll_top); };
  // Both this pane and the text-to-speech pane scroll the resource pane to m_scroll_top, which
  // NavigateSitePageFor takes from the navigation options.
  connect(m_web_browser, &TCppWebBrowser::documentComplete, this, scroll_resources);
  connect(m_browser_text_2_speech, &TCppWebBrowser::documentComplete, this, scroll_resources);
  connect(m_browser_study_online, &TCppWebBrowser::documentComplete, this,
          &TMainForm::StudyPaneDocumentComplete);
  connect(m_browser_study_online, &TCppWebBrowser::progressChange, this, &TMainForm::StudyPaneProgress);
  connect(m_browser_study_online, &TCppWebBrowser::commandStateChange, this,
          &TMainForm::m_browser_study_onlineCommandStateChange);
  // tutorial_has_focus_ follows the pointer entering and leaving the tutorial pane.
  connect(m_browser_tutorial_online, &TCppWebBrowser::entered, this, [this] { tutorial_has_focus_ = true; });
  connect(m_browser_tutorial_online, &TCppWebBrowser::exited, this, [this] { tutorial_has_focus_ = false; });

  // The address box.
  connect(m_sb_go, &QToolButton::clicked, this, &TMainForm::m_sb_goClick);
  // Enter in the address box acts the same as the Go button.
  connect(m_IEAddress, &QLineEdit::returnPressed, this, &TMainForm::m_sb_goClick);
  // Choosing a history entry navigates to it directly. It does not set navigated_from_go_, so the
  // history does not grow.
  connect(m_hb_URL, &QComboBox::activated, this, &TMainForm::m_IEAddressUrlSelected);
  connect(m_sb_lauch_web_site, &QToolButton::clicked, this, &TMainForm::m_sb_lauch_web_siteClick);
  connect(m_sp_pre_page, &QAction::triggered, this, &TMainForm::m_sp_pre_pageClick);
  connect(m_sb_next_page, &QAction::triggered, this, &TMainForm::m_sb_next_pageClick);

  // Tabs, the lesson-pane button, daily lessons, resources.
  connect(m_pg_web_browsers, &QTabWidget::currentChanged, this, &TMainForm::m_pg_web_browsersChange);
  connect(m_pc_extras, &QTabWidget::currentChanged, this, &TMainForm::m_pc_extrasChange);
  connect(m_sb_top_pane, &QToolButton::clicked, this, &TMainForm::WebButtonClick);
  // Each change of the lesson number opens that daily lesson in the resource pane.
  connect(m_ud_lesson_num, &QSpinBox::valueChanged, this, &TMainForm::m_ed_lesson_numChange);
  connect(m_sb_today_lesson, &QToolButton::clicked, this, &TMainForm::m_sb_today_lessonClick);
  for (QAction* button : m_resource_buttons)
    connect(button, &QAction::triggered, this, [this, button] { OnlineResourcesBtnsClick(button); });

  // Context help (the selection menu's look-up items are connected with the look-up).
  connect(OnlineHelp1, &QAction::triggered, this, &TMainForm::OnlineHelp1Click);
  // Installed on the whole application, so it sees right-clicks on every widget of every window.
  qApp->installEventFilter(new ContextHelpFilter(this, [this](QWidget* widget, const QPoint& at) {
    // Controls of other windows, such as dialogs, are left alone.
    if (widget->window() != this) return false;
    if (qobject_cast<TWordsListBox*>(widget)) {
      // Returning false lets the word list show its own menu, while the remembered control still
      // lets Online Help find its page.
      context_help_control_ = widget;  // ListBoxContextPopup; the list shows its own menu
      return false;
    }
    if (!HasHelpMenu(widget)) return false;
    ShowContextHelpMenu(widget, at);
    return true;
  }));

  // Mirror commands of local actions.
  for (QCheckBox* box :
       {m_cb_APA, m_cb_display_hidden_words, m_cb_display_legends, m_cb_sound_1, m_cb_sound_2})
    connect(box, &QCheckBox::clicked, this, [this, box] { MirrorCheckBox(box); });
  // Pressing the stop button also mirrors a key command to the site.
  connect(m_sb_stop_playing_sounds, &QToolButton::clicked, this,
          [this] { MirrorCommand("cmd.php?mrv_cmd/list_keycmd/27/"); });
  for (QToolButton* add : {m_sb_add_the_word, m_sb_add_the_word_2, m_sb_add_the_word_3})
    connect(add, &QToolButton::clicked, this, [this] {
      // The current word's text is placed between the slashes of the add-word command.
      MirrorCommand("cmd.php?mrv_cmd/btn_cmd/add_word/" + S(m_pl_current_word->text()) + "/");
    });
  for (TWordsListBox* list : WordLists())
    list->SetCommandSink([this](const std::string& command) { MirrorCommand(command); });

  // The advertisement strip: after 10 s, then every minute. Its pane is created
  // then, not while the window first shows.
  connect(m_ad_timers, &QTimer::timeout, this, [this] { ShowAdvertisement(current_word_); });

  // Downloads land among the sample sounds (the data folder's, which the word lists search first).
  sound_downloads_ =
      new SoundDownloads(QWebEngineProfile::defaultProfile(), Q(paths_.DownloadFolder()), this);
  // When a download is saved, the all-words list is refreshed from that file's name, so the new
  // sound can be found without a restart.
  connect(sound_downloads_, &SoundDownloads::soundSaved, this, [this](const QString& path) {
    m_lwb_all_words->ListDirectoryWords(FileNameOfPath(S(path)), true, false);
  });
}

// ---- navigation -------------------------------------------------------------------------

bool TMainForm::WebCommand(TCppWebBrowser*, const QUrl& url, bool main_frame) {
  // Each main-frame navigation is mirrored as a descriptor, whether or not it turns out to be a
  // command.
  const std::string text = CommandTextOfAddress(S(url.toString()));
  if (main_frame) MirrorCommand(ComposeNavigationDescriptor({text, "0", "", "", ""}));
  // Only command text is taken over; any other address loads in the pane.
  if (!IsCommandText(text)) return false;
  // The web engine is deciding about its navigation now; the command (which may
  // open dialogs) runs right after, on a clear stack.
  QTimer::singleShot(0, this, [this, text] { RunCommand(text); });
  // The navigation itself is reported as handled, so the pane stays on its current page.
  return true;
}

// Uses the word played last as the page's word.
void TMainForm::NavigateSitePage(const std::string& navigation, TCppWebBrowser* suggested) {
  NavigateSitePageFor(navigation, suggested, current_word_);
}

void TMainForm::NavigateSitePageFor(const std::string& navigation, TCppWebBrowser* suggested,
                                    const std::string& word) {
  // While a command runs from a pane, that pane keeps its page and nothing else navigates.
  if (command_no_browse_) return;  // the pane that sent the command keeps its page
  // 1. The pane.
  TCppWebBrowser* pane = nullptr;
  // With the legend form present the suggested pane is ignored. The tutorial pane is used only
  // when picture type 0 is chosen and the tutorial tab shows, the resource pane when another type
  // is chosen and the resources tab shows. Otherwise the one-shot flag decides, and with neither
  // the call ends before the options change.
  if (m_legend_form) {
    const int choice = m_legend_form->m_cb_pic_type->currentIndex();
    QWidget* tab = m_pg_web_browsers->currentWidget();
    if (choice == 0 && tab == m_ts_online_tutorial) {
      pane = m_browser_tutorial_online;
    } else if (choice > 0 && tab == m_ts_online_resources) {
      pane = m_web_browser;
      // m_use_resource_pane lasts for one navigation, so it is cleared whenever the resource pane
      // is taken.
      m_use_resource_pane = false;
    } else if (m_use_resource_pane) {
      pane = m_web_browser;
      m_use_resource_pane = false;
    } else {
      return;
    }
  } else if (m_use_resource_pane) {
    pane = m_web_browser;
    m_use_resource_pane = false;
  } else {
    pane = suggested;
  }
  // 2. The options.
  const NavigationString n = ParseNavigationString(navigation);
  // The options are stored even when the address check below stops the navigation, so they take
  // effect for the page already shown.
  m_scroll_top = n.options.scroll_top;
  m_allow_new_windows = n.options.allow_new_windows;
  m_browse_with_lessons = n.options.browse_with_lessons;
  m_follow_words = n.options.follow_words;
  // 3. and 4. The address, unless the pane shows it already.
  const SiteAddress address = SitePageAddress(n.page, word, SiteLinksBase(m_site_root));
  // Stops when there is no pane (a null suggestion), no address, or when the pane already shows
  // the page, which avoids a reload.
  if (!pane || address.kind == SiteAddressKind::kNone || PaneShows(pane, address)) return;
  // The pane loads the address built from the page, the word and the site root.
  pane->Navigate(QUrl(Q(address.address)));
}

// Lessons move the tutorial pane only while the browse-with-lessons option is true.
void TMainForm::FollowLesson(const std::string& item) {
  if (OptionIsTrue(m_browse_with_lessons))
    NavigateSitePageFor(m_resource_page, m_browser_tutorial_online, item);
}

void TMainForm::FollowWord(TWordsListBox* list, const std::string& word) {
  // Words from the review list never move the pane.
  if (!OptionIsTrue(m_follow_words) || list == m_lwb_review_words) return;
  // While the tutorial tab shows, clicked words leave its page alone.
  if (m_pg_web_browsers->currentWidget() == m_ts_online_tutorial) return;
  // Only the part before the first '+' is used, so "abc+def" gives "abc"; a word with no '+' is
  // used whole.
  NavigateSitePageFor(m_resource_page, m_browser_tutorial_online, word.substr(0, word.find('+')));
}

std::string TMainForm::RuleLessonItem(QComboBox* combo) const {
  // Headings and first items map to fixed lesson names; any other item uses its visible text. For
  // example, item 2 of the silent-letter box returns that item's caption.
  const int item = combo->currentIndex();
  // The two headings of the endings box: "Ending with -ED" (item 0) and "Ending with -S" (item 4).
  if (combo == m_cb_end_D_or_S && (item == 0 || item == 4)) return item == 0 ? "Ending-ED" : "Ending-S";
  // The endings box was dealt with above, so this first-item mapping covers only the other three
  // boxes.
  if (item == 0) {
    if (combo == m_cb_silent_letter) return "SilentRule";
    if (combo == m_cb_double_letter) return "DoubleConsonant";
    if (combo == m_cb_two_vowel) return "TwoVowels";
  }
  return S(combo->currentText());
}

void TMainForm::ShowAdvertisement(const std::string& word) {
  // The word is appended to the strip's page address as its query value.
  m_ad_browser->Navigate(QUrl(Q(m_site_root + "web/ads_horizontal.php?word=" + word)));
  // The strip stays hidden after it is built until this first page is requested.
  m_ad_browser->show();
}

// ---- the study pane ------------------------------------------------------------------------

void TMainForm::m_sb_goClick() {
  // Go resets the options: new windows are allowed, and neither lessons nor words move the page.
  m_allow_new_windows = "true";
  m_browse_with_lessons = "false";
  m_follow_words = "false";
  // The box text is turned into an address before navigating.
  m_browser_study_online->Navigate(QUrl(Q(AddressOfBoxText(S(m_IEAddress->text())))));
  // The flag tells StudyPaneDocumentComplete to add the address to the history.
  navigated_from_go_ = true;
}

void TMainForm::m_IEAddressUrlSelected(int index) {
  // Qt reports -1 when no entry is chosen.
  if (index < 0) return;
  m_allow_new_windows = "true";
  m_browse_with_lessons = "false";
  m_follow_words = "false";
  m_browser_study_online->Navigate(QUrl(m_hb_URL->itemText(index)));
}

void TMainForm::m_sb_lauch_web_siteClick() {
  // The request asks for a new window, which the resource pane's new-window rule can still refuse.
  m_web_browser->Navigate(QUrl(Q(AddressOfBoxText(S(m_IEAddress->text())))),
                          TCppWebBrowser::kNavOpenInNewWindow);
}

void TMainForm::StudyPaneProgress(int progress, int progress_max) {
  // The value is a percentage: 30 of 120 gives 25. A zero maximum leaves the bar as it is, which
  // avoids dividing by zero.
  if (progress_max > 0) m_pb_study_english_online->setValue(progress * 100 / progress_max);
  const QString address = m_browser_study_online->DocumentURL().toString();
  // The box follows the pane's document address and is rewritten only when the text differs.
  if (!address.isEmpty() && address != m_IEAddress->text()) m_IEAddress->setText(address);
}

void TMainForm::StudyPaneDocumentComplete() {
  // The advertisement is refreshed only for pages that have a domain.
  if (!m_browser_study_online->Domain().isEmpty()) ShowAdvertisement(current_word_);
  const QString text = m_IEAddress->text();
  // An address is added only after a Go navigation, only when it is not empty and only when it is
  // not already listed. If it is already listed the flag stays set, so a later completion can
  // still add a new address.
  if (navigated_from_go_ && !text.isEmpty() && m_hb_URL->findText(text, Qt::MatchExactly) < 0) {
    m_hb_URL->addItem(text);
    m_hb_URL->setCurrentIndex(m_hb_URL->count() - 1);
    navigated_from_go_ = false;
  }
}

void TMainForm::m_browser_study_onlineCommandStateChange(int command, bool) {
  // Only command -1 is handled; other state changes are ignored.
  if (command != -1) return;
  const QString selection = m_browser_study_online->SelectionText();
  if (selection.isEmpty()) return;
  // m_ed_word is rewritten only when the selection changes, so edits made there survive a repeated
  // selection.
  if (S(selection) != m_last_selection) {
    m_last_selection = S(selection);
    m_ed_word->setText(selection);
  }
  AutoPauseStudyPlayer();
  // Captions are built from the trimmed word. The loop skips the separator slot and relies on
  // BuildWebControls having made kSayTheWordItems actions.
  const auto captions = SayTheWordCaptions(S(m_ed_word->text().trimmed()));
  const QList<QAction*> items = m_pm_say_the_word->actions();
  for (size_t i = 0; i < kSayTheWordItems; ++i)
    if (i != kSayTheWordSeparator) items[static_cast<int>(i)]->setText(Q(captions[i]));
  m_pm_say_the_word->popup(QCursor::pos());
  // The selection is cleared so the same selection does not open the menu again.
  m_browser_study_online->ClearSelection();
}

void TMainForm::LoadAddressHistory() {
  // A missing file yields no lines, so the box keeps what it has.
  std::ifstream in(JoinPath(UserDirectory(), kAddressHistoryFile), std::ios::binary);
  std::string line;
  while (m_hb_URL->count() < kAddressHistoryLimit && std::getline(in, line)) {
    // Lines longer than 2048 characters are skipped, and the CR of CRLF files is stripped.
    if (line.size() > 2048) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && m_hb_URL->findText(Q(line), Qt::MatchExactly) < 0) m_hb_URL->addItem(Q(line));
  }
  // Adding to an empty combo box makes its first entry current and shows it in the edit, so the
  // address box is cleared afterwards.
  m_IEAddress->clear();
}

void TMainForm::SaveAddressHistory() {
  // Nothing is written without a learner name or with an empty list, so an existing file is kept.
  if (m_user_name.empty() || m_hb_URL->count() == 0) return;
  std::string content;
  // Keeps the newest entries: with 70 items, first is 20 and items 20 to 69 are written, one per
  // line.
  const int first = std::max(0, m_hb_URL->count() - kAddressHistoryLimit);
  for (int i = first; i < m_hb_URL->count(); ++i) content += S(m_hb_URL->itemText(i)) + "\n";
  const std::string path = JoinPath(UserDirectory(), kAddressHistoryFile);
  // The atomic save's result is passed on, so failures are reported under the "address history"
  // name.
  save_failures_.Saved(this, "address history", path, SaveFileAtomically(path, content));
}

// ---- panes of the showing tab: history moves ---------------------------------------------

TCppWebBrowser* TMainForm::ShowingPane() const {
  // Tabs without a web pane, such as the wave-form and video tabs, return null, so back and
  // forward do nothing there.
  QWidget* tab = m_pg_web_browsers->currentWidget();
  if (tab == m_ts_online_resources) return m_web_browser;
  if (tab == m_ts_text_2_speech) return m_browser_text_2_speech;
  if (tab == m_tb_study_English_online) return m_browser_study_online;
  if (tab == m_ts_online_tutorial) return m_browser_tutorial_online;
  if (tab == m_ts_server_info) return m_browser_server_info;
  if (tab == m_ts_online_teachers) return m_browser_online_teachers;
  return nullptr;
}

void TMainForm::m_sp_pre_pageClick() {
  // Back and forward act on the pane of the tab that is showing.
  if (TCppWebBrowser* pane = ShowingPane()) pane->GoBack();
}

void TMainForm::m_sb_next_pageClick() {
  if (TCppWebBrowser* pane = ShowingPane()) pane->GoForward();
}

// ---- tabs and the lesson pane ----------------------------------------------------------------

void TMainForm::SetLessonPaneHeight(int height) {
  // The two parts keep their combined size. With a total of 800, height 349 gives {349, 451} and
  // height 0 gives {0, 800}; the lower part never drops below 1.
  const QList<int> sizes = m_sp_top_down->sizes();
  const int total = sizes.value(0) + sizes.value(1);
  m_sp_top_down->setSizes({height, std::max(1, total - height)});
  // setSizes does not emit splitterMoved, so the moved handler is called directly.
  m_sp_top_downMoved();
}

void TMainForm::UpdateTopPaneButton() {
  const int top = m_sp_top_down->sizes().value(0);
  // A top part of 1 pixel or less counts as closed and shows the down arrow.
  if (top <= 1) {
    m_sb_top_pane->setText(QStringLiteral("\u25BC"));
    m_sb_top_pane->setToolTip(QStringLiteral("Minimize"));
  } else if (m_pl_main->height() >= kLessonPaneHeight || top >= kLessonPaneHeight) {
    m_sb_top_pane->setText(QStringLiteral("\u25B2"));
    m_sb_top_pane->setToolTip(QStringLiteral("Maximize"));
  }
}

// The reading note beside the study and video tabs is the learner's records' own.
void TMainForm::m_pg_web_browsersChange() {
  QWidget* tab = m_pg_web_browsers->currentWidget();
  // The wave-form tab restores the lesson pane and returns before the button update.
  if (tab == m_ts_wave_form) {
    MirrorCommand("mrv_cmd/sound_diagrams_page/");
    SetLessonPaneHeight(remembered_main_height_);
    return;
  }
  if (tab == m_tb_study_English_online || tab == m_ts_studying_video) {
    MirrorCommand(tab == m_ts_studying_video ? "mrv_cmd/video_player_page/"
                                             : "mrv_cmd/study_English_online_page/");
    // The study and video tabs close the lesson pane.
    SetLessonPaneHeight(0);
  } else if (tab == m_ts_text_2_speech) {
    MirrorCommand("mrv_cmd/text_2_speech_page/");
  } else if (m_legend_form) {
    // The remaining tabs change only when the legend form exists: each restores the remembered
    // height.
    SetLessonPaneHeight(remembered_main_height_);
    if (tab == m_ts_online_tutorial) {
      MirrorCommand("mrv_cmd/online_tutorial_page/");
      m_browse_with_lessons = "true";
      // Signals are blocked so the picture-type handler runs exactly once, called below, even when
      // the index was already 0.
      m_legend_form->m_cb_pic_type->blockSignals(true);
      m_legend_form->m_cb_pic_type->setCurrentIndex(0);
      m_legend_form->m_cb_pic_type->blockSignals(false);
      m_cb_pic_typeChange();
    } else if (tab == m_ts_online_resources) {
      MirrorCommand("mrv_cmd/online_resources_page/");
    }
  }
  UpdateTopPaneButton();
}

void TMainForm::m_pc_extrasChange() {
  // Tabs other than these three mirror nothing.
  QWidget* tab = m_pc_extras->currentWidget();
  if (tab == m_ts_tip)
    MirrorCommand("mrv_cmd/tip_page/");
  else if (tab == m_ts_mistakes)
    MirrorCommand("mrv_cmd/mistakes_editor_page/");
  else if (tab == m_ts_list_menu)
    MirrorCommand("mrv_cmd/list_menu_helper_page/");
}

void TMainForm::WebButtonClick() {
  if (!m_legend_form) return;
  // The button toggles: a closed pane opens at the lesson height, which is then remembered; an
  // open pane closes.
  if (m_sp_top_down->sizes().value(0) <= 1) {
    SetLessonPaneHeight(kLessonPaneHeight);
    remembered_main_height_ = kLessonPaneHeight;
  } else {
    SetLessonPaneHeight(0);
  }
}

// ---- resources, daily lessons, online help ---------------------------------------------------

void TMainForm::OnlineResourcesBtnsClick(QAction* button) {
  if (!m_legend_form) return;
  QComboBox* choice = m_legend_form->m_cb_pic_type;
  // The button's caption picks the picture type with the same text; a caption with no match is
  // ignored.
  const int index = choice->findText(button->text(), Qt::MatchExactly);
  if (index < 0) return;
  // The change is made silently and the handler is called once directly, so it also runs when the
  // index does not change.
  choice->blockSignals(true);
  choice->setCurrentIndex(index);
  choice->blockSignals(false);
  m_cb_pic_typeChange();
}

void TMainForm::m_ed_lesson_numChange() {
  if (!m_legend_form || loading_settings_) return;  // not before start-up, not while settings load
  QComboBox* choice = m_legend_form->m_cb_pic_type;
  // Picture type 0 is switched to the remembered resource type when that index is in range.
  // Otherwise type 0 stays, and NavigateSitePageFor falls back to the one-shot flag.
  if (choice->currentIndex() == 0 && remembered_resource_index_ < choice->count()) {
    choice->blockSignals(true);
    choice->setCurrentIndex(remembered_resource_index_);
    choice->blockSignals(false);
  }
  m_pg_web_browsers->setCurrentWidget(m_ts_online_resources);
  m_pg_web_browsers->parentWidget()->show();
  m_web_browser->setFocus();
  // The flag makes NavigateSitePageFor use the resource pane for this one navigation.
  m_use_resource_pane = true;
  NavigateSitePage(DailyLessonNavigation(m_ud_lesson_num->value()), m_web_browser);
}

void TMainForm::m_sb_today_lessonClick() {
  // setValue emits no valueChanged for an unchanged value, so the handler is called directly when
  // the lesson is already shown.
  if (m_ud_lesson_num->value() == lesson_read_)
    m_ed_lesson_numChange();
  else
    m_ud_lesson_num->setValue(lesson_read_);
}

void TMainForm::ShowContextHelpMenu(QWidget* control, const QPoint& global_position) {
  // The control is remembered so OnlineHelp1Click knows which help page to open.
  context_help_control_ = control;  // ControlContextPopup
  m_pm_online_help->popup(global_position);
}

void TMainForm::OnlineHelp1Click() {
  // With no remembered control, the menu item does nothing.
  if (!context_help_control_) return;
  // The help page is chosen by the design name of the control or of its nearest named parent.
  NavigateSitePage(OnlineHelpNavigation(S(ComponentName(context_help_control_))), m_browser_tutorial_online);
}

// ---- mirror commands of local actions ------------------------------------------------------------

void TMainForm::MirrorCheckBox(QCheckBox* box) {
  QString caption = box->text();
  // The mnemonic '&' is removed, so a checked "&Sound 1" mirrors ".../check_cmd/Sound 1/true/".
  caption.remove(QLatin1Char('&'));
  MirrorCommand("cmd.php?mrv_cmd/check_cmd/" + S(caption) + (box->isChecked() ? "/true/" : "/false/"));
}

}  // namespace sonorith
