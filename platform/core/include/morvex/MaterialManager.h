// Registry of live materials, found by id, and the eight stock materials.
#pragma once

#include <vector>

namespace morvex {

class Material;

class MaterialManager {
 public:
  // Stock material numbers.
  enum Stock { White = 0, Grey, Black, Red, Green, Blue, Yellow, TranslucentWhite, StockCount };

  static MaterialManager& GetInstance();

  Material* ItemWithId(int id);  // latest registered first; none: null
  // Made on first use and kept for the life of the process; outside 0..7: null.
  Material* GetStockMaterial(int stock);
  int Size() const;
  Material* ItemAtIndex(int index);  // bad index: null
  void Add(Material* material);      // called by Material's constructor
  void Remove(Material* material);   // called by Material's destructor

 private:
  MaterialManager() = default;
  std::vector<Material*> materials_;
  Material* stock_[StockCount] = {};
};

}  // namespace morvex
