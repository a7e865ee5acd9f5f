// Every shipped skin is a valid Qt style sheet that leaves the colours the program paints itself
// alone: a label coloured through its palette, the rich-text tip view and the sound tiles.
//
// Setting SONORITH_SKIN_SHOTS to a folder saves a picture of the sample window under each skin.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Holds the text of every warning, critical or fatal message logged while RecordMessage is
// installed. It is cleared before each skin.
QStringList g_warnings;

// Debug and info messages are dropped, so only warnings and worse are kept, which is where style
// sheet parse errors appear.
void RecordMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type != QtDebugMsg && type != QtInfoMsg) g_warnings << text;
}

// Stands in for the sound tiles: a frame marked soundTile that paints its caption in a colour
// the program chose, on its palette's base.
class Tile : public QFrame {
 public:
  // The soundTile dynamic property lets a style sheet select the tile by property. The minimum
  // size guarantees the grabbed picture has room for the caption.
  Tile(const QString& caption, const QColor& ink, QWidget* parent)
      : QFrame(parent), caption_(caption), ink_(ink) {
    setProperty("soundTile", true);
    setFrameShape(QFrame::StyledPanel);
    setMinimumSize(56, 34);
  }

 protected:
  // QFrame paints first and the tile draws on top of it. The caption pen is ink_ rather than a
  // palette colour, so Shows finds kTileInk whenever the caption itself is drawn.
  void paintEvent(QPaintEvent* event) override {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1.0));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 6, 6);
    QFont f = font();
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(ink_);
    painter.drawText(rect(), Qt::AlignCenter, caption_);
  }

 private:
  QString caption_;
  QColor ink_;
};

// True when some pixel of the widget's picture is close to colour.
bool Shows(QWidget* widget, const QColor& colour) {
  // grab renders the widget and its children. A pixel counts as close when the summed channel
  // differences are under 40: (210, 35, 150) against kLabelInk gives 10 + 5 + 10 = 25, a match.
  // Alpha is ignored, and the scan stops at the first match.
  const QImage image = widget->grab().toImage();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
              std::abs(c.blue() - colour.blue()) <
          40)
        return true;
    }
  return false;
}

const QColor kLabelInk(200, 30, 160);  // a colour no skin uses
// Distinct from the default palette colours, so finding them in a picture shows that the palette
// set in Build was used.
const QColor kTipInk(20, 150, 60);
const QColor kTipPaper(255, 250, 215);
const QColor kTileInk(230, 90, 0);

// The window owns every widget below it through parenting, the menu included. The pointers only
// reach the ones the checks look at.
struct Sample {
  QMainWindow window;
  QLabel* coloured_label = nullptr;
  QTextBrowser* tip = nullptr;
  Tile* tile = nullptr;
  QMenu* menu = nullptr;
};

// A window holding one of each kind of control the program uses.
void Build(Sample& s) {
  // Object names follow the program's "m_pl_" pattern, so skin rules that select controls by name
  // apply here too.
  s.window.resize(900, 620);
  auto* bar = s.window.addToolBar(QStringLiteral("Lesson tools"));
  bar->addAction(QStringLiteral("Record"));
  bar->addAction(QStringLiteral("Stop"))->setEnabled(false);
  bar->addAction(QStringLiteral("Play"));
  auto* word = new QLabel(QStringLiteral("cake"), bar);
  word->setObjectName(QStringLiteral("m_pl_current_word"));
  bar->addWidget(word);

  auto* split = new QSplitter(Qt::Vertical, &s.window);
  auto* pages = new QTabWidget(split);
  auto* vowels = new QWidget;
  auto* grid = new QHBoxLayout(vowels);
  auto* tiles = new QVBoxLayout;
  const char* captions[] = {"long a", "short a", "ar", "long e"};
  for (int i = 0; i < 4; ++i) {
    auto* tile = new Tile(QString::fromLatin1(captions[i]), i == 0 ? kTileInk : QColor(0, 0, 128), vowels);
    tile->setObjectName(QStringLiteral("m_pl_tile_%1").arg(i));
    if (i == 0) s.tile = tile;
    tiles->addWidget(tile);
  }
  grid->addLayout(tiles);
  auto* list = new QListWidget(vowels);
  for (const char* w : {"cake", "late", "rain", "mail", "day", "play", "eight", "great", "they", "baby",
                        "paper", "table", "station", "weight", "break", "steak", "vein"})
    list->addItem(QString::fromLatin1(w));
  list->setCurrentRow(2);
  grid->addWidget(list, 1);
  auto* box = new QGroupBox(QStringLiteral("Other Settings"), vowels);
  auto* form = new QVBoxLayout(box);
  auto* check = new QCheckBox(QStringLiteral("Display Hidden Words"), box);
  check->setChecked(true);
  form->addWidget(check);
  form->addWidget(new QRadioButton(QStringLiteral("International Phonetic Alphabet (IPA)"), box));
  auto* combo = new QComboBox(box);
  combo->addItems({QStringLiteral("Silent ...B..."), QStringLiteral("Silent ...C...")});
  form->addWidget(combo);
  form->addWidget(new QLineEdit(QStringLiteral("bake"), box));
  auto* spin = new QSpinBox(box);
  spin->setValue(3);
  form->addWidget(spin);
  form->addWidget(new QPushButton(QStringLiteral("Default Settings"), box));
  s.coloured_label = new QLabel(QStringLiteral("Schwa Letters: ago"), box);
  // The colour goes into the label's own palette, not into a style sheet. The check then fails if
  // a skin's label rule repaints the text.
  QPalette p = s.coloured_label->palette();
  p.setColor(QPalette::WindowText, kLabelInk);
  s.coloured_label->setPalette(p);
  form->addWidget(s.coloured_label);
  grid->addWidget(box);
  pages->addTab(new QWidget, QStringLiteral("Alphabet"));
  // "&&" shows a single "&", because a lone "&" in a tab title marks the mnemonic letter.
  pages->addTab(vowels, QStringLiteral("Vowels && Diphthongs"));
  pages->addTab(new QWidget, QStringLiteral("Consonants"));
  pages->addTab(new QWidget, QStringLiteral("Rules"));
  pages->setCurrentWidget(vowels);

  s.tip = new QTextBrowser(split);
  QPalette tp = s.tip->palette();
  tp.setColor(QPalette::Base, kTipPaper);
  tp.setColor(QPalette::Text, kTipInk);
  s.tip->setPalette(tp);
  // Twelve lines of text fill enough of the viewport that text pixels, and paper pixels between
  // them, are surely in the picture.
  s.tip->setPlainText(QStringLiteral("This vowel is known as the long a sound.\n").repeated(12));
  s.window.setCentralWidget(split);

  s.menu = new QMenu(&s.window);
  s.menu->addAction(QStringLiteral("Show all the words"));
  s.menu->addAction(QStringLiteral("Hide all the words"))->setEnabled(false);
  s.menu->addSeparator();
  s.menu->addAction(QStringLiteral("Play all the words"));
}

// SONORITH_SKINS_DIR must be defined at build time as a string literal.
QString SkinsFolder() { return QStringLiteral(SONORITH_SKINS_DIR); }

}  // namespace

class SkinsTest : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  // Runs once before any row. The test stops early if default.skn is missing or fewer than three
  // .skn files are present.
  void initTestCase() {
    QVERIFY2(QFile::exists(SkinsFolder() + QStringLiteral("/default.skn")), "default.skn is missing");
    const QStringList skins = QDir(SkinsFolder()).entryList({QStringLiteral("*.skn")}, QDir::Files);
    QVERIFY2(skins.size() >= 3, "the default skin and at least two others are shipped");
  }

  // One row per .skn file, named after it, so a failure names the skin.
  void eachSkin_data() {
    QTest::addColumn<QString>("file");
    for (const QString& name : QDir(SkinsFolder()).entryList({QStringLiteral("*.skn")}, QDir::Files))
      QTest::newRow(qPrintable(name)) << name;
  }

  // The style sheet is set before the window is built and shown. Waiting for the window to be
  // exposed and processing events after the menu pops up makes sure styles are applied and painted
  // before messages are read. The previous handler is restored before the parse check.
  void eachSkin() {
    QFETCH(QString, file);
    QFile f(SkinsFolder() + QLatin1Char('/') + file);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QString sheet = QString::fromUtf8(f.readAll());
    QVERIFY(!sheet.trimmed().isEmpty());

    g_warnings.clear();
    QtMessageHandler previous = qInstallMessageHandler(RecordMessage);
    qApp->setStyleSheet(sheet);
    Sample sample;
    Build(sample);
    sample.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sample.window));
    sample.menu->popup(QPoint(20, 20));
    QCoreApplication::processEvents();
    qInstallMessageHandler(previous);
    // Only messages containing "parse", in any case, fail the row; other warnings are collected
    // but ignored.
    QStringList parse_errors = g_warnings.filter(QStringLiteral("parse"), Qt::CaseInsensitive);
    QVERIFY2(parse_errors.isEmpty(), qPrintable(parse_errors.join(QLatin1Char('\n'))));

    // Colours the program sets are still the ones painted.
    QVERIFY2(Shows(sample.coloured_label, kLabelInk), "a label's own palette colour was overridden");
    QVERIFY2(Shows(sample.tip->viewport(), kTipInk), "the tip view's text colour was overridden");
    QVERIFY2(Shows(sample.tip->viewport(), kTipPaper), "the tip view's paper colour was overridden");
    QVERIFY2(Shows(sample.tile, kTileInk), "a sound tile's caption colour was overridden");

    // When this variable names a folder, a picture of the window and one of the open menu are
    // saved for each skin, named after the skin file.
    const QString shots = qEnvironmentVariable("SONORITH_SKIN_SHOTS");
    if (!shots.isEmpty()) {
      QDir().mkpath(shots);
      sample.window.grab().save(shots + QLatin1Char('/') + file + QStringLiteral(".png"));
      sample.menu->grab().save(shots + QLatin1Char('/') + file + QStringLiteral(".menu.png"));
    }
    // The app style sheet is cleared so the next row starts from the plain style. sample is
    // destroyed when the row ends.
    sample.menu->hide();
    qApp->setStyleSheet(QString());
  }
};

QTEST_MAIN(SkinsTest)
#include "skins_test.moc"
