#pragma once
// TRichView: the read-only rich-text view of the lesson tips. The program builds a
// document from centred lines in numbered styles and breaks, formats it and shows
// it; the links (lines in styles 4 and 5) are numbered in document order from 0 and
// report clicks with linkClicked(index). TRVStyle holds the seven text styles and
// the hover colour and may be shared by several views.
//
//   style  colour  font                          used for
//   0      teal    regular                       plain text
//   1      blue    bold                          (free)
//   2      navy    bold                          (free)
//   3      maroon  bold                          key terms
//   4      navy    bold, italic, underlined      sample words (links)
//   5      maroon  bold, underlined              sound keywords (links)
//   6      red     bold, 14 points               (free)
//
// All styles use "DejaVu Sans" at 10 points except style 6. The background is
// white, a link under the mouse (or with keyboard focus: Tab moves between links,
// Enter follows one) takes the hover colour, and the cursor over a link is a hand.
#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTextBrowser>
#include <QVector>

namespace sonorith {

class TRVStyle : public QObject {
  Q_OBJECT
 public:
  static constexpr int kStyleCount = 7;

  explicit TRVStyle(QObject* parent = nullptr);

  // Out-of-range styles read as style 0 and are ignored when set.
  QColor Color(int style) const;
  QFont Font(int style) const;
  void SetColor(int style, const QColor& color);
  void SetFont(int style, const QFont& font);
  QColor HoverColor() const { return hover_; }
  void SetHoverColor(const QColor& color);
  QColor BackgroundColor() const { return Qt::white; }

  // A colour as the settings file stores it: 0x00BBGGRR, red in the low byte.
  static QColor FromWindowsColor(quint32 value);
  static quint32 ToWindowsColor(const QColor& color);

 Q_SIGNALS:
  void changed();

 private:
  QColor colors_[kStyleCount];
  QFont fonts_[kStyleCount];
  QColor hover_;
};

class TRichView : public QTextBrowser {
  Q_OBJECT
 public:
  explicit TRichView(QWidget* parent = nullptr);

  // The style sheet in use: the view's own until one is set; a shared style is not
  // owned, and the view falls back to its own when it is destroyed.
  TRVStyle* Style() const;
  void SetStyle(TRVStyle* style);

  // Building the document, then showing it: Clear, AddLine/AddBreak ..., Format, Repaint.
  void Clear();
  void AddLine(const QString& text, int style);  // a new centred line
  void AddBreak();                               // a rule between paragraphs
  void Format();                                 // lays the added items out as the document
  void Repaint();

  int LinkCount() const;
  QString LinkText(int index) const;
  // Where link index is drawn, in viewport coordinates; empty when there is no such link.
  QRect LinkRect(int index) const;
  int HoveredLink() const { return hovered_; }
  // Follows link index as a click on it does (a screen reader's "press").
  void ClickLink(int index);

 Q_SIGNALS:
  void linkClicked(int index);

 protected:
  void leaveEvent(QEvent* event) override;

 private:
  struct Item {
    bool is_break = false;
    QString text;
    int style = 0;
  };
  struct LinkRange {
    int start = 0;
    int length = 0;
    int style = 0;
  };

  void OnAnchorClicked(const QUrl& url);
  void OnHighlighted(const QUrl& url);
  void SetHovered(int index);
  void PaintLink(int index, const QColor& color);
  static int LinkIndexOf(const QUrl& url);

  TRVStyle* own_style_;
  QPointer<TRVStyle> style_;
  QVector<Item> items_;
  QVector<LinkRange> links_;
  int hovered_ = -1;
};

}  // namespace sonorith
