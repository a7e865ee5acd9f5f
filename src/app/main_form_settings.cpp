// The settings files: UserInfo, the per-user settings and the pattern settings.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/installation.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/sound_directories.h"
#include "app/user_info.h"
#include "app/user_settings.h"
#include "app/win_color.h"
#include "app/xi_panel.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"
#include "wordlists/observers.h"
#include "wordlists/words_list_box.h"

namespace sonorith {
namespace {

// Joins the given folder with the user's name and asks SettingsFilePath for "dorvo.data" inside
// it; callers pass the data folder, and SaveSettings compares settings_file_ against this result,
// so the same inputs must give the same string.
std::string UserSettingsPath(const std::string& exe_dir, const std::string& user) {
  return SettingsFilePath(JoinPath(exe_dir, user), "dorvo.data");
}

}  // namespace

// The order is a contract: index k is the slot for UserSettings::colours[k] and for
// DefaultColour(static_cast<ColourKey>(k)), so moving a button here swaps which saved or default
// colour it gets.
std::array<TColorButton*, 15> TMainForm::ColourButtons() const {
  return {m_btn_selected_letters, m_btn_unselected_letters, m_btn_titles,          m_btn_comments,
          m_btn_key_words,        m_btn_sample_words,       m_btn_hover_color,     m_btn_letters,
          m_btn_schwa_letters,    m_btn_silent_letters,     m_btn_pattern_letters, m_btn_except_letters,
          m_btn_hint_letters,     m_btn_highlight_color,    m_btn_hidden_color};
}

// A bare name (no '/') is looked up, ignoring case, in the Skins folder under the executable's
// directory; any name containing '/' is used as a path as it stands.
void TMainForm::LoadSkin(const std::string& skin_file) {
  std::string path = skin_file.find('/') == std::string::npos
                         ? FindFileNoCase(JoinPath(m_exe_directory, "Skins"), skin_file)
                         : skin_file;
  QFile file(Q(path));
  QString sheet;
  // An empty path skips opening, leaving sheet empty; at most 1 << 20 = 1,048,576 bytes are read,
  // so a longer file is cut off there.
  if (!path.empty() && file.open(QIODevice::ReadOnly)) {
    QByteArray bytes = file.read(1 << 20);
    // A style sheet is text with at least one rule; anything else is not used.
    if (!bytes.contains('\0') && bytes.contains('{') && bytes.contains('}')) sheet = QString::fromUtf8(bytes);
  }
  // The fallback call has skin_file == "default.skn", so recursion stops after one level; if the
  // default skin is unusable too, an empty sheet is applied, which clears the style sheet.
  if (sheet.isEmpty() && skin_file != "default.skn") {
    LoadSkin("default.skn");  // a missing or empty skin falls back to the default one
    return;
  }
  qApp->setStyleSheet(sheet);
  // The name is kept as the caller gave it, not the resolved path, so saved settings store the
  // bare skin name.
  m_skin_file = skin_file;
}

// The UserInfo section as the members hold it now.
UserInfo TMainForm::CurrentUserInfo() const {
  UserInfo info;
  info.login = m_user_name;
  info.exercise_index = m_exercise_index;
  info.word_list = m_word_list_file;
  info.exercise_names = m_exercise_names;
  info.apa = m_apa_mode;
  info.show_assistant = m_show_assistant;
  info.load_at_startup = m_run_at_startup;
  info.skin = m_skin_file;
  // The site root is stored only when it differs from kDefaultSiteRoot; otherwise info.site_root
  // keeps whatever UserInfo starts with.
  if (m_site_root != kDefaultSiteRoot) info.site_root = m_site_root;
  return info;
}

// A settings file that exists but cannot be read is never replaced; the learner
// hears of it once per file and run, after the reading that found it is over.
void TMainForm::ReportUnreadableSettings(const std::string& path) {
  // insert().second is false when the path is already in the set, so each path is reported at most
  // once for as long as this form lives.
  if (!unreadable_reported_.insert(path).second) return;
  QString text = QStringLiteral("\n\nThe settings file ") + Q(path) +
                 QStringLiteral(
                     " cannot be read. Sonorith uses default settings for now and leaves the "
                     "file as it is; please check that you may read it.");
  // The zero-delay timer puts the modal dialog on the event loop instead of opening it inside the
  // load that found the problem; with this as the context object, the call is dropped if the form
  // is gone first.
  QTimer::singleShot(0, this, [this, text] { ShowMessageDialog(this, QStringLiteral("Warning"), text); });
}

void TMainForm::LoadUserInfo() {
  // info is seeded with the members' current values before the file is read into it.
  UserInfo info = CurrentUserInfo();
  // The data folder's copy when there is one, else the one the installation ships.
  const std::string path = paths_.ReadPath("dorvo.data");
  user_info_status_ = ::sonorith::LoadUserInfo(path, info);
  // The path read is remembered so SaveUserInfo can refuse to write over that same file when it
  // was unreadable.
  user_info_read_from_ = path;
  if (user_info_status_ == ReadStatus::kUnreadable) ReportUnreadableSettings(path);
  // When the file is missing or unreadable, every member keeps its current value.
  if (user_info_status_ != ReadStatus::kRead) return;
  m_user_name = info.login;
  m_exercise_index = info.exercise_index;
  m_word_list_file = info.word_list;
  m_exercise_names = info.exercise_names;
  m_apa_mode = info.apa;
  m_show_assistant = info.show_assistant;
  m_run_at_startup = info.load_at_startup;
  LoadSkin(info.skin.empty() ? std::string("default.skn") : info.skin);
  m_site_root = SiteRootSetting(info.site_root);
}

// Only a login of this run has anything new to say; an unreadable file is left alone.
void TMainForm::SaveUserInfo() {
  const std::string path = paths_.WritePath("dorvo.data");
  // The write is also skipped when nobody logged in during this run; an unreadable file is
  // protected only when the write path is the very file that was read, so a copy in another
  // location is still written.
  if (!logged_in_ || (user_info_status_ == ReadStatus::kUnreadable && path == user_info_read_from_)) return;
  save_failures_.Saved(this, "program settings", path, ::sonorith::SaveUserInfo(path, CurrentUserInfo()));
}

// Nothing is read until a user name is known and a login happened in this run.
void TMainForm::LoadSettings() {
  if (m_user_name.empty() || !logged_in_) return;  // nobody has logged in yet
  // While this flag is set, SaveSettings and the slots that save return early; the setValue and
  // setChecked calls below fire those slots, and without the flag each would write a half-loaded
  // state back to the file.
  loading_settings_ = true;
  const std::string path = UserSettingsPath(paths_.DataFolder(), m_user_name);
  UserSettings st;
  ReadStatus status = ReadUserSettings(path, st);
  // settings_file_ is set and the flag cleared before SaveSettings, because SaveSettings returns
  // at once when either check fails; the new learner's defaults are written straight away.
  if (status == ReadStatus::kMissing) {  // a new learner: defaults, written at once
    settings_file_ = path;
    if (m_skin_file.empty()) LoadSkin("default.skn");
    OnDefaultSettingClick();
    loading_settings_ = false;
    SaveSettings();
    return;
  }
  if (status == ReadStatus::kUnreadable) {
    // Defaults once, applied below like a file without keys; nothing is saved over it.
    bool first = unreadable_reported_.count(path) == 0 && settings_file_ != path;
    // An empty settings_file_ makes SaveSettings return early, so the unreadable file is never
    // overwritten.
    settings_file_.clear();
    ReportUnreadableSettings(path);
    if (first) OnDefaultSettingClick();
  } else {
    settings_file_ = path;
    // For a readable file, the whole set of read keys is kept; SaveSettings starts from it.
    stash_ = st;  // keys this window shows nowhere are written back as read
  }
  if (st.sound_1_dir) {
    m_ed_sec_sound_dir_1->setText(Q(*st.sound_1_dir));
    // The enabled flag is applied only when the folder is not empty, so the file never checks a
    // sound box for an empty directory field.
    if (!st.sound_1_dir->empty() && st.sound_1_enabled) m_cb_sound_1->setChecked(*st.sound_1_enabled);
  }
  if (st.sound_2_dir) {
    m_ed_sec_sound_dir_2->setText(Q(*st.sound_2_dir));
    if (!st.sound_2_dir->empty() && st.sound_2_enabled) m_cb_sound_2->setChecked(*st.sound_2_enabled);
  }
  if (st.selected_sounds) m_cb_selected_words_only->setChecked(*st.selected_sounds);
  // The file's skin is used only when no skin is loaded yet; a skin already set from the UserInfo
  // file wins.
  if (st.skin && m_skin_file.empty()) LoadSkin(st.skin->empty() ? std::string("default.skn") : *st.skin);
  if (m_skin_file.empty()) LoadSkin("default.skn");
  if (st.legend_x) m_legend_left = *st.legend_x;
  if (st.legend_y) m_legend_top = *st.legend_y;
  auto buttons = ColourButtons();
  for (size_t k = 0; k < buttons.size(); ++k)
    if (st.colours[k]) buttons[k]->SetWinColor(*st.colours[k]);
  // Colours are pushed to the panels, titles and lists once, after every button is set.
  ApplyColours();
  if (st.display_tips) m_cb_display_tips->setChecked(*st.display_tips);
  if (st.lesson) {
    lesson_read_ = *st.lesson;
    // The stored lesson reaches the spinner only when the spinner is still at 0. lesson_read_ is
    // kept so SaveSettings never lowers it: with 7 read and the spinner at 3, 7 is saved.
    if (m_ud_lesson_num->value() == 0) m_ud_lesson_num->setValue(lesson_read_);
  }
  if (st.last_used) last_used_ = *st.last_used;
  if (st.display_hidden_words) m_cb_display_hidden_words->setChecked(*st.display_hidden_words);
  if (st.font_size) {
    m_ud_font_size->setValue(*st.font_size);
    OnFontSizeClick();
  }
  if (st.num_sound_repeated && *st.num_sound_repeated != 1)
    m_ud_vowel_repetition->setValue(*st.num_sound_repeated);
  if (st.num_word_repeated && *st.num_word_repeated != 1) m_ud_repetition->setValue(*st.num_word_repeated);
  if (st.interval && *st.interval != 1) m_ud_interval->setValue(*st.interval);
  if (st.tip_number) m_tip_number = *st.tip_number;
  // Play settings are applied after the repetition and interval spinners have their loaded values.
  ApplyPlaySettings();
  // This runs while the loading flag is still set, so it updates the views without saving.
  if (st.display_tips) OnDisplayTipCheck();
  // The scan runs on the scanner's thread; its result arrives later in SoundDirectoriesBuilt, not
  // before this method returns.
  ApplySoundDirectories(CurrentSoundRequests());
  // Cleared only here; the kMissing branch clears it on its own before returning.
  loading_settings_ = false;
}

void TMainForm::SaveSettings() {
  // Only the file this run read (or created for a new learner) is written.
  if (m_user_name.empty() || settings_file_.empty() ||
      settings_file_ != UserSettingsPath(paths_.DataFolder(), m_user_name))
    return;
  // This also stops saves made by slots that fire while LoadSettings sets widgets.
  if (loading_settings_) return;
  // Starting from stash_ keeps keys read from the file that none of the lines below set.
  UserSettings st = stash_;
  st.sound_1_dir = S(m_ed_sec_sound_dir_1->text().trimmed());
  st.sound_1_enabled = m_cb_sound_1->isChecked();
  st.sound_2_dir = S(m_ed_sec_sound_dir_2->text().trimmed());
  st.sound_2_enabled = m_cb_sound_2->isChecked();
  st.selected_sounds = m_cb_selected_words_only->isChecked();
  st.font_size = m_ud_font_size->value();
  st.skin = m_skin_file.empty() ? std::string("default.skn") : m_skin_file;
  // Without a legend window, the position read from the file (held in stash_) is written back
  // unchanged.
  if (m_legend_form) {
    st.legend_x = m_legend_form->x();
    st.legend_y = m_legend_form->y();
  }
  auto buttons = ColourButtons();
  for (size_t k = 0; k < buttons.size(); ++k) st.colours[k] = buttons[k]->WinColor();
  st.display_tips = m_cb_display_tips->isChecked();
  // Worked example: 7 read and the spinner at 3 saves 7; the spinner at 9 saves 9.
  st.lesson = std::max(lesson_read_, m_ud_lesson_num->value());
  QDate today = QDate::currentDate();
  // Today's date is stamped only while the form is closing; any other save writes back the date
  // that was read.
  st.last_used = m_closing ? FormatLastUsedDate(today.year(), today.month(), today.day()) : last_used_;
  st.display_hidden_words = m_cb_display_hidden_words->isChecked();
  st.num_sound_repeated = m_ud_vowel_repetition->value();
  st.num_word_repeated = m_ud_repetition->value();
  st.interval = m_ud_interval->value();
  st.apa = m_apa_mode;
  st.show_assistant = m_show_assistant;
  st.tip_number = m_tip_number;
  save_failures_.Saved(this, "settings", settings_file_, WriteUserSettings(settings_file_, st));
}

// The word lists' last format per index file comes from, and goes back to, the
// pattern settings file of the chosen word list.
void TMainForm::LoadPatternSettings() {
  // Cleared first so every early return leaves SavePatternSettings with nothing to write.
  pattern_settings_file_.clear();
  if (m_user_name.empty() || !logged_in_) return;
  const std::string user_folder = UserDirectory();
  const std::string path = PatternSettingsPath(user_folder, m_word_list_file);
  if (path.empty()) return;  // a word-list name that is a path keeps no settings
  PatternSettings settings;
  ReadStatus status = ReadPatternSettings(path, settings);
  // The file name stays empty, so an unreadable pattern settings file is never written over.
  if (status == ReadStatus::kUnreadable) {
    ReportUnreadableSettings(path);
    return;
  }
  // The file is kept for a missing file as well as a read one, so a missing file is created on the
  // next save; formats are set only from a read file.
  pattern_settings_file_ = path;
  if (status == ReadStatus::kRead)
    list_observer_->SetFormats(FormatsOfPatternSettings(settings, user_folder));
}

void TMainForm::SavePatternSettings() {
  // Nothing is written when no file was kept by LoadPatternSettings or the user folder no longer
  // exists.
  if (pattern_settings_file_.empty() || !DirectoryExists(UserDirectory())) return;
  save_failures_.Saved(
      this, "word list settings", pattern_settings_file_,
      WritePatternSettings(pattern_settings_file_,
                           PatternSettingsOfFormats(list_observer_->GetFormats(), UserDirectory())));
}

void TMainForm::OnDefaultSettingClick() {
  auto buttons = ColourButtons();
  // The index is cast to ColourKey, so this relies on ColourKey's order matching ColourButtons().
  for (size_t k = 0; k < buttons.size(); ++k)
    buttons[k]->SetWinColor(DefaultColour(static_cast<ColourKey>(k)));
  // Every caller that changes button colours ends with ApplyColours; the buttons themselves paint
  // nothing else.
  ApplyColours();
}

void TMainForm::ApplyColours() {
  // A panel's text takes the selected or unselected letter colour according to its current
  // selection state.
  auto paint = [this](TXiPanel* panel) {
    panel->SetTextColor(panel->IsSelected() ? m_btn_selected_letters->Color()
                                            : m_btn_unselected_letters->Color());
  };
  for (TXiPanel* p : m_letter_panels) paint(p);
  for (TXiPanel* p : m_vowel_panels) paint(p);
  for (TXiPanel* p : m_consonant_panels) paint(p);
  for (QLabel* title : {m_pl_vowel_1, m_pl_vowel_2, m_pl_consonant_1, m_pl_consonant_2}) {
    QPalette p = title->palette();
    p.setColor(QPalette::WindowText, m_btn_titles->Color());
    title->setPalette(p);
  }
  ApplyTipTitleStyle();
  ApplyTipColours();
  ApplyListColours();
  CopyColoursToLegend();
}

}  // namespace sonorith

// ---- the Settings page ----------------------------------------------------------

namespace sonorith {

// Each call adds a new set of connections, so calling this more than once would run every handler
// that many times per click.
void TMainForm::ConnectSettingsPage() {
  for (TColorButton* button : ColourButtons())
    connect(button, &QPushButton::clicked, this, [this, button] { OnShowColorDialog(button); });
  // Restoring defaults saves at once.
  connect(m_btn_default_settings, &QPushButton::clicked, this, [this] {
    OnDefaultSettingClick();
    SaveSettings();
  });
  connect(m_btn_change_skin, &QPushButton::clicked, this, &TMainForm::OnSkinChangeClick);
  connect(m_lb_skin_data, &QListWidget::itemDoubleClicked, this, &TMainForm::OnSkinChangeClick);
  // valueChanged also fires during LoadSettings; the font is applied then, but the save waits
  // until loading is over.
  connect(m_ud_font_size, &QSpinBox::valueChanged, this, [this] {
    OnFontSizeClick();
    if (!loading_settings_) SaveSettings();
  });
  connect(m_cb_display_tips, &QCheckBox::clicked, this, &TMainForm::OnDisplayTipCheck);
  connect(m_cb_display_hidden_words, &QCheckBox::clicked, this, &TMainForm::OnDisplayHiddenWordsCheck);
  connect(m_cb_display_legends, &QCheckBox::clicked, this, [this] {
    OnDisplayLegendsClick();
    SaveSettings();
  });
  connect(m_sb_find_sound_1, &QToolButton::clicked, this, &TMainForm::SetSound1);
  connect(m_sb_find_sound_2, &QToolButton::clicked, this, &TMainForm::SetSound2);
  connect(m_sb_browse_sound_1, &QToolButton::clicked, this, [this] { OnBrowserClick(1); });
  connect(m_sb_browse_sound_2, &QToolButton::clicked, this, [this] { OnBrowserClick(2); });
  connect(m_ed_sec_sound_dir_1, &QLineEdit::editingFinished, this, &TMainForm::OnSoundSource1Exit);
  connect(m_ed_sec_sound_dir_2, &QLineEdit::editingFinished, this, &TMainForm::OnSoundSource2Exit);
  connect(m_cb_sound_1, &QCheckBox::clicked, this, &TMainForm::OnSoundCheckClick);
  connect(m_cb_sound_2, &QCheckBox::clicked, this, &TMainForm::OnSoundCheckClick);
  connect(m_cb_selected_words_only, &QCheckBox::clicked, this, &TMainForm::SelectedWordOnlyOnClick);
  connect(m_ud_word_max, &QSpinBox::valueChanged, this, &TMainForm::m_ed_word_maxminChange);
  connect(m_ud_word_min, &QSpinBox::valueChanged, this, &TMainForm::m_ed_word_maxminChange);
  for (QSpinBox* counter : {m_ud_repetition, m_ud_vowel_repetition, m_ud_interval})
    connect(counter, &QSpinBox::valueChanged, this, [this] {
      if (!loading_settings_) SaveSettings();
    });
}

void TMainForm::OnShowColorDialog(TColorButton* button) {
  QColor chosen = PickColor(this, button->Color());
  // An invalid colour leaves the button and the file unchanged.
  if (!chosen.isValid()) return;
  button->SetWinColor(ToWinColor(chosen));
  ApplyColours();
  SaveSettings();
}

void TMainForm::OnSkinChangeClick() {
  QListWidgetItem* item = m_lb_skin_data->currentItem();
  if (!item) return;
  LoadSkin(S(item->text()));
  ShowMessageDialog(
      this, QStringLiteral("Recommendation"),
      QStringLiteral("\n\nYou may want to change the color settings to suit this new skin setting."));
  // LoadSettings re-reads the file, but m_skin_file is now set, so the file's old skin key does
  // not override the new one; SaveSettings then writes the new skin.
  LoadSettings();
  SaveSettings();
}

void TMainForm::OnFontSizeClick() {
  // The new size is applied on a copy of the first vowel list's font, so every word list ends up
  // with that list's face.
  QFont font = m_lb_vwords_1->font();
  font.setPointSize(m_ud_font_size->value());
  for (TWordsListBox* list : WordLists()) list->setFont(font);
}

void TMainForm::OnDisplayTipCheck() {
  bool tips = m_cb_display_tips->isChecked();
  if (m_legend_form) m_legend_form->m_cb_display_tips->setChecked(tips);
  ShowTipTab();
  m_pl_alpha_tip->setVisible(tips);
  m_pl_alpha_words->setVisible(!tips);
  // With tips off, the Alphabet page shows its word list, which is refilled for the letter already
  // selected.
  if (!tips && selected_letter_)
    FillListInBackground(m_lb_alphabet, S(selected_letter_->Caption()), "", false, true);
  if (!loading_settings_) SaveSettings();
}

void TMainForm::OnDisplayHiddenWordsCheck() {
  if (m_legend_form)
    m_legend_form->m_cb_display_hidden_words->setChecked(m_cb_display_hidden_words->isChecked());
  RefreshWordLists();
  if (!loading_settings_) SaveSettings();
}

void TMainForm::SetSound1() { FindSoundDisc(1); }
void TMainForm::SetSound2() { FindSoundDisc(2); }

// "Find the directory automatically": the first mounted disc with the field's marker file.
void TMainForm::FindSoundDisc(int field) {
  SoundDiscs discs = FindSoundDiscs(DefaultMountPoints());
  // Field 1 takes the basic disc's folder, and field 2 the advanced one's.
  const std::string& found = field == 1 ? discs.basic : discs.advanced;
  if (found.empty()) {
    ShowMessageDialog(this, QStringLiteral("Error"),
                      QStringLiteral("\n\nYou need to insert the CD into the CD-Rom."));
    return;
  }
  (field == 1 ? m_ed_sec_sound_dir_1 : m_ed_sec_sound_dir_2)->setText(Q(found));
  (field == 1 ? m_cb_sound_1 : m_cb_sound_2)->setChecked(true);
  // This runs the same check, apply and save as leaving the field by hand.
  field == 1 ? OnSoundSource1Exit() : OnSoundSource2Exit();
}

void TMainForm::OnBrowserClick(int field) {
  QLineEdit* edit = field == 1 ? m_ed_sec_sound_dir_1 : m_ed_sec_sound_dir_2;
  QString folder = PickDirectory(this, edit->text());
  // An empty folder leaves the field and its box as they were.
  if (folder.isEmpty()) return;
  edit->setText(folder);
  (field == 1 ? m_cb_sound_1 : m_cb_sound_2)->setChecked(true);
  field == 1 ? OnSoundSource1Exit() : OnSoundSource2Exit();
}

namespace {
// A sound directory field that names no folder is refused with its message.
bool CheckSoundField(QWidget* owner, QLineEdit* edit, int number) {
  QString text = edit->text().trimmed();
  // An empty field is accepted, meaning no folder for that sound.
  if (text.isEmpty() || DirectoryExists(S(text))) return true;
  ShowMessageDialog(
      owner, QStringLiteral("Warning"),
      QStringLiteral("\n\nThe path for sound %1 does not exist. Please enter a correct sound path.")
          .arg(number));
  // The bad path is cleared and focus returned, so the field is left empty, which the check
  // accepts.
  edit->clear();
  edit->setFocus();
  return false;
}
}  // namespace

void TMainForm::OnSoundSource1Exit() {
  // During a load, field changes are ignored here; LoadSettings applies the directories itself at
  // its end.
  if (loading_settings_ || !CheckSoundField(this, m_ed_sec_sound_dir_1, 1)) return;
  OnSoundCheckClick();
}

void TMainForm::OnSoundSource2Exit() {
  if (loading_settings_ || !CheckSoundField(this, m_ed_sec_sound_dir_2, 2)) return;
  OnSoundCheckClick();
}

void TMainForm::OnSoundCheckClick() {
  if (loading_settings_) return;
  LearnWordsAboveOnlyFollowsSoundBoxes();
  ApplySoundDirectories(CurrentSoundRequests());
  SaveSettings();
}

// The sound directory choices of the Settings page as the directory builder takes them.
std::vector<std::string> TMainForm::CurrentSoundRequests() const {
  // Both fields are trimmed, matching what SaveSettings stores; the user's own Sounds folder is
  // passed as well.
  return SoundDirectoryRequests(S(m_ed_sec_sound_dir_1->text().trimmed()), m_cb_sound_1->isChecked(),
                                S(m_ed_sec_sound_dir_2->text().trimmed()), m_cb_sound_2->isChecked(),
                                m_cb_selected_words_only->isChecked(), JoinPath(UserDirectory(), "Sounds"));
}

// A disk given here is used only if it arrives before the first ApplySoundDirectories, which moves
// it into the scanner it creates.
void TMainForm::SetSoundDisk(std::unique_ptr<SoundDirectoryScanner::Disk> disk) {
  sound_disk_ = std::move(disk);
}

void TMainForm::ApplySoundDirectories(const std::vector<std::string>& requests) {
  // The scanner is created on first use and then reused for every request.
  if (!sound_scanner_) {
    // The result comes back on the scanner's thread: queue it to this one.
    sound_scanner_ = std::make_unique<SoundDirectoryScanner>(
        [this](SoundDirectoryList list) {
          // The callback runs on the scanner's thread, so it only queues SoundDirectoriesBuilt
          // onto this form's thread, where the widgets may be touched.
          QMetaObject::invokeMethod(
              this, [this, list = std::move(list)] { SoundDirectoriesBuilt(list); }, Qt::QueuedConnection);
        },
        std::move(sound_disk_));
  }
  SoundDirectoryScanner::ScanRequest request;
  request.requests = requests;
  request.exe_dir = m_exe_directory;
  request.data_dir = paths_.DataFolder();
  // Only the first request of the form's lifetime is marked as the first detection.
  request.first_detection = !sound_detection_done_;
  sound_detection_done_ = true;
  sound_scanner_->Request(std::move(request));
}

void TMainForm::SoundDirectoriesBuilt(const SoundDirectoryList& list) {
  // A result still queued when the form is being torn down is dropped.
  if (destroyed_) return;
  bool field_changed = false;
  // A found disc fills a field only when the field is empty, so a folder the learner typed is
  // never replaced.
  if (!list.found.basic.empty() && m_ed_sec_sound_dir_1->text().isEmpty()) {
    m_ed_sec_sound_dir_1->setText(Q(list.found.basic));
    m_cb_sound_1->setChecked(true);
    field_changed = true;
  }
  if (!list.found.advanced.empty() && m_ed_sec_sound_dir_2->text().isEmpty()) {
    m_ed_sec_sound_dir_2->setText(Q(list.found.advanced));
    m_cb_sound_2->setChecked(true);
    field_changed = true;
  }
  // File checks run only for the "All" word list, and never on the two similar-words boxes.
  bool check = m_word_list_file == "All";
  for (TWordsListBox* box : AllWordLists()) {
    box->SetSoundsDirectories(list.directories);
    box->SetWordsList(list.known_sounds);
    bool similar = box == m_lb_similar_vwords || box == m_lb_similar_cwords;
    box->CheckFileExist(check && !similar);
  }
  // The start-up's lesson lists are not listed again when the first folders arrive, but
  // a search made before them found nothing and runs again.
  if (sounds_handed_)
    RefreshWordLists();  // the lesson lists and the Find page's search
  else if (searched_before_sounds_)
    OnSearchWordsClick();
  // Set after the branch above, so it reflects whether folders had already been handed over before
  // this result.
  sounds_handed_ = true;
  if (field_changed) {
    // A directory found on a disc is saved at once, even in the middle of a load.
    bool was_loading = loading_settings_;
    loading_settings_ = false;
    SaveSettings();
    loading_settings_ = was_loading;
  }
}

void TMainForm::WaitForSoundDirectories() {
  if (!sound_scanner_) return;
  // By the time Wait returns, the result has been posted to this thread; sending the queued
  // meta-calls runs SoundDirectoriesBuilt now instead of at the next event loop pass.
  sound_scanner_->Wait();  // its result has been queued to this thread by now
  QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
  WaitForLearnerRecords();
}

void TMainForm::m_ed_word_maxminChange() {
  // Example: with max 5 and min 7, min becomes 5; that setValue fires this slot again through
  // min's valueChanged before this call carries on.
  if (m_ud_word_max->value() < m_ud_word_min->value()) m_ud_word_min->setValue(m_ud_word_max->value());
  int max = m_ud_word_max->value(), min = m_ud_word_min->value();
  for (TWordsListBox* box : WordLists(kWordLength)) {
    box->SetWordMaxMinLength(max, min);
    // Only boxes with the reload role that have already listed an index file are listed again,
    // with their current format and grouping.
    if (HasRole(box, kReloadOnWordLength) && !box->GetLastIdxFile().empty())
      box->ListWords(box->GetLastIdxFile(), box->GetCurrentFormat(), false, box->GetGrouped());
  }
  if (selected_letter_) FillListInBackground(m_lb_alphabet, S(selected_letter_->Caption()), "", false, true);
}

}  // namespace sonorith
