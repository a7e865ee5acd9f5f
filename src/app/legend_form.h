#pragma once
// The floating help window: the colour key of the word lists, the recorder
// buttons, mirrors of three main-window options, the online resource list and a
// one-line usage hint.
#include <QDialog>

#include <map>
#include <string>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace sonorith {

class TClickableLabel;
class TColorButton;

class TLegendForm : public QDialog {
  Q_OBJECT
 public:
  TLegendForm(const std::string& exe_dir, QWidget* main_window);

  // The usage hint line.
  void SetTip(const QString& text);
  QString Tip() const;
  // The resource templates read from Dorvoweb.inf ("None" first).
  const std::map<std::string, std::string>& ResourceTemplates() const { return templates_; }
  // Key handling of the help window (F1, recorder keys, list keys); true when handled.
  bool FormKeyDown(int key, Qt::KeyboardModifiers modifiers);
  // The recorder's buttons and microphone images (the main window's toolbar follows).
  void ShowRecorderButtons(bool record, bool stop, bool play, bool microphone_on);

  TColorButton* m_btn_letters;
  TColorButton* m_btn_silent_letters;
  TColorButton* m_btn_pattern_letters;
  TColorButton* m_btn_except_letters;
  TColorButton* m_btn_hint_letters;
  TColorButton* m_btn_schwa_letters;
  TClickableLabel* m_lb_schwa_letters;
  TClickableLabel* m_lb_ago;
  QLabel* m_lb_warning;
  QPushButton* m_btn_record;
  QPushButton* m_btn_stop;
  QPushButton* m_btn_play;
  QLabel* m_img_enable_microphone;
  QLabel* m_img_disable_microphone;
  QCheckBox* m_cb_save_voice;
  QCheckBox* m_cb_save_as_the_word;
  QCheckBox* m_cb_APA;
  QCheckBox* m_cb_display_hidden_words;
  QCheckBox* m_cb_display_tips;
  QComboBox* m_cb_pic_type;
  QLabel* m_label_tip;

 public Q_SLOTS:
  // The schwa sound and the word "ago", played on the system-sound channel.
  void PlaySchwaSound();
  void PlayAgoSound();

 Q_SIGNALS:
  // Mirrors: the main window sets its own boxes of the same names.
  void apaClicked(bool checked);
  void displayHiddenWordsClicked(bool checked);
  void displayTipsClicked(bool checked);
  // The learner closed the window, or pressed F1 in it.
  void closedByUser();
  // The learner chose an online resource in m_cb_pic_type.
  void resourceChanged(int index);
  // A key the help window passes on (list keys 1 to 4).
  void keyForwarded(int key);
  // The recorder's buttons or keys F2, F3 and F4, each only while its button is enabled.
  void recordClicked();
  void stopClicked();
  void playClicked();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ReadResourceList();

  std::string exe_dir_;
  std::map<std::string, std::string> templates_;
};

}  // namespace sonorith
