#include <morvex/Vector3Helper.h>

namespace morvex {

void Vector3Helper::Init(float x, float y, float z) { value_ = Vector3(x, y, z); }
const Vector3& Vector3Helper::ToVector3() const { return value_; }
float Vector3Helper::GetX() const { return value_.x; }
float Vector3Helper::GetY() const { return value_.y; }
float Vector3Helper::GetZ() const { return value_.z; }

}  // namespace morvex
