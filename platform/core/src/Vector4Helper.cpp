#include <morvex/Vector4Helper.h>

namespace morvex {

Vector4Helper::~Vector4Helper() = default;

void Vector4Helper::Init(float x, float y, float z, float w) { value_ = Vector4(x, y, z, w); }
const Vector4& Vector4Helper::ToVector4() const { return value_; }
float Vector4Helper::GetX() const { return value_.x; }
float Vector4Helper::GetY() const { return value_.y; }
float Vector4Helper::GetZ() const { return value_.z; }
float Vector4Helper::GetW() const { return value_.w; }

}  // namespace morvex
