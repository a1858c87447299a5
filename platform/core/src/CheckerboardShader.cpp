#include <morvex/CheckerboardShader.h>

#include <morvex/Archive.h>
#include <morvex/Property.h>

namespace morvex {

namespace {

// Passes the object-space position on, so the pattern sticks to the surface.
const char* const kVertexShader =
    "varying vec3 checkerPosition;\n"
    "void main()\n"
    "{\n"
    "  checkerPosition = gl_Vertex.xyz;\n"
    "  gl_Position = ftransform();\n"
    "}\n";

// Cells alternate between Color1 and Color2 by the sign of a product of
// sines; near a cell edge (a sine close to zero) the colour fades to
// AvgColor, which keeps the pattern from shimmering at a distance. The phase
// offset keeps a flat face on an axis plane from sitting on an edge.
const char* const kFragmentShader =
    "uniform vec3 Color1;\n"
    "uniform vec3 Color2;\n"
    "uniform vec3 AvgColor;\n"
    "uniform float Frequency;\n"
    "varying vec3 checkerPosition;\n"
    "void main()\n"
    "{\n"
    "  vec3 s = sin(checkerPosition * Frequency + vec3(0.5));\n"
    "  vec3 cell = mix(Color2, Color1, step(0.0, s.x * s.y * s.z));\n"
    "  float edge = min(min(abs(s.x), abs(s.y)), abs(s.z));\n"
    "  gl_FragColor = vec4(mix(AvgColor, cell, smoothstep(0.0, 0.2, edge)), 1.0);\n"
    "}\n";

}  // namespace

// Born marked changed, so the first draw sends the defaults to the program.
CheckerboardShader::CheckerboardShader(AbstractSceneItemFactory& factory)
    : BranchSceneItem(factory), vertexShaderText_(kVertexShader), fragmentShaderText_(kFragmentShader) {
  SetHasChanged(true);
}

CheckerboardShader::~CheckerboardShader() = default;

void CheckerboardShader::Init() {}

void CheckerboardShader::SetColor1(const Vector3& colour) {
  color1_ = colour;
  SetHasChanged(true);
}
void CheckerboardShader::SetColor2(const Vector3& colour) {
  color2_ = colour;
  SetHasChanged(true);
}
void CheckerboardShader::SetAverageColor(const Vector3& colour) {
  avgColor_ = colour;
  SetHasChanged(true);
}
void CheckerboardShader::SetFrequency(float frequency) {
  frequency_ = frequency;
  SetHasChanged(true);
}

const Vector3& CheckerboardShader::GetColor1() const { return color1_; }
const Vector3& CheckerboardShader::GetColor2() const { return color2_; }
const Vector3& CheckerboardShader::GetAverageColor() const { return avgColor_; }
float CheckerboardShader::GetFrequency() const { return frequency_; }

CheckerboardShader& CheckerboardShader::operator=(const CheckerboardShader& other) {
  if (this == &other) return *this;
  BranchSceneItem::operator=(static_cast<const BranchSceneItem&>(other));
  color1_ = other.color1_;
  color2_ = other.color2_;
  avgColor_ = other.avgColor_;
  frequency_ = other.frequency_;
  return *this;
}

SceneItem& CheckerboardShader::operator=(const SceneItem& other) {
  if (auto* checkerboard = dynamic_cast<const CheckerboardShader*>(&other)) return *this = *checkerboard;
  return BranchSceneItem::operator=(other);
}

// After the branch record: first colour, second colour, average colour,
// frequency.
void CheckerboardShader::Serialize(Archive& archive) {
  BranchSceneItem::Serialize(archive);
  archive.Transfer(color1_);
  archive.Transfer(color2_);
  archive.Transfer(avgColor_);
  archive.Transfer(frequency_);
  if (archive.IsLoading()) SetHasChanged(true);
}

void CheckerboardShader::ExtendPropertyMap() {
  BranchSceneItem::ExtendPropertyMap();
  if (!properties_) return;
  using RGBProperty = TypedProperty<const Vector3&, AbstractProperty::RGB>;
  using Get = Delegate0<const Vector3&>;
  using Set = Delegate1<const Vector3&>;
  properties_->push_back(
      new RGBProperty("Color1", Get(this, &CheckerboardShader::GetColor1), Set(this, &CheckerboardShader::SetColor1)));
  properties_->push_back(
      new RGBProperty("Color2", Get(this, &CheckerboardShader::GetColor2), Set(this, &CheckerboardShader::SetColor2)));
  properties_->push_back(new RGBProperty("AvgColor", Get(this, &CheckerboardShader::GetAverageColor),
                                         Set(this, &CheckerboardShader::SetAverageColor)));
  properties_->push_back(new TypedProperty<float>("Frequency",
                                                  Delegate0<float>(this, &CheckerboardShader::GetFrequency),
                                                  Delegate1<float>(this, &CheckerboardShader::SetFrequency)));
}

}  // namespace morvex
