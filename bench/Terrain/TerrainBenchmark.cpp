// Per-query cost of the terrain's height and line tests on a 1025 x 1025
// grid, against floors in the same run. Height: a bilinear lookup in a plain
// float grid of the same heights, laid out as the terrain keeps them (one
// float a point, row after row; also the ideal layout), and the same lookup
// in the drawn mesh's vertices. Lines: Bullet's height-field ray walk over the
// same heights; the mesh's own test of every triangle is the ceiling.
#include <Landscape/Terrain.h>

#include <morvex/Mesh.h>
#include <morvex/SceneItemFactory.h>

#include <FloorRatio.h>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

namespace {

using morvex::Terrain;
using morvex::Vector3;

constexpr int Size = 1025;
constexpr float BlockScale = 2.0f;
constexpr float HeightScale = 30.0f;
constexpr float Half = (Size - 1) * BlockScale * 0.5f;

// The nearest hit of a ray walk, as a fraction of the ray.
struct NearestHit : btTriangleRaycastCallback {
  NearestHit(const btVector3& from, const btVector3& to) : btTriangleRaycastCallback(from, to) {}
  btScalar reportHit(const btVector3&, btScalar fraction, int, int) override {
    hit = true;
    return fraction;
  }
  bool hit = false;
};

struct Fixture {
  Fixture()
      : factory(morvex::SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", "Terrain",
                morvex::AbstractSceneItemFactory::IsPickableSceneItem),
        rows(Size, std::vector<float>(Size)),
        heights(static_cast<size_t>(Size) * Size) {
    for (int r = 0; r < Size; ++r) {
      for (int c = 0; c < Size; ++c) {
        rows[r][c] = 0.5f + 0.25f * std::sin(0.013f * c) * std::cos(0.017f * r) + 0.1f * std::sin(0.2f * (r + c));
        heights[static_cast<size_t>(r) * Size + c] = rows[r][c] * HeightScale;
      }
    }
    terrain = static_cast<Terrain*>(factory.Create());
    terrain->AddRef();
    terrain->SetWidth(Size);
    terrain->SetHeight(Size);
    terrain->SetBlockScale(BlockScale);
    terrain->SetHeightScale(HeightScale);
    terrain->Load(rows);
    vertices = terrain->GetMesh()->GetVertices().data();
    // Builds what the queries keep beside the mesh before any is timed.
    terrain->GetHeightAt(Vector3(0.0f));
    Vector3 ignored;
    terrain->LineTest(Vector3(0.0f, 100.0f, 0.0f), Vector3(0.0f, -100.0f, 0.0f), ignored);

    lowest = *std::min_element(heights.begin(), heights.end());
    highest = *std::max_element(heights.begin(), heights.end());
    field = std::make_unique<btHeightfieldTerrainShape>(Size, Size, heights.data(), 1.0f, lowest, highest, 1, PHY_FLOAT,
                                                        false);
    field->setLocalScaling(btVector3(BlockScale, 1.0f, BlockScale));
    field->buildAccelerator();

    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-Half * 0.95f, Half * 0.95f);
    for (int i = 0; i < 1024; ++i) points.emplace_back(across(random), 0.0f, across(random));
  }
  ~Fixture() { terrain->Release(); }

  // The cell's corners as the query reads them.
  template <class HeightAt>
  static float Bilinear(float x, float z, HeightAt at) {
    const float fx = (x + Half) / BlockScale, fz = (z + Half) / BlockScale;
    const int c = static_cast<int>(fx), r = static_cast<int>(fz);
    const float dx = fx - c, dz = fz - r;
    const size_t i = static_cast<size_t>(r) * Size + c;
    const float top = at(i) + (at(i + 1) - at(i)) * dx;
    const float bottom = at(i + Size) + (at(i + Size + 1) - at(i + Size)) * dx;
    return top + (bottom - top) * dz;
  }

  // Bullet's shape is centred between its lowest and highest height.
  bool BulletRay(const Vector3& from, const Vector3& to) const {
    const float middle = (lowest + highest) * 0.5f;
    const btVector3 a(from.x, from.y - middle, from.z), b(to.x, to.y - middle, to.z);
    NearestHit nearest(a, b);
    field->performRaycast(&nearest, a, b);
    return nearest.hit;
  }

  morvex::SceneItemFactory<Terrain> factory;
  std::vector<std::vector<float>> rows;
  std::vector<float> heights;
  Terrain* terrain = nullptr;
  const morvex::Vertex* vertices = nullptr;
  float lowest = 0.0f, highest = 0.0f;
  std::unique_ptr<btHeightfieldTerrainShape> field;
  std::vector<Vector3> points;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void HeightFloor_BilinearInTheSameFlatGrid(benchmark::State& state) {
  Fixture& f = Shared();
  const float* heights = f.heights.data();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(Fixture::Bilinear(p.x, p.z, [heights](size_t k) { return heights[k]; }));
  }
}
BENCHMARK(HeightFloor_BilinearInTheSameFlatGrid);

void HeightFloor_BilinearInTheMeshVertices(benchmark::State& state) {
  Fixture& f = Shared();
  const morvex::Vertex* vertices = f.vertices;
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(Fixture::Bilinear(p.x, p.z, [vertices](size_t k) { return vertices[k].Position().y; }));
  }
}
BENCHMARK(HeightFloor_BilinearInTheMeshVertices);

void GetHeightAt(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.terrain->GetHeightAt(f.points[i++ & 1023]));
}
BENCHMARK(GetHeightAt);

Vector3 ShortFrom(const Vector3& p) { return Vector3(p.x, 40.0f, p.z); }
Vector3 ShortTo(const Vector3& p) { return Vector3(p.x, -5.0f, p.z); }

void LineFloor_BulletShortVertical(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.BulletRay(ShortFrom(p), ShortTo(p)));
  }
}
BENCHMARK(LineFloor_BulletShortVertical);

void ShortVerticalLineTest(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  Vector3 hit;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.terrain->LineTest(ShortFrom(p), ShortTo(p), hit));
  }
}
BENCHMARK(ShortVerticalLineTest);

// Corner to corner, dropping 25 units over about 1450: it crosses roughly
// 2000 cells before it meets the ground, if it does.
Vector3 LongFrom(const Vector3& p) { return Vector3(-Half * 0.99f, 35.0f, p.z * 0.2f - Half * 0.8f); }
Vector3 LongTo(const Vector3& p) { return Vector3(Half * 0.99f, 10.0f, -p.z * 0.2f + Half * 0.8f); }

void LineFloor_BulletLongShallow(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.BulletRay(LongFrom(p), LongTo(p)));
  }
}
BENCHMARK(LineFloor_BulletLongShallow);

void LongShallowLineTest(benchmark::State& state) {
  Fixture& f = Shared();
  // The walk must find what a test of every triangle finds.
  morvex::Mesh* mesh = f.terrain->GetMesh();
  for (int k = 0; k < 1024; k += 128) {
    const Vector3& p = f.points[k];
    Vector3 walked(-1.0f), everyTriangle(-1.0f);
    const bool walkHit = f.terrain->LineTest(LongFrom(p), LongTo(p), walked);
    const bool meshHit = mesh->LineTest(LongFrom(p), LongTo(p), everyTriangle);
    if (walkHit != meshHit || glm::length(walked - everyTriangle) > 1e-3f) {
      state.SkipWithError("the walk and the test of every triangle disagree");
      return;
    }
  }
  size_t i = 0;
  Vector3 hit;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.terrain->LineTest(LongFrom(p), LongTo(p), hit));
  }
}
BENCHMARK(LongShallowLineTest);

void LongShallowEveryTriangle(benchmark::State& state) {
  Fixture& f = Shared();
  morvex::Mesh* mesh = f.terrain->GetMesh();
  size_t i = 0;
  Vector3 hit;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(mesh->LineTest(LongFrom(p), LongTo(p), hit));
  }
}
BENCHMARK(LongShallowEveryTriangle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return floorratio::RunWithFloorRatios(argc, argv,
                                           {{"GetHeightAt", "HeightFloor_BilinearInTheSameFlatGrid", "<= 2"},
                                            {"GetHeightAt", "HeightFloor_BilinearInTheMeshVertices", ""},
                                            {"ShortVerticalLineTest", "LineFloor_BulletShortVertical", ""},
                                            {"LongShallowLineTest", "LineFloor_BulletLongShallow", "<= 1"},
                                            {"LongShallowEveryTriangle", "LineFloor_BulletLongShallow", ""}});
}
