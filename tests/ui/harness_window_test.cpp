// Proves the widget-test harness: a real top-level window on the private X server,
// read back from the screen.
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>
#include <QtTest>

class HarnessWindowTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void windowShowsWhatItDraws() {
    QVERIFY2(QGuiApplication::platformName() == QStringLiteral("xcb"),
             "widget tests run on a real X server (Xvfb)");
    QWidget window;
    window.setWindowTitle(QStringLiteral("Harness"));
    window.resize(200, 120);
    auto* label = new QLabel(QStringLiteral("Sonorith"), &window);
    label->setObjectName(QStringLiteral("title"));
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    label->setPalette(palette);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(100);

    QCOMPARE(window.findChild<QLabel*>(QStringLiteral("title"))->text(), QStringLiteral("Sonorith"));
    QImage shot = window.screen()->grabWindow(window.winId()).toImage();
    QVERIFY(!shot.isNull());
    QColor corner = shot.pixelColor(5, 5);
    QCOMPARE(corner.red(), 200);
    QCOMPARE(corner.green(), 0);
    // The text is drawn over the red background somewhere in the middle row.
    bool has_text = false;
    for (int x = 0; x < shot.width() && !has_text; ++x)
      has_text = shot.pixelColor(x, shot.height() / 2) != corner;
    QVERIFY(has_text);
  }
};

QTEST_MAIN(HarnessWindowTest)
#include "harness_window_test.moc"
