#pragma once
// A pickable height-map terrain: a regular grid of triangles built from a raw
// height file, a buffer or rows of floats, centred on the item's origin. It
// answers height and line queries in world space and can share its mesh by
// name through the MeshManager.

#include <Landscape/LandscapeExport.h>

#include <morvex/HeightMap.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/Surface.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvex {

class Buffer;
class Mesh;
class TerrainHeightShortcut;
class TerrainSamples;

class LANDSCAPE_EXPORT Terrain : public PickableSceneItem, public HeightMap, public Surface {
 public:
  // The answer of a height query where there is no ground: the smallest
  // positive normal float. Compare with a tolerance.
  static const float InvalidHeight;

  explicit Terrain(AbstractSceneItemFactory&);
  ~Terrain() override;

  // Copies the six grid parameters, not the meshes; the copy rebuilds from
  // its file at its next draw.
  Terrain& operator=(const Terrain&);
  SceneItem& operator=(const SceneItem&) override;

  BoundedObject* GetBoundedObject() override;
  void Serialize(Archive&) override;
  void ExtendPropertyMap() override;
  void ExtendSignalMap() override;
  void ExtendSlotMap() override;
  // Reloads from the file first when a parameter changed. A file that
  // cannot be used is reported on standard error once, not re-read every
  // frame; the last good grid stays.
  void RenderPickable(double time, IRenderer&, bool pickPass) override;
  // Also makes the height query look at the new world matrix again.
  void OnTransformChanged() override;

  // Compiles a freshly built grid on first use; null before any build.
  Mesh* GetMesh() const override;
  // The setters only store and mark the grid for rebuilding at the next draw.
  void SetWidth(int) override;
  int GetWidth() const override;
  void SetHeight(int) override;
  int GetHeight() const override;
  void SetHeightScale(float) override;
  float GetHeightScale() const override;
  void SetBlockScale(float) override;
  float GetBlockScale() const override;

  // Nearest crossing of the world segment with the ground; a miss leaves
  // hit untouched.
  bool LineTest(const Vector3& from, const Vector3& to, Vector3& hit) override;
  const std::string& GetSurfaceName() const override;
  // Sets y to the ground height under the point (InvalidHeight off the grid).
  void AdjustPoint(Vector3&) override;

  const std::string& GetFilename() const;
  void SetFilename(const std::string&);
  int GetBitsPerPixel() const;
  void SetBitsPerPixel(int);
  // Whether built grids are registered with the MeshManager (default true).
  void SetCachesMesh(bool);

  // World height of the ground under a world point, edges of the grid
  // included; InvalidHeight off the grid or before the first build.
  float GetHeightAt(const Vector3&) const;

  // From the file named by "Data"; nothing when no file is named. Bad input
  // throws morvex::Exception and leaves the terrain as it was.
  void Load();
  // Width x height unsigned little-endian samples of 8, 16 or 32 bits,
  // normalised to 0..1.
  void Load(const Buffer&);
  // Rows of heights used as they are; the first height rows must each
  // hold at least width values.
  void Load(const std::vector<std::vector<float>>&);

 protected:
  // Makes a freshly built grid current, compiles it and registers it.
  void UpdateMesh();

 private:
  // The layout of a built mesh, kept with it: queries read the mesh, and
  // the parameters may have changed since it was built.
  struct Grid {
    int width = 0;
    int height = 0;
    float blockScale = 0.0f;
  };

  void LoadBuffer(const Buffer&, const std::string& meshName);
  template <class SampleAt>
  void BuildGrid(SampleAt sampleAt, const std::string& meshName);
  template <class SampleAt>
  void FillGrid(Mesh&, SampleAt sampleAt) const;
  void CheckGridParameters() const;
  std::string CachedMeshName() const;
  [[noreturn]] void Fail(const std::string& message) const;
  // The compact copy of the current grid, made current and compiled first;
  // null when there is no grid to query.
  const TerrainSamples* QuerySamples() const;
  // GetHeightAt through the whole world matrix and its inverse; arms the
  // short way when it holds.
  float HeightThroughWorldMatrices(const Vector3&) const;
  // After a new current or pending mesh.
  void ForgetSamples();

  std::string filename_;
  int bitsPerPixel_ = 8;
  int width_ = 257;
  int height_ = 257;
  float heightScale_ = 30.0f;
  float blockScale_ = 2.0f;
  Mesh* mesh_ = nullptr;
  Mesh* pendingMesh_ = nullptr;
  uint8_t flags_ = CacheMesh;
  Grid grid_;
  Grid pendingGrid_;
  // Built for the current mesh at its first query, and again after the
  // mesh changes (a mesh shared by name may be changed by others).
  std::unique_ptr<TerrainSamples> samples_;
  mutable bool samplesValid_ = false;
  mutable unsigned long long samplesMeshChanges_ = 0;
  // While the world matrix does not rotate, a height query needs only a
  // scale and an offset per axis of it. Whether it rotates is looked at
  // again after every transform change.
  mutable bool rotationChecked_ = false;
  mutable bool rotates_ = true;
  // Armed by a query through the whole matrices that finds it holds.
  std::unique_ptr<TerrainHeightShortcut> shortcut_;

  static const uint8_t ReloadNeeded = 1, CacheMesh = 2;
};

// No class test: pass only items made by the Terrain factory.
LANDSCAPE_EXPORT Terrain* CastSceneItemToTerrain(SceneItem*);

}  // namespace morvex
