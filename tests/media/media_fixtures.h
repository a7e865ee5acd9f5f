#pragma once
// Media files for the player tests, made when the test runs with GStreamer's own
// test sources (gst-launch-1.0): tones, a long quiet recording, a video of colour
// bars, and broken files.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace sonorith::testing {

// Runs a gst-launch-1.0 pipeline that ends in a file sink writing path (which may
// hold blanks); false when it fails.
inline bool RunPipeline(const QString& pipeline, const QString& path) {
  QStringList words{QStringLiteral("-q")};
  words << pipeline.split(QLatin1Char(' '), Qt::SkipEmptyParts) << QStringLiteral("!")
        << QStringLiteral("filesink") << QStringLiteral("location=") + path;
  QProcess gst;
  gst.start(QStringLiteral("gst-launch-1.0"), words);
  return gst.waitForFinished(120000) && gst.exitStatus() == QProcess::NormalExit && gst.exitCode() == 0;
}

// A sine tone of hz, mono 44 100 Hz, as Ogg Vorbis (name ending ".ogg") or WAV (".wav").
inline QString MakeTone(const QDir& dir, const QString& name, double seconds, int hz) {
  const QString path = dir.filePath(name);
  const QString encoder = name.endsWith(QStringLiteral(".wav"))
                              ? QStringLiteral("wavenc")
                              : QStringLiteral("audioconvert ! vorbisenc ! oggmux");
  const QString pipeline =
      QStringLiteral(
          "audiotestsrc wave=sine freq=%1 volume=0.5 samplesperbuffer=4410 num-buffers=%2 ! "
          "audio/x-raw,rate=44100,channels=1 ! %3")
          .arg(hz)
          .arg(static_cast<int>(seconds * 10))
          .arg(encoder);
  return RunPipeline(pipeline, path) ? path : QString();
}

// A long, quiet WAV recording (a low hum at 1000 samples a second, 8-bit): small on
// disk however many hours long.
inline QString MakeLongRecording(const QDir& dir, const QString& name, int seconds) {
  const QString path = dir.filePath(name);
  const QString pipeline =
      QStringLiteral(
          "audiotestsrc wave=sine freq=100 volume=0.1 samplesperbuffer=1000 num-buffers=%1 ! "
          "audio/x-raw,rate=1000,channels=1,format=U8 ! wavenc")
          .arg(seconds);
  return RunPipeline(pipeline, path) ? path : QString();
}

// A WebM (VP8) video of colour bars, 160 x 120 at 15 frames a second, no sound.
inline QString MakeVideo(const QDir& dir, const QString& name, double seconds) {
  const QString path = dir.filePath(name);
  const QString pipeline = QStringLiteral(
                               "videotestsrc pattern=smpte num-buffers=%1 ! "
                               "video/x-raw,width=160,height=120,framerate=15/1 ! vp8enc ! webmmux")
                               .arg(static_cast<int>(seconds * 15));
  return RunPipeline(pipeline, path) ? path : QString();
}

// The first fraction of a file's bytes, as a download cut short leaves it.
inline QString Truncated(const QString& path, const QDir& dir, const QString& name, double fraction) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return QString();
  QByteArray bytes = in.readAll();
  QFile out(dir.filePath(name));
  if (!out.open(QIODevice::WriteOnly)) return QString();
  out.write(bytes.left(static_cast<qsizetype>(bytes.size() * fraction)));
  return out.fileName();
}

inline QString WriteText(const QDir& dir, const QString& name, const QByteArray& text) {
  QFile out(dir.filePath(name));
  if (!out.open(QIODevice::WriteOnly)) return QString();
  out.write(text);
  return out.fileName();
}

}  // namespace sonorith::testing
