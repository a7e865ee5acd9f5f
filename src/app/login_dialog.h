#pragma once
// The login dialog: who learns, with which exercise, word list and notation.
#include <QDialog>

#include <string>
#include <vector>

#include "app/login.h"
#include "utils/read_status.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace sonorith {

class TClickableLabel;

class TFormLogin : public QDialog {
  Q_OBJECT
 public:
  TFormLogin(const InstallationPaths& paths, const std::string& program_path, QWidget* parent = nullptr);

  // Filled by the main window before showing; the start-up box stays quiet meanwhile.
  void Fill(const std::string& user_name, bool user_enabled, const std::vector<std::string>& exercises,
            int exercise_index, const std::string& word_list_file, bool apa, bool start_up,
            bool show_assistant);
  // What OK confirmed.
  LoginChoice Result() const;
  // Replaces the dialog's store of the login name (tests use a private folder).
  void SetRegistry(const UserRegistry& registry) { registry_ = registry; }

  QComboBox* m_ed_user_name;
  QToolButton* m_sb_remove_usr;
  QComboBox* m_cb_exercise_type;
  QComboBox* m_cb_word_list_files;
  QToolButton* m_sb_browse_word_list;
  QRadioButton* m_rb_IPA;
  QRadioButton* m_rb_APA;
  QCheckBox* m_ck_start_up;
  TClickableLabel* m_lb_reminder;
  QCheckBox* m_cb_helper;
  TClickableLabel* m_lb_helper;
  QPushButton* m_btn_ok;
  QPushButton* m_btn_cancel;

 public Q_SLOTS:
  void m_cb_exercise_typeChange();
  void m_ck_start_upClick();
  void m_sb_remove_usrClick();
  void m_sb_browse_word_listClick();
  void OnClickOk();

 private:
  InstallationPaths paths_;
  std::string program_path_;
  std::vector<std::string> users_;
  ReadStatus users_status_ = ReadStatus::kMissing;
  std::vector<std::string> exercises_;
  UserRegistry registry_;
  bool filling_ = false;
};

}  // namespace sonorith
