/*
 * Edits one word's transcription in two notations within one dialog. Both texts live in texts_,
 * indexed through Slot. The line edit shows only the current notation's text, and each change to
 * it is stored back into that slot, so switching notation keeps the edits of both. Sound keys are
 * created once in TranscriptionKeys order and are only relabelled on a switch, which relies on
 * both notations listing the same sounds at the same positions.
 */
#include "app/transcription_form.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/transcription_map.h"
#include "audio/lesson_sounds.h"
#include "content/sound_inventory.h"
#include "ui/message_dialog.h"
#include "utils/conversion.h"

namespace sonorith {
namespace {

// Sets the object name and returns the widget, so creating, naming and assigning fit in one
// expression.
template <typename W>
W* Named(W* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

// Index into texts_: IPA is 0, and any other notation is 1.
int Slot(Notation notation) { return notation == Notation::kIpa ? 0 : 1; }

constexpr int kKeysPerRow = 12;

}  // namespace

TFormTranscription::TFormTranscription(const std::string& exe_dir, const std::string& word,
                                       const std::string& ipa, const std::string& apa, Notation shown,
                                       QWidget* parent)
    : QDialog(parent), exe_dir_(exe_dir), notation_(shown) {
  setObjectName(QStringLiteral("TFormTranscription"));
  setWindowTitle(QStringLiteral(" Transcription"));
  // Both texts are held from the start, so switching notation before any edit still shows the
  // right text.
  texts_[0] = QString::fromUtf8(ipa.c_str());
  texts_[1] = QString::fromUtf8(apa.c_str());

  m_lb_word = Named(new QLabel(Q(word), this), QStringLiteral("m_lb_word"));
  QFont word_font = m_lb_word->font();
  word_font.setBold(true);
  word_font.setPointSizeF(word_font.pointSizeF() * 1.4);
  m_lb_word->setFont(word_font);
  m_rb_IPA = Named(new QRadioButton(QStringLiteral("International Phonetic Alphabet (IPA)"), this),
                   QStringLiteral("m_rb_IPA"));
  m_rb_APA = Named(new QRadioButton(QStringLiteral("American Phonetic Alphabet (APA)"), this),
                   QStringLiteral("m_rb_APA"));
  m_ed_transcription = Named(new QLineEdit(this), QStringLiteral("m_ed_transcription"));
  QFont symbol_font = m_ed_transcription->font();
  symbol_font.setPointSizeF(symbol_font.pointSizeF() * 1.4);
  m_ed_transcription->setFont(symbol_font);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_lb_word);
  auto* notation_row = new QHBoxLayout;
  notation_row->addWidget(m_rb_IPA);
  notation_row->addWidget(m_rb_APA);
  layout->addLayout(notation_row);
  layout->addWidget(m_ed_transcription);

  auto* vowels = new QGroupBox(QStringLiteral("Vowels"), this);
  auto* consonants = new QGroupBox(QStringLiteral("Consonants"), this);
  auto* vowel_grid = new QGridLayout(vowels);
  auto* consonant_grid = new QGridLayout(consonants);
  // Here only each key's sound name and vowel flag are used; SwitchNotation sets the symbol
  // labels.
  const auto keys = TranscriptionKeys(notation_);
  int placed[2] = {0, 0};
  for (size_t i = 0; i < keys.size(); ++i) {
    QGroupBox* box = keys[i].vowel ? vowels : consonants;
    auto* key = Named(new QToolButton(box), QStringLiteral("m_sb_") + Q(keys[i].sound));
    key->setToolTip(Q(ReplaceAll(keys[i].sound, "_", " ")));
    key->setFont(symbol_font);
    key->setMinimumWidth(36);
    // Vowels and consonants are counted separately, so each grid starts at row 0, column 0. For
    // example, the 13th vowel (n = 12) lands at row 12 / 12 = 1, column 12 % 12 = 0.
    int& n = placed[keys[i].vowel ? 0 : 1];
    (keys[i].vowel ? vowel_grid : consonant_grid)->addWidget(key, n / kKeysPerRow, n % kKeysPerRow);
    ++n;
    // The lambda keeps the key's index rather than its symbol, so a click writes the symbol of
    // whichever notation is current.
    connect(key, &QToolButton::clicked, this, [this, i] { SoundKeyClick(i); });
    m_sound_keys.push_back(key);
  }
  layout->addWidget(vowels);
  layout->addWidget(consonants);

  auto* marks_row = new QHBoxLayout;
  marks_row->addWidget(new QLabel(QStringLiteral("Stress and breaks:"), this));
  const auto marks = TranscriptionMarks();
  for (size_t i = 0; i < marks.size(); ++i) {
    auto* key = Named(new QToolButton(this), QStringLiteral("m_sb_mark_%1").arg(i + 1));
    QString mark = QString::fromUtf8(marks[i].symbol.c_str());
    key->setText(mark);
    key->setFont(symbol_font);
    key->setToolTip(Q(marks[i].name));
    // The marks do not depend on the notation, so each key's text is captured once.
    connect(key, &QToolButton::clicked, this, [this, mark] { Insert(mark); });
    marks_row->addWidget(key);
    m_mark_keys.push_back(key);
  }
  marks_row->addStretch();
  layout->addLayout(marks_row);

  m_btn_ok = Named(new QPushButton(QStringLiteral("&Ok"), this), QStringLiteral("m_btn_ok"));
  m_btn_ok->setDefault(true);
  m_btn_cancel = Named(new QPushButton(QStringLiteral("&Cancel"), this), QStringLiteral("m_btn_cancel"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(m_btn_ok);
  buttons->addWidget(m_btn_cancel);
  layout->addLayout(buttons);

  connect(m_btn_ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(m_btn_cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Only the button being turned on acts; the button being turned off also emits toggled, with
  // false.
  connect(m_rb_IPA, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SwitchNotation(Notation::kIpa);
  });
  connect(m_rb_APA, &QRadioButton::toggled, this, [this](bool on) {
    if (on) SwitchNotation(Notation::kApa);
  });
  connect(m_ed_transcription, &QLineEdit::textChanged, this,
          [this](const QString& text) { texts_[Slot(notation_)] = text; });

  (shown == Notation::kIpa ? m_rb_IPA : m_rb_APA)->setChecked(true);
  // Checking the radio button can already emit toggled and switch; this direct call sets the key
  // labels and the field for shown in any case.
  SwitchNotation(shown);
}

std::string TFormTranscription::Transcription(Notation notation) const {
  return texts_[Slot(notation)].toUtf8().toStdString();
}

// The keys show the notation's symbols; the field its text.
void TFormTranscription::SwitchNotation(Notation notation) {
  // notation_ must change before the field's text does, because the textChanged handler stores
  // into texts_[Slot(notation_)]. In the other order, the new notation's text would overwrite the
  // old notation's slot.
  notation_ = notation;
  const auto keys = TranscriptionKeys(notation);
  // Stops at the shorter of the two lists, so neither vector is indexed past its end.
  for (size_t i = 0; i < keys.size() && i < m_sound_keys.size(); ++i)
    m_sound_keys[i]->setText(QString::fromUtf8(keys[i].symbol.c_str()));
  m_ed_transcription->setText(texts_[Slot(notation)]);
  m_ed_transcription->setFocus();
}

void TFormTranscription::SoundKeyClick(size_t index) {
  const auto keys = TranscriptionKeys(notation_);
  if (index >= keys.size()) return;
  Insert(QString::fromUtf8(keys[index].symbol.c_str()));
  if (keys[index].vowel)
    PlayVowelSound(exe_dir_, keys[index].sound);
  else
    PlayConsonantSound(exe_dir_, keys[index].sound);
}

void TFormTranscription::Insert(const QString& text) {
  // QLineEdit::insert writes at the cursor and replaces any selected text.
  m_ed_transcription->insert(text);
  texts_[Slot(notation_)] = m_ed_transcription->text();
  // Focus returns to the field so that typing can go on after a key click.
  m_ed_transcription->setFocus();
}

}  // namespace sonorith
