#include <morvex/DepthFunction.h>

#include <morvex/Archive.h>
#include <morvex/IRenderer.h>
#include <morvex/Property.h>

namespace morvex {

DepthFunction::DepthFunction(AbstractSceneItemFactory& factory) : SceneItem(factory) {}
DepthFunction::~DepthFunction() = default;

int DepthFunction::GetFunction() const { return function_; }
void DepthFunction::SetFunction(int value) { function_ = value; }

void DepthFunction::Render(double, IRenderer& renderer) { renderer.SetDepthFunction(*this); }

SceneItem& DepthFunction::operator=(const SceneItem& other) {
  if (this == &other) return *this;
  SceneItem::operator=(other);
  if (auto* typed = dynamic_cast<const DepthFunction*>(&other)) {
    function_ = typed->function_;
  }
  return *this;
}

// After the item record: function (int32).
void DepthFunction::Serialize(Archive& archive) {
  SceneItem::Serialize(archive);
  int32_t function = function_;
  archive.Transfer(function);
  function_ = function;
}

void DepthFunction::ExtendPropertyMap() {
  SceneItem::ExtendPropertyMap();
  if (!properties_) return;
  properties_->push_back(new TypedProperty<int>("Function", Delegate0<int>(this, &DepthFunction::GetFunction),
                                                Delegate1<int>(this, &DepthFunction::SetFunction)));
}

}  // namespace morvex
