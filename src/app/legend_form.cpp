/*
 * Builds the floating help window in code: the colour legend, the recorder group, the other
 * settings group and the tip line. It then fills the resource box from Dorvoweb.inf and wires
 * widget signals to the form's own signals. The form itself only plays two sample sounds and maps
 * F1 to F4 and keys 1 to 4 onto signals; everything else is re-emitted for whoever connects. Each
 * widget's object name equals its member name, and the two save boxes are kept from being checked
 * together.
 */
#include "app/legend_form.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/clickable_label.h"
#include "app/color_button.h"
#include "app/web_resources.h"
#include "audio/audio_device.h"
#include "ui/message_dialog.h"
#include "utils/file_names.h"

namespace sonorith {
namespace {

// The template for "None", used only when Dorvoweb.inf has no "None" entry, because
// std::map::emplace leaves an existing key alone.
constexpr const char* kNoneTemplate = "Profession/demo4.php?word=%word%;0;false;true;true";

// Returns the same pointer, so creating, naming and assigning a widget fit in one expression.
template <typename W>
W* Named(W* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

// A microphone drawn in the given colour; crossed out when it is off.
QPixmap Microphone(const QColor& colour, bool crossed) {
  // Drawn at twice the size with a device pixel ratio of 2, so it occupies 22 by 26 logical pixels
  // yet stays sharp on dense screens. Every coordinate below is logical.
  const qreal ratio = 2;
  QPixmap pixmap(QSize(22, 26) * ratio);
  pixmap.setDevicePixelRatio(ratio);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(7, 2, 8, 13), 4, 4);  // the head
  p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  // Qt takes arc angles in sixteenths of a degree. Starting at 200 degrees and sweeping 140
  // reaches 340 through the bottom, which gives a U under the head.
  p.drawArc(QRectF(4, 5, 14, 14), 200 * 16, 140 * 16);  // the holder
  p.drawLine(QPointF(11, 19), QPointF(11, 23));         // the stand
  p.drawLine(QPointF(7, 23.5), QPointF(15, 23.5));      // its foot
  // The cross is a fixed grey, so it shows whatever colour the microphone has.
  if (crossed) {
    p.setPen(QPen(QColor(90, 90, 90), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 3), QPointF(19, 22));
  }
  return pixmap;
}

}  // namespace

// Qt::Tool makes a floating tool window owned by the main window. It is not modal, so the main
// window keeps working while it is open.
TLegendForm::TLegendForm(const std::string& exe_dir, QWidget* main_window)
    : QDialog(main_window, Qt::Tool), exe_dir_(exe_dir) {
  setObjectName(QStringLiteral("TLegendForm"));
  setWindowTitle(QStringLiteral(" (F1) Help Window"));
  setModal(false);

  auto* layout = new QVBoxLayout(this);
  layout->setSpacing(6);

  auto* legend = new QGroupBox(QStringLiteral("Legend"), this);
  auto* grid = new QGridLayout(legend);
  // Each entry holds the address of its member, so the loop stores every created button in that
  // member. The table order is the row order, rows 0 to 4.
  struct Sample {
    TColorButton** button;
    const char* name;
    const char* text;
  } samples[] = {
      {&m_btn_letters, "m_btn_letters", "Letters : These letters are pronounced in the most basic form."},
      {&m_btn_silent_letters, "m_btn_silent_letters", "Silent Letters : These letters are not pronounced. "},
      {&m_btn_pattern_letters, "m_btn_pattern_letters", "Pattern Letters: The rules apply. See the tips."},
      {&m_btn_except_letters, "m_btn_except_letters", "Exception Letters: The usual rules do not apply."},
      {&m_btn_hint_letters, "m_btn_hint_letters",
       "Hint Letters: These letters offer hints for the pattern or exception letters."},
  };
  int row = 0;
  for (const auto& s : samples) {
    *s.button = new TColorButton(QString::fromLatin1(s.name), QString(), legend);
    (*s.button)->setFixedSize(28, 22);
    (*s.button)->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(*s.button, row, 0);
    auto* label = new QLabel(QString::fromLatin1(s.text), legend);
    label->setWordWrap(true);
    grid->addWidget(label, row++, 1);
  }
  // The schwa row is built by hand because its caption mixes two clickable labels with plain text.
  // It takes row 5, the one after the loop.
  m_btn_schwa_letters = new TColorButton(QStringLiteral("m_btn_schwa_letters"), QString(), legend);
  m_btn_schwa_letters->setFixedSize(28, 22);
  m_btn_schwa_letters->setFocusPolicy(Qt::NoFocus);
  grid->addWidget(m_btn_schwa_letters, row, 0);
  auto* schwa_row = new QHBoxLayout;
  m_lb_schwa_letters =
      new TClickableLabel(QStringLiteral("m_lb_schwa_letters"), QStringLiteral("Schwa Letters:"), legend);
  schwa_row->addWidget(m_lb_schwa_letters);
  schwa_row->addWidget(new QLabel(QStringLiteral("a, e, i, o, or u that sound like \"a\" in"), legend));
  m_lb_ago = new TClickableLabel(QStringLiteral("m_lb_ago"), QStringLiteral("ago."), legend);
  schwa_row->addWidget(m_lb_ago);
  schwa_row->addStretch();
  grid->addLayout(schwa_row, row++, 1);
  // Spans both columns and starts hidden.
  m_lb_warning = Named(
      new QLabel(QStringLiteral("Note: The colors in two vowels rules have different meanings."), legend),
      "m_lb_warning");
  m_lb_warning->setWordWrap(true);
  m_lb_warning->hide();
  grid->addWidget(m_lb_warning, row++, 0, 1, 2);
  layout->addWidget(legend);

  auto* record = new QGroupBox(QStringLiteral("Record"), this);
  auto* record_layout = new QHBoxLayout(record);
  m_btn_record = Named(new QPushButton(QStringLiteral("F2"), record), "m_btn_record");
  m_btn_record->setToolTip(QStringLiteral("Record your voice"));
  m_btn_stop = Named(new QPushButton(QStringLiteral("F3"), record), "m_btn_stop");
  m_btn_stop->setToolTip(QStringLiteral("Stop"));
  m_btn_play = Named(new QPushButton(QStringLiteral("F4"), record), "m_btn_play");
  m_btn_play->setToolTip(QStringLiteral("Play your recording"));
  // Both images sit in the layout. ShowRecorderButtons shows one of them, and at start only the
  // crossed-out one is visible.
  m_img_enable_microphone = Named(new QLabel(record), "m_img_enable_microphone");
  m_img_enable_microphone->setPixmap(Microphone(QColor(200, 40, 40), false));
  m_img_enable_microphone->setToolTip(QStringLiteral("Recording"));
  m_img_enable_microphone->hide();
  m_img_disable_microphone = Named(new QLabel(record), "m_img_disable_microphone");
  m_img_disable_microphone->setPixmap(Microphone(QColor(150, 150, 150), true));
  m_img_disable_microphone->setToolTip(QStringLiteral("Not recording"));
  m_cb_save_voice = Named(new QCheckBox(QStringLiteral("Save to a file"), record), "m_cb_save_voice");
  m_cb_save_as_the_word =
      Named(new QCheckBox(QStringLiteral("Save as the word"), record), "m_cb_save_as_the_word");
  // Starts checked while "Save to a file" starts unchecked, so the rule that at most one is
  // checked holds from the start.
  m_cb_save_as_the_word->setChecked(true);
  for (QWidget* w : {static_cast<QWidget*>(m_btn_record), static_cast<QWidget*>(m_btn_stop),
                     static_cast<QWidget*>(m_btn_play), static_cast<QWidget*>(m_img_enable_microphone),
                     static_cast<QWidget*>(m_img_disable_microphone)})
    record_layout->addWidget(w);
  auto* save_column = new QVBoxLayout;
  save_column->addWidget(m_cb_save_voice);
  save_column->addWidget(m_cb_save_as_the_word);
  record_layout->addLayout(save_column);
  record_layout->addStretch();
  layout->addWidget(record);

  auto* other = new QGroupBox(QStringLiteral("Other Settings"), this);
  auto* other_layout = new QGridLayout(other);
  m_cb_APA = Named(new QCheckBox(QStringLiteral("Apply APA"), other), "m_cb_APA");
  m_cb_display_hidden_words =
      Named(new QCheckBox(QStringLiteral("Display Hidden Words"), other), "m_cb_display_hidden_words");
  m_cb_display_tips = Named(new QCheckBox(QStringLiteral("Display Tips"), other), "m_cb_display_tips");
  // Hidden, yet still placed and connected like the other two boxes.
  m_cb_display_tips->hide();
  m_cb_pic_type = Named(new QComboBox(other), "m_cb_pic_type");
  m_cb_pic_type->setToolTip(QStringLiteral("Online resources"));
  other_layout->addWidget(m_cb_APA, 0, 0);
  other_layout->addWidget(m_cb_display_hidden_words, 0, 1);
  other_layout->addWidget(m_cb_display_tips, 0, 2);
  other_layout->addWidget(m_cb_pic_type, 1, 0, 1, 3);
  layout->addWidget(other);

  m_label_tip = Named(new QLabel(this), "m_label_tip");
  m_label_tip->setWordWrap(true);
  m_label_tip->setMinimumHeight(34);
  m_label_tip->setFrameShape(QFrame::StyledPanel);
  layout->addWidget(m_label_tip);

  // Must come after m_cb_pic_type is created, since it fills that box.
  ReadResourceList();

  connect(m_cb_APA, &QCheckBox::clicked, this, &TLegendForm::apaClicked);
  connect(m_cb_display_hidden_words, &QCheckBox::clicked, this, &TLegendForm::displayHiddenWordsClicked);
  connect(m_cb_display_tips, &QCheckBox::clicked, this, &TLegendForm::displayTipsClicked);
  // activated fires only on a user's choice, so the setCurrentIndex(0) in ReadResourceList sends
  // no resourceChanged.
  connect(m_cb_pic_type, &QComboBox::activated, this, &TLegendForm::resourceChanged);
  // Only checking a box clears the other, and unchecking leaves both off. setChecked does not emit
  // clicked, so the two handlers cannot trigger each other.
  connect(m_cb_save_as_the_word, &QCheckBox::clicked, this, [this](bool on) {
    if (on) m_cb_save_voice->setChecked(false);
  });
  connect(m_cb_save_voice, &QCheckBox::clicked, this, [this](bool on) {
    if (on) m_cb_save_as_the_word->setChecked(false);
  });
  connect(m_lb_schwa_letters, &TClickableLabel::clicked, this, &TLegendForm::PlaySchwaSound);
  connect(m_lb_ago, &TClickableLabel::clicked, this, &TLegendForm::PlayAgoSound);
  // Signal-to-signal connections; the button's checked argument is dropped because the form's
  // signals take none.
  connect(m_btn_record, &QPushButton::clicked, this, &TLegendForm::recordClicked);
  connect(m_btn_stop, &QPushButton::clicked, this, &TLegendForm::stopClicked);
  connect(m_btn_play, &QPushButton::clicked, this, &TLegendForm::playClicked);
}

void TLegendForm::PlaySchwaSound() {
  // The schwa sample is found in exe_dir_'s Sounds folder, and the "ago" sample below in
  // Sounds/Samples; both ignore the case of names.
  Audio().SndPlaySound(FindFileNoCase(JoinPath(exe_dir_, "Sounds"), "Schwa_Sound.wav"), true);
}

void TLegendForm::PlayAgoSound() {
  Audio().SndPlaySound(ResolvePathNoCase(exe_dir_, "Sounds/Samples/ago.wav"), true);
}

void TLegendForm::ShowRecorderButtons(bool record, bool stop, bool play, bool microphone_on) {
  m_btn_record->setEnabled(record);
  m_btn_stop->setEnabled(stop);
  m_btn_play->setEnabled(play);
  // The two images take opposite visibility, so exactly one shows.
  m_img_enable_microphone->setVisible(microphone_on);
  m_img_disable_microphone->setVisible(!microphone_on);
}

// "None" is always the first item and the initial choice. Listed names follow in file order, and a
// "None" in the file is skipped so it is not listed twice; its template still replaces the
// built-in one.
void TLegendForm::ReadResourceList() {
  ::sonorith::ResourceTemplates resources = ReadResourceTemplates(FindFileNoCase(exe_dir_, "Dorvoweb.inf"));
  templates_ = resources.templates;
  templates_.emplace("None", kNoneTemplate);  // a "None" line of the file replaces it
  m_cb_pic_type->addItem(QStringLiteral("None"));
  for (const auto& name : resources.listed)
    if (name != "None") m_cb_pic_type->addItem(Q(name));
  m_cb_pic_type->setCurrentIndex(0);
}

void TLegendForm::SetTip(const QString& text) { m_label_tip->setText(text); }

QString TLegendForm::Tip() const { return m_label_tip->text(); }

// Modifiers are ignored. F1 only emits closedByUser and does not close the window itself.
bool TLegendForm::FormKeyDown(int key, Qt::KeyboardModifiers) {
  switch (key) {
    case Qt::Key_F1:
      Q_EMIT closedByUser();
      return true;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4: {
      QPushButton* button = key == Qt::Key_F2 ? m_btn_record : key == Qt::Key_F3 ? m_btn_stop : m_btn_play;
      // A disabled button's key returns false and goes on to the dialog's default handling.
      if (!button->isEnabled()) return false;
      if (key == Qt::Key_F2)
        Q_EMIT recordClicked();
      else if (key == Qt::Key_F3)
        Q_EMIT stopClicked();
      else
        Q_EMIT playClicked();
      return true;
    }
    case Qt::Key_1:
    case Qt::Key_2:
    case Qt::Key_3:
    case Qt::Key_4:
      Q_EMIT keyForwarded(key);
      // Returns false even after forwarding, so keyPressEvent still hands the key to QDialog.
      return false;
    default:
      return false;
  }
}

// Every close, including one from the title bar, emits closedByUser before the default handling.
void TLegendForm::closeEvent(QCloseEvent* event) {
  Q_EMIT closedByUser();
  QDialog::closeEvent(event);
}

void TLegendForm::keyPressEvent(QKeyEvent* event) {
  // Keys FormKeyDown does not handle get QDialog's own handling.
  if (!FormKeyDown(event->key(), event->modifiers())) QDialog::keyPressEvent(event);
}

}  // namespace sonorith
