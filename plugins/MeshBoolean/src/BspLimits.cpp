#include "BspLimits.h"

namespace morvex {

BspBudget::BspBudget(size_t inputTriangles)
    : inputTriangles_(inputTriangles), remaining_(CutsPerInputTriangle * inputTriangles + CutsAllowance) {}

void BspBudget::Exhausted() const {
  throw BspError("the boolean operation stopped after " +
                 std::to_string(CutsPerInputTriangle * inputTriangles_ + CutsAllowance) +
                 " cuts, the most allowed for " + std::to_string(inputTriangles_) +
                 " input triangles: the operands are degenerate or too finely interleaved for the cutting tolerance");
}

}  // namespace morvex
