#pragma once
// What a boolean result must be, judged against the convex-solid oracle:
// its volume and area, a closed surface and outward faces.

#include "BspModel.h"
#include "support/ConvexSolid.h"
#include "support/SolidChecks.h"

#include <limits>

namespace morvex::test {

enum class Operation { Union, Subtract, Intersect };

const char* NameOf(Operation operation);

BspModel Apply(Operation operation, const BspModel& a, const BspModel& b);

// The solid an operation should enclose, as a signed distance bound.
SolidDistance Combined(Operation operation, const ConvexSolid& a, const ConvexSolid& b);

struct Expected {
  double volume;
  // Unknown (NaN) where the cuts meet exactly, so that the edges can be
  // matched piece by piece instead.
  double area = std::numeric_limits<double>::quiet_NaN();
};

// What the oracle says an operation on two convex solids encloses and the
// area of its surface: each solid's surface splits into the part inside the
// other and the rest.
Expected ExpectedFor(Operation operation, const ConvexSolid& a, const ConvexSolid& b);

// The same with a.IntersectedWith(b) made once for several operations.
Expected ExpectedFor(Operation operation, const ConvexSolid& a, const ConvexSolid& b, const ConvexSolid& both);

// Unindexed output: three fresh vertices per triangle, numbered in order.
void ExpectFanTriangulated(const BspModel& model);

// Volume, closedness and outward faces (vertex normals included).
void ExpectSolid(const BspModel& result, const Expected& expected, const ConvexSolid& a, const ConvexSolid& b,
                 Operation operation);

}  // namespace morvex::test
