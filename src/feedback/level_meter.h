#pragma once
// A live level meter for the practice loop: how loud the microphone hears the learner,
// from quiet (-60 dB) to full scale, green, then amber, then red near clipping. Grey
// while nothing is being recorded.
#include <QWidget>

namespace sonorith {

class LevelMeter : public QWidget {
  Q_OBJECT
 public:
  // The name becomes the object name.
  LevelMeter(const QString& name, QWidget* parent = nullptr);

  // The level in dB below full scale; anything below -60 shows as empty.
  void SetLevel(double db);
  void SetActive(bool active);
  double Level() const { return level_db_; }
  // The share of the meter lit (0..1).
  double Fill() const;
  bool Active() const { return active_; }

  QSize sizeHint() const override { return {110, 14}; }
  QSize minimumSizeHint() const override { return {60, 10}; }

  static constexpr double kFloorDb = -60.0;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double level_db_ = kFloorDb;
  bool active_ = false;
};

}  // namespace sonorith
