// The interface of items built from a grid of heights (a terrain), for
// physics shapes that need the grid without knowing the item's class.
#pragma once

namespace morvex {

class Mesh;

class HeightMap {
 public:
  virtual Mesh* GetMesh() const = 0;
  virtual ~HeightMap();
  virtual void SetWidth(int) = 0;
  virtual int GetWidth() const = 0;
  virtual void SetHeight(int) = 0;
  virtual int GetHeight() const = 0;
  virtual void SetHeightScale(float) = 0;
  virtual float GetHeightScale() const = 0;
  virtual void SetBlockScale(float) = 0;
  virtual float GetBlockScale() const = 0;
};

}  // namespace morvex
