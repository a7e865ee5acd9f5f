/*
 * Builds the drill dialog and drives it through a MinimalPairDrill. Start makes the drill, AskNext
 * takes a question and plays it, Pick scores the answer, colours the buttons and hands the results
 * to the save hook, and Next or Space moves on. asked_ and answered_ gate these steps, so clicks
 * and keys out of turn do nothing. Sound files are looked up in pairs_.sound_files by the played
 * word, and a word with no file is simply not played.
 */
#include "feedback/listening_drill_window.h"

#include <QFont>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "feedback/progress_data.h"

namespace sonorith {
namespace {

// Style of an unanswered choice; its disabled colour keeps the word readable once both buttons are
// switched off after an answer.
const QString kChoiceStyle = QStringLiteral(
    "QPushButton { font-size: 22pt; font-weight: bold; padding: 18px 28px; border-radius: 10px;"
    " border: 2px solid #6a8caf; background: #f4f8fc; color: #1d3b57; }"
    "QPushButton:hover { background: #e3eef8; }"
    "QPushButton:disabled { color: #1d3b57; }");
// Goes on the played word's button after an answer, whether or not the learner picked it.
const QString kRightStyle = QStringLiteral(
    "QPushButton { font-size: 22pt; font-weight: bold; padding: 18px 28px; border-radius: 10px;"
    " border: 2px solid #2e9e47; background: #dcf5e2; color: #1c5e2b; }");
// Goes on the learner's pick only when it was not the played word.
const QString kWrongStyle = QStringLiteral(
    "QPushButton { font-size: 22pt; font-weight: bold; padding: 18px 28px; border-radius: 10px;"
    " border: 2px solid #c8432f; background: #fbe3df; color: #7a2418; }");

QString Q(const std::string& text) { return QString::fromUtf8(text.c_str()); }

}  // namespace

ListeningDrillWindow::ListeningDrillWindow(bool vowels, Hooks hooks, QWidget* parent)
    : QDialog(parent), vowels_(vowels), hooks_(std::move(hooks)) {
  setObjectName(QStringLiteral("m_fm_listening_drill"));
  setWindowTitle(vowels ? QStringLiteral("Listening drill: vowels")
                        : QStringLiteral("Listening drill: consonants"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 20, 24, 16);
  layout->setSpacing(14);

  // Placeholder until Start runs; Start replaces it with a question or with a no-pairs message.
  m_lb_question = new QLabel(QStringLiteral("Finding word pairs\u2026"), this);
  m_lb_question->setObjectName(QStringLiteral("m_lb_question"));
  m_lb_question->setAlignment(Qt::AlignCenter);
  QFont big = m_lb_question->font();
  big.setPointSizeF(big.pointSizeF() * 1.35);
  m_lb_question->setFont(big);
  layout->addWidget(m_lb_question);
  m_lb_sound = new QLabel(this);
  m_lb_sound->setObjectName(QStringLiteral("m_lb_sound"));
  m_lb_sound->setAlignment(Qt::AlignCenter);
  m_lb_sound->setStyleSheet(QStringLiteral("color: #5a6f84;"));
  layout->addWidget(m_lb_sound);

  auto* choices = new QHBoxLayout;
  choices->setSpacing(24);
  m_btn_first = new QPushButton(this);
  m_btn_first->setObjectName(QStringLiteral("m_btn_first"));
  m_btn_second = new QPushButton(this);
  m_btn_second->setObjectName(QStringLiteral("m_btn_second"));
  for (QPushButton* button : {m_btn_first, m_btn_second}) {
    button->setStyleSheet(kChoiceStyle);
    button->setMinimumSize(200, 90);
    // The choices stay disabled until AskNext shows a question; with autoDefault off, a focused
    // choice does not become the dialog's default button.
    button->setEnabled(false);
    button->setAutoDefault(false);
    choices->addWidget(button);
  }
  m_btn_first->setToolTip(QStringLiteral("I heard this word (1)"));
  m_btn_second->setToolTip(QStringLiteral("I heard this word (2)"));
  layout->addLayout(choices);

  m_lb_verdict = new QLabel(this);
  m_lb_verdict->setObjectName(QStringLiteral("m_lb_verdict"));
  m_lb_verdict->setAlignment(Qt::AlignCenter);
  m_lb_verdict->setMinimumHeight(28);
  QFont strong = m_lb_verdict->font();
  strong.setBold(true);
  strong.setPointSizeF(strong.pointSizeF() * 1.2);
  m_lb_verdict->setFont(strong);
  layout->addWidget(m_lb_verdict);

  auto* bottom = new QHBoxLayout;
  m_lb_score = new QLabel(this);
  m_lb_score->setObjectName(QStringLiteral("m_lb_score"));
  bottom->addWidget(m_lb_score, 1);
  m_btn_again = new QPushButton(QStringLiteral("\u21BB Hear it again"), this);
  m_btn_again->setObjectName(QStringLiteral("m_btn_again"));
  m_btn_next = new QPushButton(QStringLiteral("Next \u25B6"), this);
  m_btn_next->setObjectName(QStringLiteral("m_btn_next"));
  m_btn_next->setToolTip(QStringLiteral("The next pair (Space)"));
  for (QPushButton* button : {m_btn_again, m_btn_next}) {
    button->setEnabled(false);
    button->setAutoDefault(false);
    bottom->addWidget(button);
  }
  layout->addLayout(bottom);
  // Shows a zero score before any drill exists; ShowScore copes with a null drill_.
  ShowScore();

  connect(m_btn_first, &QPushButton::clicked, this, [this] { Pick(false); });
  connect(m_btn_second, &QPushButton::clicked, this, [this] { Pick(true); });
  connect(m_btn_again, &QPushButton::clicked, this, &ListeningDrillWindow::PlayAgain);
  connect(m_btn_next, &QPushButton::clicked, this, &ListeningDrillWindow::AskNext);
}

ListeningDrillWindow::~ListeningDrillWindow() = default;

void ListeningDrillWindow::Start(DrillPairs pairs, DrillResults results, uint32_t seed) {
  pairs_ = std::move(pairs);
  // The drill works on a copy of pairs_.pairs, while pairs_ is kept for the sound_files lookup in
  // PlayAgain. The drill drops pairs whose words it does not accept, pairs of a word with itself
  // and reversed repeats, so it can be empty even when pairs were given.
  drill_ = std::make_unique<MinimalPairDrill>(pairs_.pairs, std::move(results), seed);
  if (drill_->empty()) {
    m_lb_question->setText(
        vowels_ ? QStringLiteral("There are no vowel word pairs with recordings to practise.")
                : QStringLiteral("There are no consonant word pairs with recordings to practise."));
    return;
  }
  AskNext();
}

void ListeningDrillWindow::AskNext() {
  // Does nothing before Start or when the drill has no pairs; otherwise Next fills question_ and
  // opens that question in the drill.
  if (!drill_ || !drill_->Next(question_)) return;
  asked_ = true;
  answered_ = false;
  const MinimalPair& pair = drill_->pairs()[question_.pair];
  m_lb_question->setText(QStringLiteral("Which word did you hear?"));
  m_lb_sound->setText(QStringLiteral("Lesson sound: %1").arg(Q(SoundLabel(pair.sound))));
  m_btn_first->setText(Q(pair.first));
  m_btn_second->setText(Q(pair.second));
  for (QPushButton* button : {m_btn_first, m_btn_second}) {
    button->setStyleSheet(kChoiceStyle);
    button->setEnabled(true);
  }
  m_lb_verdict->clear();
  m_btn_again->setEnabled(true);
  // Next stays disabled until an answer, and Space also waits for answered_, so a question cannot
  // be skipped.
  m_btn_next->setEnabled(false);
  PlayAgain();
}

void ListeningDrillWindow::PlayAgain() {
  // asked_ keeps drill_ from being used before the first question; without a play hook nothing
  // sounds.
  if (!asked_ || !hooks_.play) return;
  const auto found = pairs_.sound_files.find(drill_->PlayedWord(question_));
  if (found != pairs_.sound_files.end()) hooks_.play(found->second);
}

void ListeningDrillWindow::Pick(bool second) {
  // A second click or key press on the same question is ignored, so each question is counted once.
  if (!asked_ || answered_) return;
  answered_ = true;
  // Without a today hook the answer is recorded with an empty day.
  const bool right = drill_->Answer(second, hooks_.today ? hooks_.today() : std::string());
  const QString heard = Q(drill_->PlayedWord(question_));
  QPushButton* picked = second ? m_btn_second : m_btn_first;
  // The played button is always marked right, and a wrong pick adds the wrong style to the other
  // button: if the first word was played and the second picked, the first turns green and the
  // second red.
  QPushButton* played = question_.second ? m_btn_second : m_btn_first;
  played->setStyleSheet(kRightStyle);
  if (!right) picked->setStyleSheet(kWrongStyle);
  m_btn_first->setEnabled(false);
  m_btn_second->setEnabled(false);
  m_lb_verdict->setStyleSheet(right ? QStringLiteral("color: #2e9e47;") : QStringLiteral("color: #c8432f;"));
  m_lb_verdict->setText(
      right ? QStringLiteral("\u2714 Right! It was \"%1\".").arg(heard)
            : QStringLiteral("\u2718 Not quite: it was \"%1\". This pair will come back.").arg(heard));
  m_btn_next->setEnabled(true);
  m_btn_next->setFocus();
  ShowScore();
  // After every answer the full results, not just this one, go to the save hook.
  if (hooks_.save) hooks_.save(drill_->results());
}

void ListeningDrillWindow::ShowScore() {
  const int right = drill_ ? drill_->right() : 0, wrong = drill_ ? drill_->wrong() : 0;
  const int total = right + wrong;
  // The percentage is rounded: 2 right and 1 wrong gives 100 * 2 / 3 = 66.7, shown as 67%.
  m_lb_score->setText(total == 0 ? QStringLiteral("Right: 0   Wrong: 0")
                                 : QStringLiteral("Right: %1   Wrong: %2   (%3%)")
                                       .arg(right)
                                       .arg(wrong)
                                       .arg(qRound(100.0 * right / total)));
}

void ListeningDrillWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_1:
      Pick(false);
      return;
    case Qt::Key_2:
      Pick(true);
      return;
    case Qt::Key_Space:
      // Space moves on only after an answer, like the Next button.
      if (answered_) AskNext();
      return;
    case Qt::Key_R:
      PlayAgain();
      return;
    default:
      QDialog::keyPressEvent(event);
  }
}

}  // namespace sonorith
