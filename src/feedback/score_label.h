#pragma once
// The learner's score for a recording, as a coloured badge with the number and the
// verdict beside it: green when close to the model, through amber to red. Without a
// score it shows the verdict ("nothing was heard"), a line about work in progress, or a
// hint on how to get one.
#include <QString>
#include <QWidget>

namespace sonorith {

class ScoreLabel : public QWidget {
  Q_OBJECT
 public:
  // The name becomes the object name.
  ScoreLabel(const QString& name, QWidget* parent = nullptr);

  // A score (0..100) with its verdict, for the word.
  void ShowScore(const QString& word, int score, const QString& verdict);
  // No score: the verdict of a recording that could not be compared.
  void ShowVerdict(const QString& word, const QString& verdict);
  // Scoring is under way.
  void ShowBusy(const QString& word);
  // Nothing to show yet: a hint.
  void ShowHint(const QString& hint);

  int Score() const { return score_; }  // -1 without a score
  QString Word() const { return word_; }
  // The text shown, as one line (for tests and screen readers).
  QString Text() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  enum class Kind { kHint, kBusy, kVerdict, kScore };
  void Set(Kind kind, const QString& word, int score, const QString& text);

  Kind kind_ = Kind::kHint;
  QString word_;
  int score_ = -1;
  QString text_;
};

// The colour of a score, shared with the progress charts.
QColor ScoreColour(int score);

}  // namespace sonorith
