// A flat rectangular grid lying in a plane, centred on the point of the plane
// nearest the item's origin (normal times distance).
#pragma once

#include <morvex/Plane.h>
#include <morvex/PrefabricatedMesh.h>

namespace morvex {

class PlaneSceneItem : public PrefabricatedMesh {
 public:
  // Normal +Y through the origin, 10 x 10, one segment each way.
  explicit PlaneSceneItem(AbstractSceneItemFactory&);
  PlaneSceneItem& operator=(const PlaneSceneItem&);
  ~PlaneSceneItem() override;

  // Stored normalised; the point stays on the plane (distance follows it).
  // A zero normal is refused with an exception.
  void SetNormal(const Vector3&);
  const Vector3& GetNormal() const;
  // A point of the plane; the distance becomes dot(normal, point).
  void SetPoint(const Vector3&);
  const Vector3& GetPoint() const;
  // Distance from the origin along the normal; the point becomes normal * distance.
  void SetDistance(float);
  float GetDistance() const;
  void SetWidth(float);
  float GetWidth() const;
  // Stored as given; fewer than 1 build one segment.
  void SetWidthSegments(int);
  int GetWidthSegments() const;
  void SetPlaneDepth(float);
  float GetPlaneDepth() const;
  void SetDepthSegments(int);
  int GetDepthSegments() const;
  // The plane in item space.
  const Plane& GetPlane() const;

  SceneItem& operator=(const SceneItem&) override;
  void BuildMesh() override;
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void OnTransformChanged() override;

 private:
  Plane plane_;
  Vector3 point_;
  float width_ = 10.0f;
  int widthSegments_ = 1;
  float depth_ = 10.0f;
  int depthSegments_ = 1;
};

PlaneSceneItem* CastSceneItemToPlaneSceneItem(SceneItem*);

}  // namespace morvex
