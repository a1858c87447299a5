#include "DynamicsTestKit.h"

#include "CoreTest.h"

#include <stdexcept>

#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/SDK.h>
#include <morvex/SceneItemPlugin.h>
#include <morvex/SceneItemPluginManager.h>

#include "RigidBodyComponentSystem.h"

extern "C" morvex::SceneItemPlugin* GetPlugin();

namespace dynamicstest {

using namespace morvex;

SceneItemFactory<CountingItem> DynamicsTest::counterFactory(SceneItemType::Extension,
                                                            "{C0C0C0C0-0000-4000-8000-000000000001}", "CountingItem",
                                                            "Test", 0);

void CountingItem::ExtendSlotMap() {
  SceneItem::ExtendSlotMap();
  slots_->push_back(new VoidSlotForSceneItem(this, "Hit", Delegate0<void>(this, &CountingItem::Hit)));
}

void CountingItem::Hit() {
  ++hits;
  if (onHit) onHit();
}

VoidSlotForSceneItem& CountingItem::HitSlot() {
  auto* slot = dynamic_cast<VoidSlotForSceneItem*>(GetSlotByName("Hit(void)"));
  if (slot == nullptr) throw std::logic_error("CountingItem has no slot \"Hit(void)\"");
  return *slot;
}

void DynamicsTest::SetUp() {
  morvex::testing::ResetCore();
  SDK& sdk = SDK::GetInstance();
  sdk.RegisterFactory(counterFactory);
  sdk.GetSceneItemPluginManager()->Add(*GetPlugin());
  scene = sdk.CreateSceneItem(SceneItemType::Group);
  scene->AddRef();
}

void DynamicsTest::TearDown() {
  ReleaseAll();
  scene->Release();
  morvex::testing::ResetCore();
}

void DynamicsTest::ReleaseAll() {
  for (SceneItem* item : held) item->Release();
  held.clear();
}

BoxSceneItem* DynamicsTest::MakeBox(const Vector3& min, const Vector3& max, const Vector3& position) {
  auto* box = dynamic_cast<BoxSceneItem*>(SDK::GetInstance().CreateSceneItem(SceneItemType::BoxSceneItem));
  box->AddRef();
  held.push_back(box);
  box->Init(min, max);
  box->SetTransformPosition(position);
  return box;
}

RigidBodyObjectComponent* DynamicsTest::AddBody(BoxSceneItem& item, float mass,
                                                RigidBodyObjectComponent::CollisionShape shape) {
  AbstractComponentFactory* factory =
      ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  auto* component = dynamic_cast<RigidBodyObjectComponent*>(factory->Create(item));
  component->SetMass(mass);
  component->SetCollisionShape(shape);
  return component;
}

CountingItem* DynamicsTest::MakeCounter() {
  auto* item = dynamic_cast<CountingItem*>(SDK::GetInstance().CreateSceneItem(counterFactory.GetCLSID()));
  item->AddRef();
  held.push_back(item);
  return item;
}

RigidBodySimulation& DynamicsTest::Simulation() { return *RigidBodyComponentSystem::GetSharedSimulation(); }

void DynamicsTest::Run(int frames, double stepMs) {
  for (int i = 0; i < frames; ++i) {
    now += stepMs;
    SDK::GetInstance().Update(*scene, now);
  }
}

}  // namespace dynamicstest
