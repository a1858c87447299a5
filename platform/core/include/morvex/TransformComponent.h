// The component that holds a transform for its item, with the transform's
// parts set and read one by one and the whole as the property "Transform".
// The core registers its factory, so items take one by its CLSID.
#pragma once

#include <morvex/AbstractComponent.h>
#include <morvex/Transform.h>

namespace morvex {

class TransformComponent : public AbstractComponent {
 public:
  static const char* const ClassId;  // the CLSID of its factory

  TransformComponent();
  ~TransformComponent() override;

  void SetTransform(const Transform&);
  void SetTransformPosition(const Vector3&);
  void SetTransformOrientation(const Quaternion&);
  void SetTransformScale(const Vector3&);
  const Vector3& GetTransformPosition() const;
  const Quaternion& GetTransformOrientation() const;
  const Vector3& GetTransformScale() const;
  const Transform& GetTransform() const;

  void ExtendPropertyMap() override;  // "Transform"

 private:
  Transform transform_;
};

}  // namespace morvex
