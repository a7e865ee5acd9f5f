/*
 * Holds a fixed list of tips and shows one at a time in a dialog whose Next Tip button steps
 * through them and wraps around. TipCount and TipText are static, so a tip's text can be read
 * without a dialog. The dialog keeps only the current index, which SetTipNumber brings into range
 * before showing the text.
 */
#include "app/tips_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace sonorith {
namespace {

// Plain UTF-8 strings in display order. A literal ampersand is written as "&&", and TipText turns
// it back into a single "&".
const char* const kTips[] = {
    "Click a letter on the Alphabet page to hear its name and read how it is pronounced in words.",
    "On the Vowels && Diphthongs page you can compare two sounds side by side: click one vowel, then "
    "another, and the two word lists appear next to each other.",
    "The red letters in a word list are the letters that spell the sound you are studying. Grey letters "
    "are silent; purple letters break the usual rule.",
    "Right-click a word list to choose words by spelling pattern, to hide words you already know, or to "
    "play all the words one after another.",
    "Press F5 in a word list to hear every word in turn, F6 to repeat the selected word, and Esc to stop.",
    "Press F2 to record your own voice, F3 to stop and F4 to play it back. Compare it with the model "
    "recording on the Sound Diagrams tab.",
    "Press Ctrl+Right to put the current word into your learning list. The list on the Find page shows "
    "which words are due for review today.",
    "Review is most effective on the days after you learn a word: Sonorith lists words again after 1, 2, "
    "5, 15, 30 and 60 days.",
    "Use \"pick a word\" on the Vowels or Consonants page for a listening quiz: listen, then click the "
    "word you heard.",
    "Hidden words are words you have put aside. Tick Display Hidden Words on the Settings page to see "
    "them again.",
    "Press F1 at any time to show the help window with the colour key of the word lists.",
    "Practise a little every day: ten minutes of listening and repeating is worth more than an hour once "
    "a week.",
};

}  // namespace

// The count comes from the array's size, so adding or removing a tip needs no other change; with
// the tips here it is 12.
int TTipsDlg::TipCount() { return static_cast<int>(sizeof kTips / sizeof kTips[0]); }

QString TTipsDlg::TipText(int index) {
  int n = TipCount();
  // Any integer is accepted because the double modulo also maps negatives into range. With 12
  // tips, index -1 gives ((-1 % 12) + 12) % 12 = 11, and index 13 gives 1.
  return QString::fromUtf8(kTips[((index % n) + n) % n]).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

TTipsDlg::TTipsDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TTipsDlg"));
  setWindowTitle(QStringLiteral("Tip of the Day"));
  auto* layout = new QVBoxLayout(this);
  auto* heading = new QLabel(QStringLiteral("Did you know..."), this);
  QFont f = heading->font();
  f.setBold(true);
  f.setPointSizeF(f.pointSizeF() * 1.3);
  heading->setFont(f);
  layout->addWidget(heading);
  m_lb_tip = new QLabel(this);
  m_lb_tip->setObjectName(QStringLiteral("m_lb_tip"));
  m_lb_tip->setWordWrap(true);
  m_lb_tip->setMinimumSize(380, 90);
  m_lb_tip->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(m_lb_tip);

  auto* row = new QHBoxLayout;
  m_cb_show_on_startup = new QCheckBox(QStringLiteral("Show tips on startup."), this);
  m_cb_show_on_startup->setObjectName(QStringLiteral("m_cb_show_on_startup"));
  row->addWidget(m_cb_show_on_startup);
  row->addStretch();
  auto* next = new QPushButton(QStringLiteral("&Next Tip"), this);
  next->setObjectName(QStringLiteral("m_btn_next_tip"));
  // Next passes index_ + 1 unwrapped; SetTipNumber does the wrap, so the first tip follows the
  // last.
  connect(next, &QPushButton::clicked, this, [this] { SetTipNumber(index_ + 1); });
  row->addWidget(next);
  auto* close = new QPushButton(QStringLiteral("&Close"), this);
  close->setObjectName(QStringLiteral("m_btn_close"));
  close->setDefault(true);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  row->addWidget(close);
  layout->addLayout(row);
  // Must come after m_lb_tip is created, because SetTipNumber writes into it.
  SetTipNumber(0);
}

void TTipsDlg::SetTipNumber(int index) {
  int n = TipCount();
  // Same wrap as TipText, so that index_ and the tip shown never disagree.
  index_ = ((index % n) + n) % n;
  m_lb_tip->setText(TipText(index_));
}

}  // namespace sonorith
