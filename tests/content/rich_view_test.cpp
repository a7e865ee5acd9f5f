// The tip view: the alphabet tip of "a" rendered as styled, centred lines with
// numbered links that react to the mouse and the keyboard.
#include <QImage>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QtTest>

#include "content/content_tables.h"
#include "content/rich_view.h"
#include "content/rule_keys.h"
#include "content/tip_render.h"
#include "support/pointer_events.h"

using sonorith::ContentTables;
using sonorith::TRichView;
using sonorith::TRVStyle;
using sonorith::testing::LeavePointer;
using sonorith::testing::MovePointer;

namespace {

// Pixels inside rect whose colour is close to color.
int CountPixels(const QImage& image, const QRect& rect, const QColor& color) {
  // A pixel matches when the absolute differences of its three channels add up to less than 60.
  // For example, (10, 10, 140) against navy (0, 0, 128) differs by 32. Points outside the image
  // are skipped, so rect may overhang it.
  int count = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x) {
      if (!image.rect().contains(x, y)) continue;
      QColor c = image.pixelColor(x, y);
      if (qAbs(c.red() - color.red()) + qAbs(c.green() - color.green()) + qAbs(c.blue() - color.blue()) < 60)
        ++count;
    }
  return count;
}

}  // namespace

class RichViewTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  // QtTest runs init before each test slot and cleanup after it, so each slot gets a new view
  // showing the alphabet "A" tip. The wait for exposure lets grab() capture painted pixels.
  void init() {
    view_ = new TRichView;
    view_->setObjectName(QStringLiteral("m_rv_tip"));
    view_->resize(300, 560);
    sonorith::RenderTipText(*view_, tables_.Tip(*sonorith::AlphabetRow('A')));
    view_->show();
    QVERIFY(QTest::qWaitForWindowExposed(view_));
  }
  void cleanup() { delete view_; }

  void rendersTheTipAsCentredStyledLines() {
    QCOMPARE(view_->LinkCount(), 10);
    QCOMPARE(view_->LinkText(0), QStringLiteral("long \"a\" sound"));
    QCOMPARE(view_->LinkText(1), QStringLiteral("able,"));
    QCOMPARE(view_->LinkText(9), QStringLiteral("car."));
    QTextBlock first = view_->document()->firstBlock();
    QCOMPARE(first.text(),
             QStringLiteral("The letter \"a\" in a word can stand for several different sounds: the"));
    // The vertical alignment bits are masked off so that only the horizontal centring is compared.
    QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QTextBlock link = first.next();
    // The second block starts with the first link, "long "a" sound", in the maroon link style.
    QTextCharFormat format = link.begin().fragment().charFormat();
    QVERIFY(format.isAnchor());
    QVERIFY(format.font().bold());
    QVERIFY(format.font().underline());
    QCOMPARE(format.foreground().color(), QColor(128, 0, 0));  // style 5 maroon

    QImage shot = view_->grab().toImage();
    QVERIFY(shot.save(QStringLiteral(SONORITH_SCREENSHOT_DIR "/rich_view_alphabet_a.png")));
    // Style 4 links (navy) and plain text (teal) are both on screen.
    QVERIFY(CountPixels(shot, view_->LinkRect(1).translated(view_->viewport()->pos()), QColor(0, 0, 128)) >
            5);
    QVERIFY(CountPixels(shot, shot.rect(), QColor(0, 128, 128)) > 50);
  }

  void showsParagraphBreaksAsRules() {
    // The long "a" vowel tip has three paragraphs: two rules between them.
    sonorith::RenderTipText(*view_, tables_.Tip(*sonorith::VowelRow(0)));
    int rules = 0;
    // A paragraph break is drawn as a horizontal rule after a block, so blocks carrying the ruler
    // width property are counted.
    for (QTextBlock b = view_->document()->firstBlock(); b.isValid(); b = b.next())
      if (b.blockFormat().hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) ++rules;
    QCOMPARE(rules, 2);
    QCOMPARE(view_->LinkCount(), 5);
    QVERIFY(view_->grab().save(QStringLiteral(SONORITH_SCREENSHOT_DIR "/rich_view_vowel_long_a.png")));
  }

  void clickingALinkReportsItsIndex() {
    QSignalSpy clicked(view_, &TRichView::linkClicked);
    for (int index : {2, 7, 0}) {
      QRect rect = view_->LinkRect(index);
      QVERIFY(!rect.isEmpty());
      // Each click must emit exactly one linkClicked with the link's index. takeFirst empties the
      // spy, so the count starts at 0 for the next click.
      QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, rect.center());
      QCOMPARE(clicked.count(), 1);
      QCOMPARE(clicked.takeFirst().at(0).toInt(), index);
    }
    // Plain text between links is not a link.
    QRect gap = view_->LinkRect(2);
    // A point 12 pixels below link 2 is expected to be plain text, so no signal follows.
    QTest::mouseClick(view_->viewport(), Qt::LeftButton, {}, QPoint(gap.center().x(), gap.bottom() + 12));
    QCOMPARE(clicked.count(), 0);
  }

  void theLinkUnderThePointerTakesTheHoverColour() {
    QWidget* viewport = view_->viewport();
    const QColor hover(255, 0, 0);
    // The viewport is grabbed on every call, so each count reflects the repaint after the latest
    // pointer move.
    auto hover_pixels = [&](int link) {
      return CountPixels(viewport->grab().toImage(), view_->LinkRect(link), hover);
    };
    MovePointer(viewport, view_->LinkRect(3).center());
    QCOMPARE(view_->HoveredLink(), 3);
    QCOMPARE(viewport->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(hover_pixels(3) > 5);
    QCOMPARE(hover_pixels(5), 0);
    // Straight from one link to another: only the new one is coloured.
    MovePointer(viewport, view_->LinkRect(5).center());
    QCOMPARE(view_->HoveredLink(), 5);
    QCOMPARE(hover_pixels(3), 0);
    QVERIFY(hover_pixels(5) > 5);
    // Off the links, and out of the view from over a link.
    MovePointer(viewport, QPoint(5, viewport->height() - 5));
    QCOMPARE(view_->HoveredLink(), -1);
    QCOMPARE(hover_pixels(5), 0);
    QCOMPARE(viewport->cursor().shape(), Qt::ArrowCursor);
    MovePointer(viewport, view_->LinkRect(3).center());
    QCOMPARE(view_->HoveredLink(), 3);
    // Leaving the whole view while over a link also clears the hover and its colour.
    LeavePointer(view_);
    QCOMPARE(view_->HoveredLink(), -1);
    QCOMPARE(hover_pixels(3), 0);
  }

  void tabAndEnterFollowLinks() {
    QSignalSpy clicked(view_, &TRichView::linkClicked);
    view_->setFocus();
    // The first Tab reaches link 0 and the second reaches link 1, which Return then follows.
    QTest::keyClick(view_, Qt::Key_Tab);
    QTest::keyClick(view_, Qt::Key_Tab);
    QTest::keyClick(view_, Qt::Key_Return);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.takeFirst().at(0).toInt(), 1);
  }

  void styleColoursFollowTheSettings() {
    TRVStyle shared;
    view_->SetStyle(&shared);
    // A Windows colour value is 0x00BBGGRR: 32768 is 0x008000, which is green 128, and 255 is red
    // 255. Changing the shared style recolours the view without rendering the tip again.
    shared.SetColor(4, TRVStyle::FromWindowsColor(32768));  // green, as the settings file writes it
    QCOMPARE(TRVStyle::ToWindowsColor(QColor(0, 128, 0)), 32768u);
    QCOMPARE(TRVStyle::FromWindowsColor(255), QColor(255, 0, 0));
    QCOMPARE(view_->LinkCount(), 10);
    QImage shot = view_->viewport()->grab().toImage();
    QVERIFY(CountPixels(shot, view_->LinkRect(1), QColor(0, 128, 0)) > 5);
    QCOMPARE(CountPixels(shot, view_->LinkRect(1), QColor(0, 0, 128)), 0);
    {
      TRVStyle short_lived;
      view_->SetStyle(&short_lived);
    }
    // Back to the view's own style, which still follows its settings.
    view_->Style()->SetColor(4, QColor(128, 0, 128));
    QVERIFY(CountPixels(view_->viewport()->grab().toImage(), view_->LinkRect(1), QColor(128, 0, 128)) > 5);
  }

  void aLongTipScrollsAndAnEmptyOneShowsNothing() {
    view_->resize(260, 150);
    // Layout after a resize may be deferred, so QTRY_VERIFY polls until the scroll range appears.
    QTRY_VERIFY(view_->verticalScrollBar()->maximum() > 0);
    sonorith::RenderTipText(*view_, "Listen and repeat.");
    QCOMPARE(view_->LinkCount(), 0);
    QCOMPARE(view_->document()->toPlainText(), QStringLiteral("Listen and repeat."));
    // Clear followed by Format leaves the document empty, not just without links.
    view_->Clear();
    view_->Format();
    QCOMPARE(view_->document()->toPlainText(), QString());
  }

 private:
  ContentTables tables_;
  TRichView* view_ = nullptr;
};

QTEST_MAIN(RichViewTest)
#include "rich_view_test.moc"
