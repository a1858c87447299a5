#include <morvex/TransformComponent.h>

#include <morvex/ComponentFactory.h>

namespace morvex {

const char* const TransformComponent::ClassId = "{6D1F4A2C-8B37-4E95-A0C6-3B9E7D5F2A18}";

namespace {

ComponentFactory<TransformComponent> transformComponentFactory(TransformComponent::ClassId, "Transform", "Core");

}  // namespace

TransformComponent::TransformComponent() = default;
TransformComponent::~TransformComponent() = default;

void TransformComponent::SetTransform(const Transform& transform) { transform_ = transform; }
void TransformComponent::SetTransformPosition(const Vector3& position) { transform_.Position(position); }
void TransformComponent::SetTransformOrientation(const Quaternion& orientation) { transform_.Orientation(orientation); }
void TransformComponent::SetTransformScale(const Vector3& scale) { transform_.Scale(scale); }
const Vector3& TransformComponent::GetTransformPosition() const { return transform_.Position(); }
const Quaternion& TransformComponent::GetTransformOrientation() const { return transform_.Orientation(); }
const Vector3& TransformComponent::GetTransformScale() const { return transform_.Scale(); }
const Transform& TransformComponent::GetTransform() const { return transform_; }

void TransformComponent::ExtendPropertyMap() {
  AbstractComponent::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<const Transform&, AbstractProperty::TRANSFORM>(
      "Transform", Delegate0<const Transform&>(this, &TransformComponent::GetTransform),
      Delegate1<const Transform&, void>(this, &TransformComponent::SetTransform)));
}

}  // namespace morvex
