// The main window on the screens learners have (the test runs on a 1366x768 screen
// with a desktop panel taking SONORITH_TEST_PANEL pixels at its bottom, and again on a
// 2560x1440 screen at twice the scale): the whole window and the help window lie on
// the screen, and every control of every page can be reached, also with the largest
// word-list font. Pictures of the screen are saved for a person to look at.
#include <QApplication>
#include <QComboBox>
#include <QProcess>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QtTest>

#include <filesystem>

#include "app/legend_form.h"
#include "app/main_form.h"
#include "app/xi_panel.h"
#include "support/fake_audio_device.h"
#include "support/focusable_controls.h"
#include "support/temp_dir.h"
#include "support/test_login.h"
#include "ui/message_dialog.h"

using namespace sonorith;
using sonorith::testing::Describe;
using sonorith::testing::FocusableControls;
using sonorith::testing::TempDir;

namespace {

// The part of w on the screen, clipped by every ancestor and by the screen's
// available area (window coordinates).
QRect ShownPart(const QWidget* w) {
  const QWidget* window = w->window();
  QRect shown(w->mapTo(window, QPoint(0, 0)), w->size());
  for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget())
    shown &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
  const QRect screen = window->screen()->availableGeometry();
  return shown & window->rect() & screen.translated(-window->mapToGlobal(QPoint(0, 0)));
}

// Scrolls every scroll area around w so that w comes into view.
void ScrollTo(QWidget* w) {
  for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (auto* area = qobject_cast<QScrollArea*>(p)) area->ensureWidgetVisible(w, 0, 0);
}

// A desktop panel along the bottom of the X screen, as a window manager announces one
// (_NET_WORKAREA); set before the application reads its screens.
void AnnounceBottomPanel(int height) {
  if (height <= 0) return;
  QProcess info;
  info.start(QStringLiteral("xdpyinfo"), {});
  info.waitForFinished();
  const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
  const int at = out.indexOf(QStringLiteral("dimensions:"));
  const QStringList size = out.mid(at + 11).trimmed().section(QLatin1Char(' '), 0, 0).split(QLatin1Char('x'));
  const QString area = QStringLiteral("0, 0, %1, %2").arg(size.value(0)).arg(size.value(1).toInt() - height);
  QProcess::execute(
      QStringLiteral("xprop"),
      {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_SUPPORTED"), QStringLiteral("32a"),
       QStringLiteral("-set"), QStringLiteral("_NET_SUPPORTED"), QStringLiteral("_NET_WORKAREA")});
  QProcess::execute(QStringLiteral("xprop"),
                    {QStringLiteral("-root"), QStringLiteral("-f"), QStringLiteral("_NET_WORKAREA"),
                     QStringLiteral("32c"), QStringLiteral("-set"), QStringLiteral("_NET_WORKAREA"), area});
}

QString Text(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

  TempDir install_;
  TempDir config_;
  std::unique_ptr<sonorith::testing::FakeAudioDevice> audio_;
  std::unique_ptr<TMainForm> form_;

  QRect Available() const { return form_->screen()->availableGeometry(); }

  // "1366x768" or "2560x1440@2x": the real screen the pictures show.
  QString ScreenName() const {
    const QScreen* s = form_->screen();
    const qreal scale = s->devicePixelRatio();
    QString name = QStringLiteral("%1x%2")
                       .arg(qRound(s->geometry().width() * scale))
                       .arg(qRound(s->geometry().height() * scale));
    if (scale != 1.0) name += QStringLiteral("@%1x").arg(scale);
    return name;
  }

  void SaveScreen(const QString& what) {
    const QByteArray folder = qgetenv("SONORITH_SCREENSHOT_DIR");
    if (folder.isEmpty()) return;
    QApplication::processEvents();
    form_->screen()->grabWindow(0).save(QString::fromLocal8Bit(folder) + QStringLiteral("/screen_fit_") +
                                        ScreenName() + QStringLiteral("_") + what + QStringLiteral(".png"));
  }

 private Q_SLOTS:
  void initTestCase() {
    std::filesystem::copy(SONORITH_INSTALL_DIR, install_.path(), std::filesystem::copy_options::recursive);
    // The help window was last seen on a larger screen, and the word lists use the
    // largest font the Settings page offers.
    install_.Write(
        "Learner/dorvo.data",
        "[LegendFormLocation]\r\nX = 3000\r\nY = 2000\r\n\r\n[OTHER SETTINGS]\r\nFontSize = 24\r\n\r\n");
    audio_ = std::make_unique<sonorith::testing::FakeAudioDevice>();
    SetMessageInterceptor([](const QString&, const QString&) {});
    sonorith::testing::LogInWith(QStringLiteral("Learner"));
    form_ = std::make_unique<TMainForm>(install_.path(), install_ / "sonorith");
    form_->SetRegistry(UserRegistry(config_.path()));
    form_->show();
    QTRY_VERIFY_WITH_TIMEOUT(form_->m_legend_form, 10000);
    QCOMPARE(form_->m_ud_font_size->value(), 24);
    form_->m_legend_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    QVERIFY(QTest::qWaitForWindowExposed(form_->m_legend_form));
  }

  void windowLiesOnTheScreen() {
    const QRect available = Available();
    const int panel = qEnvironmentVariableIntValue("SONORITH_TEST_PANEL");
    QCOMPARE(available.height(), form_->screen()->geometry().height() - panel);
    const QRect frame = form_->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(Text(frame) + QStringLiteral(" on ") + Text(available)));
    // 1028 x 780 where there is room for it, else as much as there is.
    const QSize margins = frame.size() - form_->size();
    QCOMPARE(form_->width(), std::min(1028, available.width() - margins.width()));
    QCOMPARE(form_->height(), std::min(780, available.height() - margins.height()));
    QVERIFY(form_->minimumHeight() <= available.height() - margins.height());
    // A shorter window takes the room from the lower pane: the lesson pane keeps its height.
    QCOMPARE(form_->m_sp_top_down->sizes().value(0), 349);
  }

  void helpWindowLiesOnTheScreen() {
    const QRect available = Available();
    const QRect frame = form_->m_legend_form->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(Text(frame) + QStringLiteral(" on ") + Text(available)));
    form_->m_legend_form->hide();
  }

  void everyControlOfEveryPageCanBeReached() {
    // Lists and tips filled, as a learner sees them.
    QTest::mouseClick(form_->m_letter_panels[0], Qt::LeftButton);
    form_->MainPageControl->setCurrentWidget(form_->m_tb_vowels);
    QTest::mouseClick(form_->m_vowel_panels[0], Qt::LeftButton);
    QTest::mouseClick(form_->m_vowel_panels[1], Qt::LeftButton);
    form_->MainPageControl->setCurrentWidget(form_->m_tb_consonants);
    QTest::mouseClick(form_->m_consonant_panels[0], Qt::LeftButton);
    form_->MainPageControl->setCurrentWidget(form_->m_tb_simple_rules);
    form_->m_cb_silent_letter->setCurrentIndex(1);
    form_->m_cb_double_letter->setCurrentIndex(1);
    QStringList unreachable;
    int checked = 0;
    for (int page = 0; page < form_->MainPageControl->count(); ++page) {
      form_->MainPageControl->setCurrentIndex(page);
      QApplication::processEvents();
      for (QWidget* control : FocusableControls(form_.get())) {
        ScrollTo(control);
        QApplication::processEvents();
        const QRect shown = ShownPart(control);
        ++checked;
        if (shown.size() != control->size())
          unreachable << form_->MainPageControl->tabText(page) + QStringLiteral(": ") + Describe(control) +
                             QStringLiteral(" shows ") + Text(shown) + QStringLiteral(" of its ") +
                             QStringLiteral("%1x%2").arg(control->width()).arg(control->height());
      }
      if (page < 4) {  // the lesson pages
        for (QScrollArea* area : form_->findChildren<QScrollArea*>()) area->ensureVisible(0, 0);
        SaveScreen(form_->MainPageControl->widget(page)->objectName());
      }
    }
    QVERIFY(checked > 100);
    QVERIFY2(unreachable.isEmpty(), qPrintable(unreachable.join(QLatin1Char('\n'))));
  }

  void cleanupTestCase() {
    form_->close();
    form_.reset();
  }
};

int main(int argc, char* argv[]) {
  AnnounceBottomPanel(qEnvironmentVariableIntValue("SONORITH_TEST_PANEL"));
  QApplication app(argc, argv);
  ScreenFitTest test;
  return QTest::qExec(&test, argc, argv);
}
#include "screen_fit_test.moc"
