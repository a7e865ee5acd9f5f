/*
 * Implements the tip view and its shareable style sheet. Lines and breaks only queue in items_
 * until Format rebuilds the whole QTextDocument from them, numbering link lines in order and
 * recording each one's character range in links_. Each anchor carries that number in an rvlink:
 * URL, so QTextBrowser's click and highlight signals map back to a link index. Hovering recolours
 * a link's range in place instead of reformatting. A style change emits changed, which re-runs
 * Format on every view connected to that style.
 */
#include "content/rich_view.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace sonorith {

namespace {

// Private URL scheme of link anchors: Format writes "rvlink:N" and LinkIndexOf reads N back, so a
// URL with any other scheme is not a link.
constexpr auto kLinkScheme = "rvlink";

bool ValidStyle(int style) { return style >= 0 && style < TRVStyle::kStyleCount; }

QFont StyleFont(int points, bool bold, bool italic, bool underline) {
  QFont font(QStringLiteral("DejaVu Sans"), points);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

}  // namespace

// Styles 1 to 3 share one bold font and differ only in colour; the hover colour starts red.
TRVStyle::TRVStyle(QObject* parent) : QObject(parent), hover_(255, 0, 0) {
  const QColor teal(0, 128, 128), blue(0, 0, 255), navy(0, 0, 128), maroon(128, 0, 0), red(255, 0, 0);
  colors_[0] = teal;
  fonts_[0] = StyleFont(10, false, false, false);
  colors_[1] = blue;
  fonts_[1] = StyleFont(10, true, false, false);
  colors_[2] = navy;
  fonts_[2] = StyleFont(10, true, false, false);
  colors_[3] = maroon;
  fonts_[3] = StyleFont(10, true, false, false);
  colors_[4] = navy;
  fonts_[4] = StyleFont(10, true, true, true);
  colors_[5] = maroon;
  fonts_[5] = StyleFont(10, true, false, true);
  colors_[6] = red;
  fonts_[6] = StyleFont(14, true, false, false);
}

QColor TRVStyle::Color(int style) const { return colors_[ValidStyle(style) ? style : 0]; }

QFont TRVStyle::Font(int style) const { return fonts_[ValidStyle(style) ? style : 0]; }

void TRVStyle::SetColor(int style, const QColor& color) {
  if (!ValidStyle(style) || colors_[style] == color) return;
  colors_[style] = color;
  Q_EMIT changed();
}

void TRVStyle::SetFont(int style, const QFont& font) {
  if (!ValidStyle(style) || fonts_[style] == font) return;
  fonts_[style] = font;
  Q_EMIT changed();
}

void TRVStyle::SetHoverColor(const QColor& color) {
  if (hover_ == color) return;
  hover_ = color;
  Q_EMIT changed();
}

// Reads 0x00BBGGRR: for example, 0x00804000 gives red 0x00, green 0x40 and blue 0x80; the top byte
// is ignored.
QColor TRVStyle::FromWindowsColor(quint32 value) {
  return QColor(static_cast<int>(value & 0xFF), static_cast<int>((value >> 8) & 0xFF),
                static_cast<int>((value >> 16) & 0xFF));
}

// Alpha is dropped, and the top byte is always 0.
quint32 TRVStyle::ToWindowsColor(const QColor& color) {
  return static_cast<quint32>(color.red()) | (static_cast<quint32>(color.green()) << 8) |
         (static_cast<quint32>(color.blue()) << 16);
}

TRichView::TRichView(QWidget* parent)
    : QTextBrowser(parent), own_style_(new TRVStyle(this)), style_(own_style_) {
  // With both off, clicking a link does not navigate; QTextBrowser only emits anchorClicked, which
  // OnAnchorClicked turns into linkClicked.
  setOpenLinks(false);
  setOpenExternalLinks(false);
  // Format and PaintLink edit the document, so with undo off those edits keep no undo history.
  setUndoRedoEnabled(false);
  document()->setDocumentMargin(10);

  QPalette pal = palette();
  pal.setColor(QPalette::Base, own_style_->BackgroundColor());
  pal.setColor(QPalette::Text, own_style_->Color(0));
  pal.setColor(QPalette::Dark, QColor(176, 196, 196));  // the rule drawn for a break
  setPalette(pal);

  connect(own_style_, &TRVStyle::changed, this, &TRichView::Format);
  connect(this, &QTextBrowser::anchorClicked, this, &TRichView::OnAnchorClicked);
  connect(this, &QTextBrowser::highlighted, this, &TRichView::OnHighlighted);
}

// style_ is a QPointer, so it reads null once a shared style is destroyed, and the view's own
// style is returned instead.
TRVStyle* TRichView::Style() const { return style_ ? style_.data() : own_style_; }

void TRichView::SetStyle(TRVStyle* style) {
  // Only a shared style's connections are dropped; the constructor's connection to the own style
  // stays in place.
  if (style_ && style_ != own_style_) disconnect(style_, nullptr, this, nullptr);
  style_ = style ? style : own_style_;
  if (style_ != own_style_) {
    connect(style_, &TRVStyle::changed, this, &TRichView::Format);
    // A shared style that goes away leaves the view with its own.
    connect(style_, &QObject::destroyed, this, &TRichView::Format);
  }
  // The current items are laid out again with the new fonts and colours.
  Format();
}

void TRichView::Clear() {
  items_.clear();
  links_.clear();
  hovered_ = -1;
  // Only the items of a previous build are dropped here; the view stays empty until new items are
  // added and Format runs.
  document()->clear();
}

void TRichView::AddLine(const QString& text, int style) {
  Item item;
  item.text = text;
  // An out-of-range style is stored as 0, so Format never indexes past the style arrays.
  item.style = ValidStyle(style) ? style : 0;
  items_.push_back(item);
}

void TRichView::AddBreak() {
  Item item;
  item.is_break = true;
  items_.push_back(item);
}

void TRichView::Format() {
  const TRVStyle* style = Style();
  QTextDocument* doc = document();
  // Everything is rebuilt, so the link ranges and the hovered link of the previous layout no
  // longer apply and are reset.
  doc->clear();
  doc->setDefaultFont(style->Font(0));
  links_.clear();
  hovered_ = -1;

  QTextCursor cursor(doc);
  // Groups all inserts below into one edit of the document.
  cursor.beginEditBlock();
  bool first = true;
  for (const Item& item : std::as_const(items_)) {
    QTextBlockFormat block;
    block.setAlignment(Qt::AlignHCenter);
    block.setLineHeight(115, QTextBlockFormat::ProportionalHeight);
    QTextCharFormat chars;
    chars.setFont(style->Font(item.is_break ? 0 : item.style));
    chars.setForeground(style->Color(item.is_break ? 0 : item.style));
    if (item.is_break) {
      // An empty block with a trailing ruler: a short horizontal line between paragraphs.
      block.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                        QTextLength(QTextLength::PercentageLength, 50));
      block.setTopMargin(4);
      block.setBottomMargin(4);
    } else if (item.style == 4 || item.style == 5) {
      chars.setAnchor(true);
      // The href is "rvlink:" plus links_.size(), which is the index this link gets when pushed
      // below; for example, the third link line gets "rvlink:2".
      chars.setAnchorHref(QStringLiteral("%1:%2").arg(QLatin1String(kLinkScheme)).arg(links_.size()));
    }
    // A fresh document already holds one empty block. Formatting it, instead of inserting a new
    // block, avoids a blank first line.
    if (first) {
      cursor.setBlockFormat(block);
      cursor.setBlockCharFormat(chars);
      first = false;
    } else {
      cursor.insertBlock(block, chars);
    }
    if (item.is_break) continue;
    int start = cursor.position();
    cursor.insertText(item.text, chars);
    // The length counts QString units, the same units as document positions, so PaintLink and
    // LinkRect can address the range directly.
    if (chars.isAnchor()) links_.push_back(LinkRange{start, static_cast<int>(item.text.size()), item.style});
  }
  cursor.endEditBlock();
}

void TRichView::Repaint() { viewport()->update(); }

int TRichView::LinkCount() const { return static_cast<int>(links_.size()); }

// Plain-text offsets line up with document positions, because each block break becomes a single
// newline character.
QString TRichView::LinkText(int index) const {
  if (index < 0 || index >= LinkCount()) return {};
  const LinkRange& link = links_[index];
  return document()->toPlainText().mid(link.start, link.length);
}

// For a link that wraps, the union of the caret rectangles at its start and end spans both lines.
QRect TRichView::LinkRect(int index) const {
  if (index < 0 || index >= LinkCount()) return {};
  const LinkRange& link = links_[index];
  QTextCursor cursor(document());
  cursor.setPosition(link.start);
  QRect first = cursorRect(cursor);
  cursor.setPosition(link.start + link.length);
  return first.united(cursorRect(cursor));
}

// Emits the same signal as a mouse click, so listeners cannot tell the two apart.
void TRichView::ClickLink(int index) {
  if (index >= 0 && index < LinkCount()) Q_EMIT linkClicked(index);
}

// Leaving the widget clears the hover colour of the link under the mouse.
void TRichView::leaveEvent(QEvent* event) {
  SetHovered(-1);
  QTextBrowser::leaveEvent(event);
}

int TRichView::LinkIndexOf(const QUrl& url) {
  if (url.scheme() != QLatin1String(kLinkScheme)) return -1;
  bool ok = false;
  // For "rvlink:3" the path is "3", giving 3; a path that is not a number gives -1.
  int index = url.path().toInt(&ok);
  return ok ? index : -1;
}

void TRichView::OnAnchorClicked(const QUrl& url) {
  int index = LinkIndexOf(url);
  if (index >= 0 && index < LinkCount()) Q_EMIT linkClicked(index);
}

// QTextBrowser also emits highlighted when the pointer leaves a link, with a URL that maps to -1,
// which clears the hover.
void TRichView::OnHighlighted(const QUrl& url) {
  int index = LinkIndexOf(url);
  SetHovered(index >= 0 && index < LinkCount() ? index : -1);
}

// Restores the old link to its style's colour before painting the new one; moving from link 0 to
// link 2 repaints both.
void TRichView::SetHovered(int index) {
  if (index == hovered_) return;
  if (hovered_ >= 0) PaintLink(hovered_, Style()->Color(links_[hovered_].style));
  hovered_ = index;
  if (hovered_ >= 0) PaintLink(hovered_, Style()->HoverColor());
}

// Merging only the foreground keeps the link's font and anchor intact.
void TRichView::PaintLink(int index, const QColor& color) {
  const LinkRange& link = links_[index];
  QTextCursor cursor(document());
  cursor.setPosition(link.start);
  cursor.setPosition(link.start + link.length, QTextCursor::KeepAnchor);
  QTextCharFormat paint;
  paint.setForeground(color);
  cursor.mergeCharFormat(paint);
}

}  // namespace sonorith
