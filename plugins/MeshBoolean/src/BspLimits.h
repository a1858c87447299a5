#pragma once
// What the boolean operations accept and how much they may make: the range
// of coordinates they are exact in, and a budget of cuts that bounds the
// output (and the time) by the input's size. Breaking either throws
// BspError before anything is returned.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace morvex {

class BspError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Positions (after any world matrix) must be finite and no farther than
// this from the origin on any axis. Below it, the fixed tolerance of 1e-5
// stays well above the rounding of the double-precision cuts; beyond it the
// tolerance means nothing and cutting runs away.
constexpr double MaxCoordinate = 1e6;

// Features (edges, gaps between faces) smaller than about this are merged by
// the tolerance; from here up to MaxCoordinate results are exact.
constexpr double MinFeature = 1e-3;

// A cut turns one convex polygon into two with at most four more corners
// between them, adding at most two triangles to the output; so bounding the
// cuts bounds the output, and the time with it.
constexpr size_t CutsPerInputTriangle = 16;
constexpr size_t CutsAllowance = 2048;

// The most triangles an operation on this many input triangles gives:
// 33 n + 4096.
constexpr size_t MaxOutputTriangles(size_t inputTriangles) {
  return inputTriangles + 2 * (CutsPerInputTriangle * inputTriangles + CutsAllowance);
}

class BspBudget {
 public:
  explicit BspBudget(size_t inputTriangles);

  // Throws once the operation has cut more often than its input allows.
  void SpendCut() {
    if (remaining_ == 0) {
      Exhausted();
    }
    --remaining_;
  }

 private:
  [[noreturn]] void Exhausted() const;

  size_t inputTriangles_;
  size_t remaining_;
};

}  // namespace morvex
