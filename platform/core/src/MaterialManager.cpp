#include <morvex/MaterialManager.h>

#include <algorithm>

#include <morvex/Color.h>
#include <morvex/Material.h>
#include <morvex/SceneItemFactory.h>

namespace morvex {

namespace {

struct StockLook {
  const char* name;
  Vector3 colour;
  bool transparent;
};

const StockLook kStock[MaterialManager::StockCount] = {
    {"Stock White", {1.0f, 1.0f, 1.0f}, false},  {"Stock Grey", {0.5f, 0.5f, 0.5f}, false},
    {"Stock Black", {0.0f, 0.0f, 0.0f}, false},  {"Stock Red", {1.0f, 0.0f, 0.0f}, false},
    {"Stock Green", {0.0f, 1.0f, 0.0f}, false},  {"Stock Blue", {0.0f, 0.0f, 1.0f}, false},
    {"Stock Yellow", {1.0f, 1.0f, 0.0f}, false}, {"Stock Translucent White", {1.0f, 1.0f, 1.0f}, true},
};

// Stock items come from factories of their own (with the CLSIDs of the SDK's
// core factories), alive for the process, so they exist whatever the SDK has
// registered.
template <class T>
AbstractSceneItemFactory& FactoryFor(SceneItemType type, const char* clsid, const char* name, uint8_t flags) {
  static auto* own = new SceneItemFactory<T>(type, clsid, name, "Core", flags);
  return *own;
}

}  // namespace

MaterialManager& MaterialManager::GetInstance() {
  // Never destroyed: materials held by static scenes leave it during exit.
  static MaterialManager* instance = new MaterialManager;
  return *instance;
}

Material* MaterialManager::ItemWithId(int id) {
  for (auto it = materials_.rbegin(); it != materials_.rend(); ++it) {
    if ((*it)->GetId() == id) return *it;
  }
  return nullptr;
}

Material* MaterialManager::GetStockMaterial(int stock) {
  if (stock < 0 || stock >= StockCount) return nullptr;
  if (stock_[stock]) return stock_[stock];
  const StockLook& look = kStock[stock];
  auto* material = static_cast<Material*>(
      FactoryFor<Material>(SceneItemType::Material, "{9281AEBB-E2CF-4adf-AB4B-60187B395414}", "Material", 1).Create());
  auto* colour = static_cast<Color*>(
      FactoryFor<Color>(SceneItemType::Color, "{6A1F3C20-0024-4B7E-9C2D-8E5F4A3B2C24}", "Color", 0).Create());
  material->EnsureMaps();
  colour->EnsureMaps();
  material->SetInstanceName(look.name);
  material->SetIsTransparent(look.transparent);
  colour->SetColor(look.colour);
  material->InsertChildAtIndex(*colour, -1);
  material->SetIsStockObject(true);
  material->AddRef();  // the manager's reference, never given back
  stock_[stock] = material;
  return material;
}

int MaterialManager::Size() const { return static_cast<int>(materials_.size()); }

Material* MaterialManager::ItemAtIndex(int index) {
  if (index < 0 || index >= Size()) return nullptr;
  return materials_[static_cast<size_t>(index)];
}

void MaterialManager::Add(Material* material) {
  if (!material || std::find(materials_.begin(), materials_.end(), material) != materials_.end()) return;
  materials_.push_back(material);
}

void MaterialManager::Remove(Material* material) {
  materials_.erase(std::remove(materials_.begin(), materials_.end(), material), materials_.end());
  for (Material*& stock : stock_) {
    if (stock == material) stock = nullptr;
  }
}

}  // namespace morvex
