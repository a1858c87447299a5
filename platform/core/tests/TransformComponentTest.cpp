// The transform component: its parts and its "Transform" property, made on
// an item by its core factory, cloned into another item and read back from
// a record; and the by-name values of components, which follow the scene
// items' conversion rules.
#include <morvex/AbstractComponent.h>
#include <morvex/Archive.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Exception.h>
#include <morvex/IODevice.h>
#include <morvex/RCObject.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/TransformComponent.h>
#include <morvex/TransformSceneItem.h>

#include <gtest/gtest.h>

using namespace morvex;

namespace {

AbstractSceneItemFactory& ItemFactory() {
  static SceneItemFactory<TransformSceneItem> factory(SceneItemType::Transform,
                                                      "{8A4C2E61-3F95-4B07-9D1E-6C2B5A7F3E90}", "Item", "Tests", 1);
  return factory;
}

Transform Moved(float x) { return Transform(Vector3(x, 2, 3), Quaternion(0, 1, 0, 0), Vector3(2)); }

TEST(TransformComponentTest, PartsAndTheTransformProperty) {
  TransformComponent component;
  component.SetTransformPosition(Vector3(1, 2, 3));
  component.SetTransformOrientation(Quaternion(0, 0, 1, 0));
  component.SetTransformScale(Vector3(4));
  EXPECT_EQ(Vector3(1, 2, 3), component.GetTransform().Position());
  EXPECT_EQ(Quaternion(0, 0, 1, 0), component.GetTransformOrientation());
  EXPECT_EQ(Vector3(4), component.GetTransformScale());
  EXPECT_EQ(&component.GetTransform().Position(), &component.GetTransformPosition()) << "a view, not a copy";

  ASSERT_EQ(1, component.GetCountOfProperties());
  EXPECT_EQ(AbstractProperty::TRANSFORM, component.GetPropertyAtIndex(0)->GetType());
  EXPECT_TRUE(component.SetPropertyValueByName("Transform", Moved(5)));
  EXPECT_EQ(Vector3(5, 2, 3), component.GetTransformPosition());
  Transform read;
  EXPECT_TRUE(component.GetPropertyValueByName("Transform", read));
  EXPECT_EQ(Vector3(2), read.Scale());

  // Only the transform's own type reaches it.
  Vector3 vector;
  float number = 0;
  EXPECT_FALSE(component.GetPropertyValueByName("Transform", vector));
  EXPECT_FALSE(component.SetPropertyValueByName("Transform", 1.0f));
  EXPECT_FALSE(component.GetPropertyValueByName("Transform", number));
  EXPECT_FALSE(component.SetPropertyValueByName(nullptr, Moved(1)));
  EXPECT_FALSE(component.SetPropertyValueByName("Missing", Moved(1)));
  SceneItem* item = nullptr;
  EXPECT_FALSE(component.GetPropertyValueByName("Transform", static_cast<SceneItem**>(nullptr)));
  EXPECT_FALSE(component.GetPropertyValueByName("Transform", &item));
}

// A component with properties of the number types, to show that a float
// reaches each of them as it does on scene items.
class Numbers : public AbstractComponent {
 public:
  void ExtendPropertyMap() override {
    properties_->push_back(new TypedProperty<int>("Count", Delegate0<int>(this, &Numbers::GetCount),
                                                  Delegate1<int, void>(this, &Numbers::SetCount)));
    properties_->push_back(new TypedProperty<bool>("On", Delegate0<bool>(this, &Numbers::GetOn),
                                                   Delegate1<bool, void>(this, &Numbers::SetOn)));
  }
  int GetCount() { return count; }
  void SetCount(int c) { count = c; }
  bool GetOn() { return on; }
  void SetOn(bool o) { on = o; }
  int count = 0;
  bool on = false;
};

TEST(TransformComponentTest, ComponentValuesFollowTheItemRules) {
  Numbers numbers;
  EXPECT_TRUE(numbers.SetPropertyValueByName("Count", 7.9f));
  EXPECT_EQ(7, numbers.count) << "truncated toward zero";
  EXPECT_TRUE(numbers.SetPropertyValueByName("On", 2.0f));
  EXPECT_TRUE(numbers.on);
  float read = 0;
  EXPECT_TRUE(numbers.GetPropertyValueByName("Count", read));
  EXPECT_EQ(7.0f, read);
  EXPECT_FALSE(numbers.SetPropertyValueByName("Count", "12")) << "a text does not set a number";
  EXPECT_FALSE(numbers.SetPropertyValueByName("Count", static_cast<const char*>(nullptr)));
}

TEST(TransformComponentTest, MadeByItsFactoryClonedAndLoaded) {
  AbstractComponentFactory* factory = ComponentFactoryManager::GetInstance().ItemWithCLSID(TransformComponent::ClassId);
  ASSERT_NE(nullptr, factory);
  EXPECT_EQ("Transform", factory->GetName());
  RCPtr<TransformSceneItem> first(new TransformSceneItem(ItemFactory()));
  RCPtr<TransformSceneItem> second(new TransformSceneItem(ItemFactory()));
  auto* component = dynamic_cast<TransformComponent*>(factory->Create(*first));
  ASSERT_NE(nullptr, component);
  EXPECT_EQ(factory, component->GetFactory());
  EXPECT_EQ(nullptr, factory->Create(*first)) << "one per item";
  component->SetTransform(Moved(9));

  component->CloneInto(*second);
  ASSERT_EQ(1u, second->GetComponents().size());
  auto* clone = dynamic_cast<TransformComponent*>(second->GetComponents()[0]);
  ASSERT_NE(nullptr, clone);
  EXPECT_EQ(Vector3(9, 2, 3), clone->GetTransformPosition());
  EXPECT_EQ(Quaternion(0, 1, 0, 0), clone->GetTransformOrientation());

  TransformComponent orphan;
  EXPECT_THROW(orphan.CloneInto(*second), Exception) << "no factory to make the copy";

  // A record names the factory; the item that already has one gets it back.
  IODevice device;
  device.Open(IODevice::WriteOnly);
  {
    Archive out(device);
    out.WriteString(TransformComponent::ClassId);
    component->Serialize(out);
  }
  device.Open(IODevice::ReadOnly);
  Archive in(device);
  EXPECT_EQ(clone, AbstractComponent::Unserialize(*second, in));
  factory->Remove(*first);
  factory->Remove(*second);
  EXPECT_TRUE(second->GetComponents().empty());
}

}  // namespace
