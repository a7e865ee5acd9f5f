/*
 * Draws a score badge widget. Each Show method passes through Set, which stores the kind, word,
 * number and text, refreshes the accessible name and tooltip, and asks for a repaint. paintEvent
 * then draws a filled disc with a number or sign, and the text beside it. Text gives the same
 * content as one line, and ScoreColour maps a score to one of four colours by threshold.
 */
#include "feedback/score_label.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace sonorith {

// Bands are 85 and up, 70 to 84, 50 to 69 and below 50; e.g. 72 gets the second colour and 49 the
// last.
QColor ScoreColour(int score) {
  if (score >= 85) return QColor(46, 160, 67);
  if (score >= 70) return QColor(120, 170, 40);
  if (score >= 50) return QColor(226, 150, 20);
  return QColor(206, 62, 48);
}

ScoreLabel::ScoreLabel(const QString& name, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ScoreLabel::Set(Kind kind, const QString& word, int score, const QString& text) {
  kind_ = kind;
  word_ = word;
  score_ = score;
  text_ = text;
  // The accessible name follows Text(), so screen readers get the one-line form of what is drawn.
  setAccessibleName(Text());
  setToolTip(kind == Kind::kScore ? QStringLiteral("Your score for \"%1\": %2 of 100").arg(word).arg(score)
                                  : QString());
  update();
}

void ScoreLabel::ShowScore(const QString& word, int score, const QString& verdict) {
  // Only scores are clamped to 0..100; the other kinds store -1, which Score() reports as no
  // score.
  Set(Kind::kScore, word, std::clamp(score, 0, 100), verdict);
}

void ScoreLabel::ShowVerdict(const QString& word, const QString& verdict) {
  Set(Kind::kVerdict, word, -1, verdict);
}

void ScoreLabel::ShowBusy(const QString& word) {
  Set(Kind::kBusy, word, -1, QStringLiteral("Working out your score\u2026"));
}

void ScoreLabel::ShowHint(const QString& hint) { Set(Kind::kHint, QString(), -1, hint); }

QString ScoreLabel::Text() const {
  // A hint never gets the word prefix, and neither does any kind when the word is empty.
  const QString prefix = word_.isEmpty() ? QString() : QStringLiteral("\"%1\": ").arg(word_);
  switch (kind_) {
    case Kind::kScore:
      return prefix + QString::number(score_) + QStringLiteral(" \u2013 ") + text_;
    case Kind::kVerdict:
    case Kind::kBusy:
      return prefix + text_;
    case Kind::kHint:
      return text_;
  }
  return text_;
}

// The height fits two text lines plus 12 pixels, at least 40; e.g. a 16-pixel line gives 44.
QSize ScoreLabel::sizeHint() const { return {340, std::max(40, fontMetrics().height() * 2 + 12)}; }

// The width may shrink to 160, but the height stays that of sizeHint.
QSize ScoreLabel::minimumSizeHint() const { return {160, sizeHint().height()}; }

void ScoreLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
  // The badge is a circle as tall as the widget less a 1-pixel margin on each side.
  const qreal badge = r.height();
  // Busy and hint both get the palette's Mid colour here, but a hint's disc is filled with
  // Midlight below.
  QColor colour = kind_ == Kind::kScore     ? ScoreColour(score_)
                  : kind_ == Kind::kVerdict ? QColor(200, 120, 30)
                                            : palette().color(QPalette::Mid);
  // The badge: a disc with the number, a sign for a verdict, dots while scoring.
  const QRectF disc(r.left(), r.top(), badge, badge);
  p.setPen(Qt::NoPen);
  p.setBrush(kind_ == Kind::kHint ? palette().color(QPalette::Midlight) : colour);
  p.drawEllipse(disc);
  QFont big = font();
  big.setBold(true);
  // The number takes 0.46 of the badge height, since it may have three digits as in 100; a single
  // sign takes 0.5.
  big.setPixelSize(static_cast<int>(badge * (kind_ == Kind::kScore ? 0.46 : 0.5)));
  p.setFont(big);
  p.setPen(kind_ == Kind::kHint ? palette().color(QPalette::Dark) : QColor(Qt::white));
  const QString sign = kind_ == Kind::kScore     ? QString::number(score_)
                       : kind_ == Kind::kVerdict ? QStringLiteral("!")
                       : kind_ == Kind::kBusy    ? QStringLiteral("\u2026")
                                                 : QStringLiteral("?");
  p.drawText(disc, Qt::AlignCenter, sign);

  // The word above the verdict, or the hint alone.
  const QRectF text(disc.right() + 8, r.top(), r.width() - badge - 8, r.height());
  QFont strong = font();
  strong.setBold(true);
  p.setPen(palette().color(QPalette::WindowText));
  // Hints and wordless states fill the text area in the normal font, wrapped over as many lines as
  // fit.
  if (kind_ == Kind::kHint || word_.isEmpty()) {
    p.setFont(font());
    p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text_);
    return;
  }
  // Otherwise the area is split in halves: the word line sits at the bottom of the upper half and
  // the verdict at the top of the lower, meeting at the middle.
  const qreal half = text.height() / 2;
  p.setFont(font());
  p.drawText(QRectF(text.left(), text.top(), text.width(), half), Qt::AlignBottom | Qt::AlignLeft,
             QStringLiteral("Your \"%1\"").arg(word_));
  p.setFont(strong);
  if (kind_ == Kind::kScore || kind_ == Kind::kVerdict)
    p.setPen(colour.darker(kind_ == Kind::kScore ? 130 : 110));
  // The verdict is cut to one line of the text width with a trailing ellipsis.
  const QString line = fontMetrics().elidedText(text_, Qt::ElideRight, static_cast<int>(text.width()));
  p.drawText(QRectF(text.left(), text.top() + half, text.width(), half), Qt::AlignTop | Qt::AlignLeft, line);
}

}  // namespace sonorith
