/*
 * Stores each frame the widget's own sink hands over and repaints; paintEvent converts the frame
 * to an image only then, letterboxed on black, or shows a prompt while there is none, and Clear
 * drops the frame so the prompt returns.
 */
#include "media/video_picture.h"

#include <QPainter>

namespace sonorith {

TVideoPicture::TVideoPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("m_pl_media_picture"));
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMinimumSize(160, 120);
  connect(&sink_, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
    frame_ = frame;
    update();
  });
}

// Cuts the frame handler off before the sink member is destroyed, so no frame it hands over then
// reaches the widget any more.
TVideoPicture::~TVideoPicture() { disconnect(&sink_, nullptr, this, nullptr); }

QImage TVideoPicture::Frame() const { return frame_.isValid() ? frame_.toImage() : QImage(); }

void TVideoPicture::Clear() {
  frame_ = QVideoFrame();
  update();
}

void TVideoPicture::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::black);
  const QImage image = Frame();
  if (image.isNull()) {
    painter.setPen(QColor(200, 200, 200));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Load a video file to watch it here."));
    return;
  }
  QSize size = image.size().scaled(this->size(), Qt::KeepAspectRatio);
  QRect target(QPoint(0, 0), size);
  target.moveCenter(rect().center());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(target, image);
}

}  // namespace sonorith
