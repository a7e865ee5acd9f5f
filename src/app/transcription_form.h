#pragma once
// The transcription editor: edits the current word's transcription in the IPA
// and in the APA notation. Its sound keys write the symbol of a vowel or
// consonant at the cursor and play that sound; the mark keys write stress and
// syllable marks. What OK confirms goes into the main window's maps.
#include <QDialog>

#include <string>
#include <vector>

#include "content/phonetic_symbols.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace sonorith {

class TFormTranscription : public QDialog {
  Q_OBJECT
 public:
  // ipa, apa: the word's transcriptions so far (UTF-8); shown: the notation edited first.
  TFormTranscription(const std::string& exe_dir, const std::string& word, const std::string& ipa,
                     const std::string& apa, Notation shown, QWidget* parent = nullptr);

  // The text of a notation as edited (UTF-8).
  std::string Transcription(Notation notation) const;
  Notation EditedNotation() const { return notation_; }

  QLabel* m_lb_word;
  QRadioButton* m_rb_IPA;
  QRadioButton* m_rb_APA;
  QLineEdit* m_ed_transcription;
  std::vector<QToolButton*> m_sound_keys;  // vowels, then consonants; objectName "m_sb_" + sound
  std::vector<QToolButton*> m_mark_keys;
  QPushButton* m_btn_ok;
  QPushButton* m_btn_cancel;

 private:
  void SwitchNotation(Notation notation);
  void SoundKeyClick(size_t index);
  void Insert(const QString& text);

  std::string exe_dir_;
  Notation notation_;
  QString texts_[2];  // IPA, APA
};

}  // namespace sonorith
