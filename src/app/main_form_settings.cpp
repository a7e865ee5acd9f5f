// The settings files: UserInfo, the per-user settings and the pattern settings.
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QFile>
#include <QSpinBox>

#include "app/color_button.h"
#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/message_dialog.h"
#include "app/user_info.h"
#include "app/user_settings.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

std::string UserSettingsPath(const std::string& exe_dir, const std::string& user) {
  return JoinPath(JoinPath(exe_dir, user), "dorvo.data");
}

}  // namespace

std::array<TColorButton*, 15> TMainForm::ColourButtons() const {
  return {m_btn_selected_letters, m_btn_unselected_letters, m_btn_titles,          m_btn_comments,
          m_btn_key_words,        m_btn_sample_words,       m_btn_hover_color,     m_btn_letters,
          m_btn_schwa_letters,    m_btn_silent_letters,     m_btn_pattern_letters, m_btn_except_letters,
          m_btn_hint_letters,     m_btn_highlight_color,    m_btn_hidden_color};
}

void TMainForm::LoadSkin(const std::string& skin_file) {
  std::string path = skin_file.find('/') == std::string::npos
                         ? FindFileNoCase(JoinPath(m_exe_directory, "Skins"), skin_file)
                         : skin_file;
  QFile file(Q(path));
  QString sheet;
  if (!path.empty() && file.open(QIODevice::ReadOnly)) sheet = QString::fromUtf8(file.readAll());
  if (sheet.isEmpty() && skin_file != "default.skn") {
    LoadSkin("default.skn");  // a missing or empty skin falls back to the default one
    return;
  }
  qApp->setStyleSheet(sheet);
  m_skin_file = skin_file;
}

void TMainForm::LoadUserInfo() {
  UserInfo info;
  info.login = m_user_name;
  info.exercise_index = m_exercise_index;
  info.word_list = m_word_list_file;
  info.exercise_names = m_exercise_names;
  info.apa = m_apa_mode;
  info.show_assistant = m_show_assistant;
  info.load_at_startup = m_run_at_startup;
  if (!::sonorith::LoadUserInfo(JoinPath(m_exe_directory, "dorvo.data"), info)) return;
  m_user_name = info.login;
  m_exercise_index = info.exercise_index;
  m_word_list_file = info.word_list;
  m_exercise_names = info.exercise_names;
  m_apa_mode = info.apa;
  m_show_assistant = info.show_assistant;
  m_run_at_startup = info.load_at_startup;
  LoadSkin(info.skin.empty() ? std::string("default.skn") : info.skin);
}

void TMainForm::SaveUserInfo() {
  UserInfo info;
  info.login = m_user_name;
  info.exercise_index = m_exercise_index;
  info.word_list = m_word_list_file;
  info.exercise_names = m_exercise_names;
  info.apa = m_apa_mode;
  info.show_assistant = m_show_assistant;
  info.load_at_startup = m_run_at_startup;
  info.skin = m_skin_file;
  ::sonorith::SaveUserInfo(JoinPath(m_exe_directory, "dorvo.data"), info);
}

void TMainForm::LoadSettings() {
  if (m_user_name.empty()) return;  // nobody has logged in yet
  loading_settings_ = true;
  UserSettings st;
  if (!ReadUserSettings(UserSettingsPath(m_exe_directory, m_user_name), st)) {
    if (m_skin_file.empty()) LoadSkin("default.skn");
    OnDefaultSettingClick();
    loading_settings_ = false;
    SaveSettings();
    return;
  }
  stash_ = st;  // keys this window shows nowhere yet are written back as read
  if (st.skin && m_skin_file.empty()) LoadSkin(st.skin->empty() ? std::string("default.skn") : *st.skin);
  if (m_skin_file.empty()) LoadSkin("default.skn");
  if (st.legend_x) m_legend_left = *st.legend_x;
  if (st.legend_y) m_legend_top = *st.legend_y;
  auto buttons = ColourButtons();
  for (size_t k = 0; k < buttons.size(); ++k)
    if (st.colours[k]) buttons[k]->SetWinColor(*st.colours[k]);
  ApplyColours();
  if (st.display_tips) m_cb_display_tips->setChecked(*st.display_tips);
  if (st.lesson) lesson_read_ = *st.lesson;
  if (st.last_used) last_used_ = *st.last_used;
  if (st.display_hidden_words) m_cb_display_hidden_words->setChecked(*st.display_hidden_words);
  if (st.num_sound_repeated && *st.num_sound_repeated != 1)
    m_ud_vowel_repetition->setValue(*st.num_sound_repeated);
  if (st.num_word_repeated && *st.num_word_repeated != 1) m_ud_repetition->setValue(*st.num_word_repeated);
  if (st.interval && *st.interval != 1) m_ud_interval->setValue(*st.interval);
  if (st.tip_number) m_tip_number = *st.tip_number;
  loading_settings_ = false;
}

void TMainForm::SaveSettings() {
  if (m_user_name.empty() || !DirectoryExists(JoinPath(m_exe_directory, m_user_name))) return;
  UserSettings st = stash_;
  st.skin = m_skin_file.empty() ? std::string("default.skn") : m_skin_file;
  if (m_legend_form) {
    st.legend_x = m_legend_form->x();
    st.legend_y = m_legend_form->y();
  }
  auto buttons = ColourButtons();
  for (size_t k = 0; k < buttons.size(); ++k) st.colours[k] = buttons[k]->WinColor();
  st.display_tips = m_cb_display_tips->isChecked();
  st.lesson = lesson_read_;
  QDate today = QDate::currentDate();
  st.last_used = m_closing ? FormatLastUsedDate(today.year(), today.month(), today.day()) : last_used_;
  st.display_hidden_words = m_cb_display_hidden_words->isChecked();
  st.num_sound_repeated = m_ud_vowel_repetition->value();
  st.num_word_repeated = m_ud_repetition->value();
  st.interval = m_ud_interval->value();
  st.apa = m_apa_mode;
  st.show_assistant = m_show_assistant;
  st.tip_number = m_tip_number;
  WriteUserSettings(UserSettingsPath(m_exe_directory, m_user_name), st);
}

void TMainForm::LoadPatternSettings() {
  if (m_user_name.empty()) return;
  ReadPatternSettings(JoinPath(JoinPath(m_exe_directory, m_user_name), m_word_list_file + "dorvo.data"),
                      pattern_settings_);
}

void TMainForm::SavePatternSettings() {
  if (m_user_name.empty() || !DirectoryExists(JoinPath(m_exe_directory, m_user_name))) return;
  WritePatternSettings(JoinPath(JoinPath(m_exe_directory, m_user_name), m_word_list_file + "dorvo.data"),
                       pattern_settings_);
}

void TMainForm::OnDefaultSettingClick() {
  auto buttons = ColourButtons();
  for (size_t k = 0; k < buttons.size(); ++k)
    buttons[k]->SetWinColor(DefaultColour(static_cast<ColourKey>(k)));
  ApplyColours();
}

void TMainForm::ApplyColours() { CopyColoursToLegend(); }

}  // namespace sonorith
