// The interface of items that other items can be placed on (a terrain).
#pragma once

#include <morvex/Types.h>

#include <string>

namespace morvex {

class Surface {
 public:
  virtual ~Surface();
  // Nearest hit of the segment from -> to on the surface; a miss leaves hit alone.
  virtual bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit) = 0;
  virtual const std::string& GetSurfaceName() const = 0;
  // Moves a point onto the surface.
  virtual void AdjustPoint(Vector3&) = 0;
};

}  // namespace morvex
