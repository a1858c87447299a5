// Per-query cost of the terrain's height and line tests on a 1025 x 1025
// grid. The floor is a bilinear lookup straight in the height rows; the
// ceiling is the mesh's own test of every triangle.
#include <Landscape/Terrain.h>

#include <morvex/Mesh.h>
#include <morvex/SceneItemFactory.h>

#include <benchmark/benchmark.h>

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

struct Fixture {
  Fixture()
      : factory(morvex::SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}", "Terrain", "Terrain",
                morvex::AbstractSceneItemFactory::IsPickableSceneItem),
        rows(Size, std::vector<float>(Size)) {
    for (int r = 0; r < Size; ++r) {
      for (int c = 0; c < Size; ++c) {
        rows[r][c] = 0.5f + 0.25f * std::sin(0.013f * c) * std::cos(0.017f * r) + 0.1f * std::sin(0.2f * (r + c));
      }
    }
    terrain = static_cast<Terrain*>(factory.Create());
    terrain->AddRef();
    terrain->SetWidth(Size);
    terrain->SetHeight(Size);
    terrain->SetBlockScale(BlockScale);
    terrain->SetHeightScale(HeightScale);
    terrain->Load(rows);
    terrain->GetMesh();
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-Half * 0.95f, Half * 0.95f);
    for (int i = 0; i < 1024; ++i) points.emplace_back(across(random), 0.0f, across(random));
  }
  ~Fixture() { terrain->Release(); }

  // Bilinear straight in the rows: the least a height query can cost.
  float Bilinear(float x, float z) const {
    const float fx = (x + Half) / BlockScale, fz = (z + Half) / BlockScale;
    const int c = static_cast<int>(fx), r = static_cast<int>(fz);
    const float dx = fx - c, dz = fz - r;
    const float top = rows[r][c] + (rows[r][c + 1] - rows[r][c]) * dx;
    const float bottom = rows[r + 1][c] + (rows[r + 1][c + 1] - rows[r + 1][c]) * dx;
    return (top + (bottom - top) * dz) * HeightScale;
  }

  morvex::SceneItemFactory<Terrain> factory;
  std::vector<std::vector<float>> rows;
  Terrain* terrain = nullptr;
  std::vector<Vector3> points;
};

Fixture& Shared() {
  static Fixture fixture;
  return fixture;
}

void BareBilinearLookup(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.Bilinear(p.x, p.z));
  }
}
BENCHMARK(BareBilinearLookup);

void GetHeightAt(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(f.terrain->GetHeightAt(f.points[i++ & 1023]));
}
BENCHMARK(GetHeightAt);

void ShortVerticalLineTest(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  Vector3 hit;
  for (auto _ : state) {
    const Vector3& p = f.points[i++ & 1023];
    benchmark::DoNotOptimize(f.terrain->LineTest(Vector3(p.x, 40.0f, p.z), Vector3(p.x, -5.0f, p.z), hit));
  }
}
BENCHMARK(ShortVerticalLineTest);

// Corner to corner, dropping 25 units over about 1450: it crosses roughly
// 2000 cells before it meets the ground, if it does.
Vector3 LongFrom(const Vector3& p) { return Vector3(-Half * 0.99f, 35.0f, p.z * 0.2f - Half * 0.8f); }
Vector3 LongTo(const Vector3& p) { return Vector3(Half * 0.99f, 10.0f, -p.z * 0.2f + Half * 0.8f); }

void LongShallowLineTest(benchmark::State& state) {
  Fixture& f = Shared();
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
