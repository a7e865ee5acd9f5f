#pragma once
// The picture of a player: the newest frame drawn scaled (keeping its shape) into
// a black field, or a line asking for a video while there is none. Frames arrive
// in a video sink of its own, in main memory, and are converted only when painted.
// (Qt's own video widget hands the back end an OpenGL context, which under X11
// can leave a second video stalled before its first frame; a plain widget avoids
// that and can be grabbed like any other.)
#include <QImage>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace sonorith {

class TVideoPicture : public QWidget {
  Q_OBJECT
 public:
  explicit TVideoPicture(QWidget* parent = nullptr);
  ~TVideoPicture() override;

  QVideoSink* Sink() { return &sink_; }
  // The newest frame as an image (null when there is none).
  QImage Frame() const;
  // Forgets the frame shown (nothing loaded any more).
  void Clear();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVideoFrame frame_;  // before the sink: a sink being destroyed may still hand over a frame
  QVideoSink sink_;
};

}  // namespace sonorith
