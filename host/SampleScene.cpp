#include "SampleScene.h"

#include "Host.h"
#include "SampleNavigation.h"

#include <morvex/AbstractComponent.h>
#include <morvex/AbstractMeshSceneItem.h>
#include <morvex/AbstractSystem.h>
#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/ClearColor.h>
#include <morvex/ComponentFactory.h>
#include <morvex/ComponentFactoryManager.h>
#include <morvex/Exception.h>
#include <morvex/Font.h>
#include <morvex/IRenderer.h>
#include <morvex/IShader.h>
#include <morvex/IShaderProgram.h>
#include <morvex/Light.h>
#include <morvex/Material.h>
#include <morvex/MaterialManager.h>
#include <morvex/PickableSceneItem.h>
#include <morvex/RCObject.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>
#include <morvex/SceneItemFactory.h>
#include <morvex/SceneRenderer.h>
#include <morvex/Signal.h>
#include <morvex/Slot.h>
#include <morvex/StateAttribute.h>
#include <morvex/Texture.h>
#include <morvex/Transform.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace morvexhost {

namespace {

struct SampleItem {
  // The item's factory: by CLSID when one is given (a module's item), else
  // the first factory of the type (a core item such as a camera or light).
  morvex::SceneItemType type;
  std::string clsid;
  std::string name;
  // The instance name of an earlier entry to add the item under (items
  // seen by the camera go under it); empty: the scene's root.
  std::string parent;
  // Sets the new item up once it is in place; may be null.
  void (*setUp)(morvex::SceneItem& item);
};

void SetUpClearColor(morvex::SceneItem& item) {
  if (auto* clear = morvex::CastSceneItemToClearColor(&item)) {
    clear->SetColor({Background::r / 255.0f, Background::g / 255.0f, Background::b / 255.0f, Background::a / 255.0f});
  }
}

void SetUpCamera(morvex::SceneItem& item) {
  if (auto* camera = morvex::CastSceneItemToCamera(&item)) {
    camera->SetPosition({3.0f, 2.5f, 6.0f});
    camera->SetLookAt({0.0f, 0.0f, 0.0f});
    camera->SetActive(true);
  }
}

void SetUpLight(morvex::SceneItem& item) {
  if (auto* light = morvex::CastSceneItemToLight(&item)) {
    light->SetPosition({4.0f, 6.0f, 4.0f});
    light->SetOn(true);
  }
}

void SetUpBox(morvex::SceneItem& item) {
  if (auto* box = morvex::CastSceneItemToBoxSceneItem(&item)) {
    box->SetMin({-1.0f, -1.0f, -1.0f});
    box->SetMax({1.0f, 1.0f, 1.0f});
  }
}

// The renderer hands a material's colour to GL as the current colour, and no
// item turns fixed-function lighting on; even if one did, lighting would
// ignore that colour (nothing turns colour-material on). So the coloured
// boxes light their colour themselves: a program that shades the current
// colour by GL light 0, the sample light's, lies under their material.
const char* const LitColourVertexShader =
    "#version 120\n"
    "varying vec3 normal;\n"
    "varying vec3 toLight;\n"
    "void main() {\n"
    "  vec4 eye = gl_ModelViewMatrix * gl_Vertex;\n"
    "  normal = gl_NormalMatrix * gl_Normal;\n"
    "  toLight = gl_LightSource[0].position.xyz - eye.xyz * gl_LightSource[0].position.w;\n"
    "  gl_FrontColor = gl_Color;\n"
    "  gl_Position = ftransform();\n"
    "}\n";

const char* const LitColourFragmentShader =
    "#version 120\n"
    "varying vec3 normal;\n"
    "varying vec3 toLight;\n"
    "void main() {\n"
    "  float diffuse = max(dot(normalize(normal), normalize(toLight)), 0.0);\n"
    "  gl_FragColor = vec4(gl_Color.rgb * (0.3 + 0.7 * diffuse), gl_Color.a);\n"
    "}\n";

// Items are held while they are put together, so that whatever is left
// over when the renderer cannot build the program is freed.
bool AddCompiledShader(morvex::SceneItem& program, morvex::SceneItemType type, const char* source) {
  morvex::RCPtr<morvex::SceneItem> item(morvex::SDK::GetInstance().CreateSceneItem(type, "", ""));
  auto* shader = dynamic_cast<morvex::IShader*>(item.get());
  if (shader == nullptr) {
    return false;
  }
  program.InsertChildAtIndex(*item, -1);
  shader->SetSource(source);
  shader->Compile();
  return true;
}

// A material of the stock colour whose program lights it, or the stock
// material itself when the renderer builds no programs.
morvex::RCPtr<morvex::Material> LitStockMaterial(int stock) {
  morvex::RCPtr<morvex::Material> plain(morvex::MaterialManager::GetInstance().GetStockMaterial(stock));
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::RCPtr<morvex::SceneItem> programItem(sdk.CreateSceneItem(morvex::SceneItemType::ShaderProgram, "", ""));
  auto* program = dynamic_cast<morvex::IShaderProgram*>(programItem.get());
  morvex::RCPtr<morvex::Material> material(dynamic_cast<morvex::Material*>(
      sdk.CreateSceneItem(morvex::SceneItemType::Material, plain->GetInstanceName() + " Lit", "")));
  morvex::SceneItem* colour = plain->GetChildCount() > 0 ? plain->GetChildAtIndex(0) : nullptr;
  morvex::RCPtr<morvex::SceneItem> colourCopy(
      colour ? sdk.CreateSceneItem(colour->GetType(), colour->GetInstanceName(), "") : nullptr);
  if (program == nullptr || material.get() == nullptr || colourCopy.get() == nullptr) {
    return plain;
  }
  *colourCopy = *colour;
  material->InsertChildAtIndex(*colourCopy, -1);
  material->InsertChildAtIndex(*programItem, -1);
  try {
    if (!AddCompiledShader(*programItem, morvex::SceneItemType::VertexShader, LitColourVertexShader) ||
        !AddCompiledShader(*programItem, morvex::SceneItemType::FragmentShader, LitColourFragmentShader)) {
      return plain;
    }
    program->Link();
  } catch (const morvex::Exception& error) {
    std::cerr << "Sample scene: the lit colour program did not build: " << error.GetMessage() << "\n";
    return plain;
  }
  return material;
}

// Small boxes in the stock red, green and blue colours beside the big box:
// pickable items that the renderer's material queue draws one material at a time.
void SetUpColouredBox(morvex::SceneItem& item, const morvex::Vector3& centre, int stockMaterial) {
  if (auto* box = morvex::CastSceneItemToBoxSceneItem(&item)) {
    box->SetMin(morvex::Vector3(-0.3f));
    box->SetMax(morvex::Vector3(0.3f));
    box->SetTransformPosition(centre);
    box->SetMaterial(LitStockMaterial(stockMaterial).get());
  }
}

void SetUpRedBox(morvex::SceneItem& item) { SetUpColouredBox(item, {-1.4f, 1.4f, 1.4f}, 3); }
void SetUpGreenBox(morvex::SceneItem& item) { SetUpColouredBox(item, {1.4f, 1.4f, -1.4f}, 4); }
void SetUpBlueBox(morvex::SceneItem& item) { SetUpColouredBox(item, {1.4f, -1.4f, 1.4f}, 5); }

// The sample box wears the renderer's checkerboard: the checkerboard item
// moves under a material of its own, which the box then draws with.
void SetUpCheckerboard(morvex::SceneItem& item) {
  auto* box = dynamic_cast<morvex::PickableSceneItem*>(item.GetRoot()->Find("SampleBox", true));
  if (box == nullptr) {
    return;
  }
  auto* material = dynamic_cast<morvex::Material*>(
      morvex::SDK::GetInstance().CreateSceneItem(morvex::SceneItemType::Material, "SampleCheckerboardMaterial", ""));
  if (material == nullptr) {
    return;
  }
  material->InsertChildAtIndex(item, -1);
  item.SetPropertyValueByName("Color1", morvex::Vector3(0.92f, 0.9f, 0.82f));
  item.SetPropertyValueByName("Color2", morvex::Vector3(0.7f, 0.18f, 0.12f));
  item.SetPropertyValueByName("AvgColor", morvex::Vector3(0.81f, 0.54f, 0.47f));
  item.SetPropertyValueByName("Frequency", 6.0f);
  box->SetMaterial(material);
}

// The Geometry primitives stand around the box, each turned so that what
// makes it itself shows: the cylinder's (a cone's) length, the torus's ring
// and the disk's hole.
void PlaceGeometry(morvex::SceneItem& item, const morvex::Vector3& position, float tiltAboutX) {
  const morvex::Quaternion tilt = glm::angleAxis(tiltAboutX, morvex::Vector3(1.0f, 0.0f, 0.0f));
  item.SetPropertyValueByName("Transform", morvex::Transform(position, tilt, morvex::Vector3(1.0f)));
  // Stock white, shaded by the sample light so that their shapes show.
  if (auto* pickable = dynamic_cast<morvex::PickableSceneItem*>(&item)) {
    pickable->SetMaterial(LitStockMaterial(0).get());
  }
}

void SetUpGeometrySphere(morvex::SceneItem& item) {
  PlaceGeometry(item, {-2.6f, 0.4f, 0.0f}, 0.0f);
  item.SetPropertyValueByName("Radius", 0.9f);
  item.SetPropertyValueByName("Slices", 32);
  item.SetPropertyValueByName("Stacks", 16);
}

void SetUpGeometryCylinder(morvex::SceneItem& item) {
  PlaceGeometry(item, {0.0f, -1.0f, -3.0f}, -1.5707964f);
  item.SetPropertyValueByName("BaseRadius", 0.8f);
  item.SetPropertyValueByName("TopRadius", 0.3f);
  item.SetPropertyValueByName("Length", 2.0f);
  item.SetPropertyValueByName("Slices", 32);
  item.SetPropertyValueByName("Stacks", 4);
}

void SetUpGeometryTorus(morvex::SceneItem& item) {
  PlaceGeometry(item, {2.3f, 0.6f, -1.5f}, -1.0f);
  item.SetPropertyValueByName("MajorRadius", 0.8f);
  item.SetPropertyValueByName("MinorRadius", 0.3f);
  item.SetPropertyValueByName("NumMajor", 32);
  item.SetPropertyValueByName("NumMinor", 16);
}

void SetUpGeometryDisk(morvex::SceneItem& item) {
  PlaceGeometry(item, {2.9f, -1.4f, 0.2f}, -1.0f);
  item.SetPropertyValueByName("InnerRadius", 0.3f);
  item.SetPropertyValueByName("OuterRadius", 0.9f);
  item.SetPropertyValueByName("Stacks", 2);
  item.SetPropertyValueByName("Slices", 32);
}

// The ground: a terrain read from a 16-bit height file of gentle hills that
// the demo writes first, lying below everything else.
constexpr int SampleTerrainSamples = 65;

std::string WriteSampleHeightFile() {
  const std::string path = (std::filesystem::temp_directory_path() / "morvex_sample_terrain.raw").string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (int r = 0; r < SampleTerrainSamples; ++r) {
    for (int c = 0; c < SampleTerrainSamples; ++c) {
      const float h = 0.5f + 0.3f * std::sin(0.2f * c) * std::cos(0.15f * r) + 0.2f * std::sin(0.07f * (c + r));
      const auto sample = static_cast<uint16_t>(std::lround(std::fmin(std::fmax(h, 0.0f), 1.0f) * 65535.0f));
      const char bytes[2] = {static_cast<char>(sample & 0xFF), static_cast<char>(sample >> 8)};
      out.write(bytes, 2);
    }
  }
  out.close();
  if (!out) {
    std::cerr << "Sample scene: cannot write the height file \"" << path << "\"\n";
    return "";
  }
  return path;
}

void SetUpTerrain(morvex::SceneItem& item) {
  const std::string path = WriteSampleHeightFile();
  if (path.empty()) {
    return;
  }
  item.SetPropertyValueByName(
      "Transform", morvex::Transform(morvex::Vector3(0.0f, -2.6f, 0.0f), morvex::Quaternion(1.0f, 0.0f, 0.0f, 0.0f),
                                     morvex::Vector3(1.0f)));
  item.SetPropertyValueByName("Width", SampleTerrainSamples);
  item.SetPropertyValueByName("Height", SampleTerrainSamples);
  item.SetPropertyValueByName("BitDepth", 16);
  item.SetPropertyValueByName("HeightScale", 0.8f);
  item.SetPropertyValueByName("BlockScale", 0.5f);
  // Stock material 4 is green: the ground stands apart from the white items.
  morvex::RCPtr<morvex::Material> green = LitStockMaterial(4);
  item.SetPropertyValueByName("Material", static_cast<morvex::SceneItem*>(green.get()));
  // The first draw reads the file.
  item.SetPropertyValueByName("Data", path);
}

// The final image passes through a vignette: the scene is captured into the
// screen-effects item's framebuffer and drawn back darkening towards the
// corners. A pair that fails to build is reported and the plain scene shows.
const char* const VignetteVertexShader =
    "#version 120\n"
    "attribute vec2 v_coord;\n"
    "varying vec2 f_texcoord;\n"
    "void main() {\n"
    "  gl_Position = vec4(v_coord, 0.0, 1.0);\n"
    "  f_texcoord = (v_coord + 1.0) / 2.0;\n"
    "}\n";

const char* const VignetteFragmentShader =
    "#version 120\n"
    "uniform sampler2D fbo_texture;\n"
    "uniform float Strength;\n"
    "varying vec2 f_texcoord;\n"
    "void main() {\n"
    "  vec2 d = f_texcoord - vec2(0.5);\n"
    "  float shade = clamp(1.0 - Strength * 2.0 * dot(d, d), 0.0, 1.0);\n"
    "  gl_FragColor = vec4(texture2D(fbo_texture, f_texcoord).rgb * shade, 1.0);\n"
    "}\n";

void SetUpVignette(morvex::SceneItem& item) {
  item.SetPropertyValueByName("Vertex shader", std::string(VignetteVertexShader));
  item.SetPropertyValueByName("Fragment shader", std::string(VignetteFragmentShader));
  try {
    item.InvokeVoidSlot("Compile");
    item.InvokeVoidSlot("Link");
  } catch (const morvex::Exception& error) {
    std::cerr << "Sample scene: the vignette's shaders did not build: " << error.GetMessage() << "\n";
    return;
  }
  item.SetPropertyValueByName("Strength", 0.9f);
}

// The OpenGL renderer's texture and font: a small box wearing a checker
// decoded from an image made here (so the demo needs no image file), and a
// line of text over the frame. The entry is the renderer's texture, so the
// two are skipped with any other renderer.
const char* const SampleTextureCLSID = "{85705FE3-026F-4aec-8822-DAE7BCFA34C9}";
const char* const SampleFontFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// An uncompressed 4 x 4 TGA, top row first: a checker of orange and dark blue.
unsigned char* CheckerImage(unsigned& size) {
  std::vector<unsigned char> bytes = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 24, 0x20};
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const bool light = (x + y) % 2 == 0;
      const unsigned char bgr[3] = {static_cast<unsigned char>(light ? 0x20 : 0x70),
                                    static_cast<unsigned char>(light ? 0x90 : 0x20),
                                    static_cast<unsigned char>(light ? 0xF0 : 0x10)};
      bytes.insert(bytes.end(), bgr, bgr + 3);
    }
  }
  size = static_cast<unsigned>(bytes.size());
  auto* image = new unsigned char[bytes.size()];
  std::copy(bytes.begin(), bytes.end(), image);
  return image;
}

// Draws its line of text at the bottom left after the scene (and after the
// camera's view), with a font the renderer makes on the first frame.
class SampleText : public morvex::SceneItem, public morvex::SceneRenderer::Callback {
 public:
  explicit SampleText(morvex::AbstractSceneItemFactory& factory) : SceneItem(factory) {
    morvex::SDK::GetInstance().RegisterRendererCallbackPostRender(*this);
  }
  ~SampleText() override { morvex::SDK::GetInstance().UnRegisterRendererCallbackPostRender(*this); }

  void RenderCallback(double, morvex::IRenderer& renderer) override {
    if (!font_) {
      font_ = renderer.CreateFont(morvex::Font::PixmapFont, 12, SampleFontFace);
    }
    if (!font_) {
      return;
    }
    // A square view of 90 degrees: at depth 1, (-1, -1) to (1, 1) fills the window.
    renderer.PushState(morvex::IRenderer::StateGroup_Unlit);
    renderer.PushMatrix();
    renderer.SetViewTransform(90.0f, 1, 1, 0.5f, 2.0f, morvex::Matrix4(1.0f));
    renderer.SetColor(morvex::Vector3(1.0f, 1.0f, 1.0f));
    font_->Print("Morvex sample scene", -0.92f, -0.9f, -1.0f);
    renderer.PopMatrix();
    renderer.PopState();
  }

 private:
  morvex::RCPtr<morvex::Font> font_;
};

// Items the SDK has no factory for are made from these, kept for the process.
morvex::AbstractSceneItemFactory& SampleTextFactory() {
  static morvex::SceneItemFactory<SampleText> factory(
      morvex::SceneItemType::Extension, "{5a3d1f0e-6b2c-4e8a-9f71-0c4b2d9e8a13}", "SampleText", "Sample", 0);
  return factory;
}

// Switches 2D texturing on for its material and off again when the material
// is undone, so the items drawn after it are not textured.
class SampleTexturing : public morvex::StateAttribute {
 public:
  explicit SampleTexturing(morvex::AbstractSceneItemFactory& factory) : StateAttribute(factory) {
    SetStateType(StateType::TEXTURE_2D);
    SetStateValue(StateValue::ENABLED);
  }
  void ResetRendererState(morvex::IRenderer& renderer) override {
    SetStateValue(StateValue::DISABLED);
    renderer.SetStateAttribute(*this);
    SetStateValue(StateValue::ENABLED);
  }
};

morvex::AbstractSceneItemFactory& SampleTexturingFactory() {
  static morvex::SceneItemFactory<SampleTexturing> factory(
      morvex::SceneItemType::StateAttribute, "{0b6e2c47-93d1-4f5a-8e20-7c1d5a9b3f64}", "StateAttribute", "Sample", 0);
  return factory;
}

// The texture goes into the box's material after the texturing switch: the
// material applies its children in order before the box and undoes them
// backwards after it, so texturing is on and the texture bound only while
// the box draws.
void SetUpSampleTexture(morvex::SceneItem& item) {
  auto* texture = dynamic_cast<morvex::Texture*>(&item);
  morvex::SceneItem* root = item.GetParent();
  morvex::SceneItem* camera = root ? root->Find("SampleCamera", false) : nullptr;
  if (!texture || !camera) {
    return;
  }
  unsigned size = 0;
  unsigned char* image = CheckerImage(size);
  texture->SetImage("SampleChecker.tga", image, size);
  texture->SetMagFilter(morvex::Texture::MagNearest);

  using morvex::SceneItemType;
  morvex::SDK& sdk = morvex::SDK::GetInstance();
  morvex::Material* material =
      morvex::CastSceneItemToMaterial(sdk.CreateSceneItem(SceneItemType::Material, "SampleTexturedMaterial", ""));
  if (!material) {
    return;
  }
  morvex::BoxSceneItem* box =
      morvex::CastSceneItemToBoxSceneItem(sdk.CreateSceneItem(SceneItemType::BoxSceneItem, "SampleTexturedBox", ""));
  if (!box) {
    material->Destroy();
    return;
  }
  morvex::SceneItem* texturing = SampleTexturingFactory().Create();
  texturing->SetInstanceName("SampleTexturing");
  material->InsertChildAtIndex(*texturing, -1);
  material->InsertChildAtIndex(item, -1);
  box->SetMin({-1.9f, -1.0f, 1.6f});
  box->SetMax({-1.1f, -0.2f, 2.4f});
  box->SetMaterial(material);
  camera->InsertChildAtIndex(*box, -1);
  morvex::SceneItem* caption = SampleTextFactory().Create();
  caption->SetInstanceName("SampleText");
  root->InsertChildAtIndex(*caption, -1);
}

// One entry per item of the demo, in drawing order; each module taking part
// appends its own. Set items up through their public interface or by
// property name (SetPropertyValueByName("Transform", ...)), as a script would.
const std::vector<SampleItem>& SampleItems() {
  using morvex::SceneItemType;
  static const std::vector<SampleItem> items = {
      // First, so that everything after it is drawn into its capture.
      {SceneItemType::Extension, "{064153e8-3c73-45cc-a486-ea354e795ee8}", "SampleVignette", "", SetUpVignette},
      {SceneItemType::ClearColor, "", "SampleClearColor", "", SetUpClearColor},
      {SceneItemType::Camera, "", "SampleCamera", "", SetUpCamera},
      {SceneItemType::Light, "", "SampleLight", "SampleCamera", SetUpLight},
      {SceneItemType::BoxSceneItem, "", "SampleBox", "SampleCamera", SetUpBox},
      {SceneItemType::BoxSceneItem, "", "SampleRedBox", "SampleCamera", SetUpRedBox},
      {SceneItemType::BoxSceneItem, "", "SampleGreenBox", "SampleCamera", SetUpGreenBox},
      {SceneItemType::BoxSceneItem, "", "SampleBlueBox", "SampleCamera", SetUpBlueBox},
      {SceneItemType::Extension, "{832c4567-b5b9-458d-8cd2-459e9d19b508}", "SampleSphere", "SampleCamera",
       SetUpGeometrySphere},
      {SceneItemType::Extension, "{FF5C8E87-74B9-4E1E-8628-5CDC1AFB1D23}", "SampleCylinder", "SampleCamera",
       SetUpGeometryCylinder},
      {SceneItemType::Extension, "{9DE338EE-AEA6-4869-B9BA-E2C4951CEF19}", "SampleTorus", "SampleCamera",
       SetUpGeometryTorus},
      {SceneItemType::Extension, "{46293804-5F6C-4302-B992-25060950EFBD}", "SampleDisk", "SampleCamera",
       SetUpGeometryDisk},
      {SceneItemType::Extension, "{6ad841aa-026d-403e-8d24-180e6333a120}", "SampleTerrain", "SampleCamera",
       SetUpTerrain},
      {SceneItemType::CheckerboardShader, "{5B273839-B927-43ab-94CB-8B9B7462E750}", "SampleCheckerboard",
       "SampleCamera", SetUpCheckerboard},
      {SceneItemType::Texture, SampleTextureCLSID, "SampleTexture", "", SetUpSampleTexture},
  };
  return items;
}

// With the dynamics module loaded, a few small boxes drop onto the sample box,
// which holds still as a static body, and come to rest on its top. One fixed
// physics step per frame, so they have landed by the demo's last frame
// however fast the frames are drawn.
void AddFallingPrimitives(morvex::SDK& sdk, std::map<std::string, morvex::SceneItem*>& added) {
  morvex::AbstractComponentFactory* bodies =
      morvex::ComponentFactoryManager::GetInstance().ItemWithCLSID("07AD84D3-50FE-4ED5-BE98-1DE3A9A29867");
  auto camera = added.find("SampleCamera");
  auto ground = added.find("SampleBox");
  if (bodies == nullptr || camera == added.end() || ground == added.end()) {
    return;
  }
  for (morvex::AbstractSystem* system : sdk.GetSystems()) {
    if (system->GetName() != "Physics") {
      continue;
    }
    if (auto* mode = dynamic_cast<morvex::AbstractEnumProperty*>(system->GetPropertyByName("TickMode"))) {
      mode->SetValue(0);
    }
  }
  bodies->Create(*ground->second);  // mass 0: static
  // Stock materials 3, 5 and 6 are red, blue and yellow: the boxes stand
  // apart from the white one they rest on.
  struct Drop {
    const char* name;
    morvex::Vector3 position;
    float turn;
    int material;
  };
  const Drop drops[] = {
      {"SampleFallingBox1", {-0.45f, 1.6f, 0.4f}, 0.4f, 3},
      {"SampleFallingBox2", {0.5f, 2.0f, -0.3f}, -0.7f, 5},
      {"SampleFallingBox3", {0.2f, 2.6f, 0.55f}, 1.1f, 6},
  };
  for (const Drop& drop : drops) {
    morvex::SceneItem* item = sdk.CreateSceneItem(morvex::SceneItemType::BoxSceneItem, drop.name, "");
    if (!item) {
      continue;
    }
    camera->second->InsertChildAtIndex(*item, -1);
    if (auto* box = morvex::CastSceneItemToBoxSceneItem(item)) {
      box->SetMin({-0.25f, -0.25f, -0.25f});
      box->SetMax({0.25f, 0.25f, 0.25f});
    }
    const morvex::Quaternion turn = glm::angleAxis(drop.turn, morvex::Vector3(0.0f, 1.0f, 0.0f));
    item->SetPropertyValueByName("Transform", morvex::Transform(drop.position, turn, morvex::Vector3(1.0f)));
    morvex::SceneItem* material = morvex::MaterialManager::GetInstance().GetStockMaterial(drop.material);
    item->SetPropertyValueByName("Material", material);
    if (morvex::AbstractComponent* body = bodies->Create(*item)) {
      body->SetPropertyValueByName("Mass", 1.0f);
      body->SetPropertyValueByName("Restitution", 0.0f);
    }
    added[drop.name] = item;
  }
}

// Where the emitter drops its spheres: free places on the sample box's top,
// away from the falling boxes, in drop order.
const morvex::Vector3 SphereDrops[] = {{0.75f, 1.9f, 0.8f}, {-0.7f, 1.9f, 0.85f}, {0.75f, 1.9f, 0.15f}};
constexpr int SphereDropCount = static_cast<int>(sizeof(SphereDrops) / sizeof(SphereDrops[0]));

// Listens to the emitter's emissions: moves it to the next drop after each
// one and turns it to "Custom" after the last, so that a few spheres fall
// however fast the frames are drawn.
class SampleDropper : public morvex::SceneItem {
 public:
  explicit SampleDropper(morvex::AbstractSceneItemFactory& factory)
      : SceneItem(factory), emitted_(this, "Emitted", morvex::Delegate0<void>(this, &SampleDropper::Emitted)) {}

  void Watch(morvex::SceneItem& emitter) {
    emitter_ = &emitter;
    if (auto* signal =
            dynamic_cast<morvex::AbstractSceneItemSignal*>(emitter.GetSignalByName("OnRigidBodyMeshEmitted"))) {
      signal->Connect(&emitted_);
    }
  }

 private:
  void Emitted() {
    if (emitter_ == nullptr) {
      return;
    }
    ++drops_;
    if (drops_ < SphereDropCount) {
      emitter_->SetPropertyValueByName("Position", SphereDrops[drops_]);
    } else {
      emitter_->SetPropertyValueByName("EmitMode", 1);
    }
  }

  morvex::VoidSlotForSceneItem emitted_;
  morvex::SceneItem* emitter_ = nullptr;
  int drops_ = 0;
};

morvex::AbstractSceneItemFactory& SampleDropperFactory() {
  static morvex::SceneItemFactory<SampleDropper> factory(
      morvex::SceneItemType::Extension, "{7c2e9a41-58d3-4b6f-a1e0-93f4c6d8b215}", "SampleDropper", "Sample", 0);
  return factory;
}

// With the dynamics module loaded, a small emitter above the sample box drops
// a few small spheres beside the falling boxes. It emits by itself as it is
// drawn, no more often than its rate; the spheres share a mesh made from a
// core sphere item.
void AddSphereEmitter(morvex::SDK& sdk, std::map<std::string, morvex::SceneItem*>& added) {
  auto camera = added.find("SampleCamera");
  if (camera == added.end() || added.find("SampleFallingBox1") == added.end()) {
    return;
  }
  morvex::SceneItem* emitter =
      sdk.CreateSceneItem(morvex::SceneItemType::Extension, "SampleEmitter", "{A0307094-1F04-4F25-BAC4-AB7383A76C59}");
  morvex::RCPtr<morvex::SceneItem> sphere(sdk.CreateSceneItem(morvex::SceneItemType::Sphere, "", ""));
  auto* shape = dynamic_cast<morvex::AbstractMeshSceneItem*>(sphere.get());
  if (emitter == nullptr || shape == nullptr) {
    if (emitter != nullptr) {
      emitter->Destroy();
    }
    return;
  }
  camera->second->InsertChildAtIndex(*emitter, -1);
  sphere->SetPropertyValueByName("Radius", 0.12f);
  emitter->SetPropertyValueByName("Mesh", shape->GetMesh());
  // A small cone pointing down marks the emitter.
  emitter->SetPropertyValueByName(
      "Transform",
      morvex::Transform(SphereDrops[0], morvex::Quaternion(1.0f, 0.0f, 0.0f, 0.0f), morvex::Vector3(0.25f)));
  emitter->SetPropertyValueByName("Direction", morvex::Vector3(0.0f, -1.0f, 0.0f));
  emitter->SetPropertyValueByName("Collision Shape", 0);
  emitter->SetPropertyValueByName("Mass", 0.5f);
  emitter->SetPropertyValueByName("EmitRate", 40);
  emitter->SetPropertyValueByName("Material", static_cast<morvex::SceneItem*>(LitStockMaterial(4).get()));
  SampleDropper* dropper = static_cast<SampleDropper*>(SampleDropperFactory().Create());
  dropper->SetInstanceName("SampleDropper");
  added["SampleCamera"]->GetRoot()->InsertChildAtIndex(*dropper, -1);
  dropper->Watch(*emitter);
  emitter->SetPropertyValueByName("EmitMode", 0);
  added["SampleEmitter"] = emitter;
}

}  // namespace

int BuildSampleScene(morvex::SDK& sdk, morvex::SceneItem& root) {
  std::map<std::string, morvex::SceneItem*> added;
  for (const SampleItem& entry : SampleItems()) {
    morvex::SceneItem* parent = &root;
    if (!entry.parent.empty()) {
      auto found = added.find(entry.parent);
      if (found == added.end()) {
        continue;  // its parent's module is not loaded
      }
      parent = found->second;
    }
    morvex::SceneItem* item = sdk.CreateSceneItem(entry.type, entry.name, entry.clsid);
    if (!item) {
      continue;
    }
    parent->InsertChildAtIndex(*item, -1);
    if (entry.setUp) {
      entry.setUp(*item);
    }
    added[entry.name] = item;
  }
  AddFallingPrimitives(sdk, added);
  AddSphereEmitter(sdk, added);
  AddSampleWalkers(sdk, added);
  return static_cast<int>(added.size());
}

}  // namespace morvexhost
