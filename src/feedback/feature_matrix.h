#pragma once
// A sequence of feature vectors of equal length, one per analysis frame, stored frame
// after frame.
#include <cstddef>
#include <vector>

namespace sonorith {

class FeatureMatrix {
 public:
  FeatureMatrix() = default;
  FeatureMatrix(int frames, int dims) { Resize(frames, dims); }

  void Resize(int frames, int dims) {
    frames_ = frames > 0 ? frames : 0;
    dims_ = dims > 0 ? dims : 0;
    values_.assign(static_cast<size_t>(frames_) * static_cast<size_t>(dims_), 0.0f);
  }
  int frames() const { return frames_; }
  int dims() const { return dims_; }
  bool empty() const { return frames_ == 0; }
  float* Frame(int i) { return values_.data() + static_cast<size_t>(i) * static_cast<size_t>(dims_); }
  const float* Frame(int i) const {
    return values_.data() + static_cast<size_t>(i) * static_cast<size_t>(dims_);
  }
  // Frames [begin, end) as a matrix of their own.
  FeatureMatrix Slice(int begin, int end) const {
    FeatureMatrix out(end - begin, dims_);
    for (int i = 0; i < out.frames(); ++i)
      for (int d = 0; d < dims_; ++d) out.Frame(i)[d] = Frame(begin + i)[d];
    return out;
  }

 private:
  int frames_ = 0;
  int dims_ = 0;
  std::vector<float> values_;
};

}  // namespace sonorith
