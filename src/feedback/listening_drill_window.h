#pragma once
// The minimal-pair listening drill: the window plays one of two words that differ in
// one sound, the learner clicks the word heard (or presses 1 or 2), hears whether it
// was right, and goes on with Next (Space). A running score is shown; the pairs the
// learner confuses come back more often (MinimalPairDrill). Each answer is handed to the
// save hook, which keeps the results in the learner's folder off the window's thread.
#include <QDialog>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "feedback/drill_pairs.h"
#include "feedback/minimal_pair_drill.h"

class QLabel;
class QPushButton;

namespace sonorith {

class ListeningDrillWindow : public QDialog {
  Q_OBJECT
 public:
  struct Hooks {
    std::function<void(const std::string& sound_file)> play;
    std::function<void(const DrillResults& results)> save;
    std::function<std::string()> today;  // YYYY-MM-DD
  };
  ListeningDrillWindow(bool vowels, Hooks hooks, QWidget* parent = nullptr);
  ~ListeningDrillWindow() override;

  // The pairs with recordings and the kept results arrived: the first question is asked.
  void Start(DrillPairs pairs, DrillResults results, uint32_t seed);
  bool Started() const { return drill_ != nullptr; }
  // Asks (and plays) the next question.
  void AskNext();
  void PlayAgain();
  // The learner's pick: the first or the second word shown.
  void Pick(bool second);

  const MinimalPairDrill* Drill() const { return drill_.get(); }
  const MinimalPairDrill::Question& Current() const { return question_; }
  bool Answered() const { return answered_; }
  bool Vowels() const { return vowels_; }

  QLabel* m_lb_question;
  QLabel* m_lb_sound;  // the lesson sound the pair is about
  QPushButton* m_btn_first;
  QPushButton* m_btn_second;
  QLabel* m_lb_verdict;
  QLabel* m_lb_score;
  QPushButton* m_btn_again;
  QPushButton* m_btn_next;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void ShowScore();
  void SetChoiceStyle(QPushButton* button, const QString& style);

  const bool vowels_;
  Hooks hooks_;
  DrillPairs pairs_;
  std::unique_ptr<MinimalPairDrill> drill_;
  MinimalPairDrill::Question question_;
  bool asked_ = false;
  bool answered_ = false;
};

}  // namespace sonorith
