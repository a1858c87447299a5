// A cubic cell of space holding the scene items inserted into it. This
// stand-in keeps one flat list at the root cell (it never subdivides) and
// compares the items it holds by address only: it never reads an item, so an
// entry that someone else appended to its list, or an item destroyed without
// being removed, cannot be dereferenced through it.
#pragma once

#include <morvex/Types.h>

#include <vector>

namespace morvex {

class SceneItem;

class Octree {
 public:
  using Objects = SceneItems;

  Octree();
  Octree(const Vector3& centre, float halfWidth, int stopDepth, Octree* parent);
  Octree(const Vector3& centre, float halfWidth, int stopDepth);
  virtual ~Octree();

  // Sets the cell's extent and depth limit; the items stay.
  void Build(const Vector3& centre, float halfWidth, int stopDepth);
  const Vector3& GetCentre() const;
  float GetHalfWidth() const;
  int GetStopDepth() const;
  // The radius of the sphere around the cell: the half width times sqrt(3).
  float GetRadius() const;
  // A disabled octree still holds its items; `parent` replaces the parent
  // cell when given.
  void SetEnabled(bool enabled, Octree* parent = nullptr);
  bool GetEnabled() const;
  // The cell that now holds the item (this one); an item held already is not
  // added twice.
  Octree* InsertObject(SceneItem&);
  // `all`: every entry of the item, else only the first.
  void FindAndRemoveObject(SceneItem&, bool all = true);
  // Re-files a held item; with one cell nothing moves.
  void ObjectMoved(SceneItem&);
  // Child cells 0..7; the flat stand-in has none: null.
  Octree* GetChild(int index) const;
  bool Contains(SceneItem&) const;
  Octree* GetParent() const;

  Objects objects_;

 private:
  Vector3 centre_{0.0f};
  float halfWidth_ = 0.0f;
  int stopDepth_ = 0;
  bool enabled_ = true;
  Octree* parent_ = nullptr;
};

}  // namespace morvex
