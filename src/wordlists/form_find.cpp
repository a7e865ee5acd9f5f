/*
 * Builds the find dialog: a label, an edit pre-filled with the given text, and OK and Cancel
 * buttons wired to accept and reject. Callers run it modally and read Word() afterwards.
 */
#include "wordlists/form_find.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace sonorith {

TFormFind::TFormFind(QWidget* owner, const QString& text) : QDialog(owner) {
  setObjectName(QStringLiteral("TFormFind"));
  setWindowTitle(QStringLiteral(" Find the word"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QStringLiteral("Type the word you want to find in this list:"), this);
  layout->addWidget(label);
  m_ed_word = new QLineEdit(text, this);
  m_ed_word->setObjectName(QStringLiteral("m_ed_word"));
  m_ed_word->setMinimumWidth(240);
  // The caret goes after the pre-filled letter with no selection, so the next keystroke extends
  // the word instead of replacing it.
  m_ed_word->setCursorPosition(static_cast<int>(text.size()));
  m_ed_word->deselect();
  label->setBuddy(m_ed_word);
  layout->addWidget(m_ed_word);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);
  m_ed_word->setFocus();
}

QString TFormFind::Word() const { return m_ed_word->text().trimmed(); }

}  // namespace sonorith
