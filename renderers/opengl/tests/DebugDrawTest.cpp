// The renderer's debug shapes, checked through GL's feedback mode (what GL
// received, after transformation), and the GL state that the shape, light,
// light-model and camera overloads leave behind.
#include "RendererTestKit.h"

#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>
#include <morvex/Camera.h>
#include <morvex/Light.h>
#include <morvex/LightModel.h>
#include <morvex/Ray.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace morvexgltest {
namespace {

using morvex::Vector3;
using morvex::Vector4;

struct FedVertex {
  Vector3 position;
  Vector4 colour;
};

struct Primitive {
  GLenum kind;  // GL_POINTS, GL_LINES or GL_POLYGON
  std::vector<FedVertex> vertices;
};

// The colour 0xAABBGGRR as GL floats.
Vector4 Colour(unsigned int abgr) {
  return Vector4((abgr & 0xFF) / 255.0f, ((abgr >> 8) & 0xFF) / 255.0f, ((abgr >> 16) & 0xFF) / 255.0f,
                 ((abgr >> 24) & 0xFF) / 255.0f);
}

bool Near(const Vector3& a, const Vector3& b, float tolerance) { return glm::length(a - b) <= tolerance; }

class DebugDrawTest : public RendererTest {
 protected:
  // Draws in feedback mode under an orthographic view of the cube of half
  // size extent around the origin, and maps what GL fed back to object space.
  std::vector<Primitive> Feed(const std::function<void()>& draw, float extent = 20.0f) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-extent, extent, -extent, extent, -extent, extent);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw();
    const GLint used = glRenderMode(GL_RENDER);
    EXPECT_GE(used, 0) << "feedback buffer overflow";

    const auto vertex = [&](GLint& at) {
      FedVertex v;
      v.position =
          Vector3((buffer[at] / Width() * 2.0f - 1.0f) * extent, (buffer[at + 1] / Height() * 2.0f - 1.0f) * extent,
                  -(buffer[at + 2] * 2.0f - 1.0f) * extent);
      v.colour = Vector4(buffer[at + 3], buffer[at + 4], buffer[at + 5], buffer[at + 6]);
      at += 7;
      return v;
    };
    std::vector<Primitive> primitives;
    for (GLint at = 0; at < used;) {
      const auto token = static_cast<GLint>(buffer[at++]);
      Primitive p;
      if (token == GL_POINT_TOKEN) {
        p.kind = GL_POINTS;
        p.vertices.push_back(vertex(at));
      } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
        p.kind = GL_LINES;
        p.vertices.push_back(vertex(at));
        p.vertices.push_back(vertex(at));
      } else if (token == GL_POLYGON_TOKEN) {
        p.kind = GL_POLYGON;
        const auto count = static_cast<GLint>(buffer[at++]);
        for (GLint i = 0; i < count; ++i) {
          p.vertices.push_back(vertex(at));
        }
      } else {
        ADD_FAILURE() << "unexpected feedback token " << token;
        break;
      }
      primitives.push_back(p);
    }
    return primitives;
  }

  // The vertex-emitting overloads are bracketed by their caller.
  std::function<void()> InLines(const std::function<void()>& emit) {
    return [emit] {
      glBegin(GL_LINES);
      emit();
      glEnd();
    };
  }
};

// Every segment starts where the previous one ended.
void ExpectChain(const std::vector<Primitive>& lines, size_t first, size_t count, const std::string& what) {
  for (size_t i = first + 1; i < first + count && i < lines.size(); ++i) {
    EXPECT_TRUE(Near(lines[i].vertices[0].position, lines[i - 1].vertices[1].position, 1e-3f))
        << what << ": segment " << i << " does not start where segment " << i - 1 << " ends";
  }
}

// The two barbs of an arrow head leave from the tip: segments first and first + 1.
void ExpectHeadAt(const std::vector<Primitive>& lines, size_t first, const Vector3& tip, const std::string& what) {
  ASSERT_GT(lines.size(), first + 1) << what;
  for (size_t i = first; i < first + 2; ++i) {
    EXPECT_TRUE(Near(lines[i].vertices[0].position, tip, 1e-3f)) << what << ": barb " << i - first;
  }
}

TEST_F(DebugDrawTest, ShapesFeedGLTheirPrimitives) {
  const unsigned int orange = 0x80FF4020;  // red 0x20, green 0x40, blue 0xFF, alpha 0x80
  const Vector4 grey(0.25f, 0.25f, 0.25f, 1.0f);
  const struct {
    const char* name;
    std::function<void()> draw;
    float extent;
    GLenum kind;
    size_t count;
    std::function<void(const std::vector<Primitive>&)> check;
  } cases[] = {
      {"vertex", InLines([&] {
         renderer->Render(1.0f, 2.0f, 3.0f, orange);
         renderer->Render(-1.0f, -2.0f, -3.0f, 0xFF0000FFu);
       }),
       20.0f, GL_LINES, 1,
       [&](const std::vector<Primitive>& p) {
         EXPECT_TRUE(Near(p[0].vertices[0].position, Vector3(1, 2, 3), 1e-3f));
         EXPECT_TRUE(glm::all(glm::epsilonEqual(p[0].vertices[0].colour, Colour(orange), 1e-3f)));
         EXPECT_TRUE(glm::all(glm::epsilonEqual(p[0].vertices[1].colour, Vector4(1, 0, 0, 1), 1e-3f)));
       }},
      {"circle", [&] { renderer->Render(1.0f, 2.0f, 3.0f, 4.0f, orange); }, 20.0f, GL_LINES, 40,
       [&](const std::vector<Primitive>& p) {
         for (const Primitive& line : p) {
           for (const FedVertex& v : line.vertices) {
             EXPECT_NEAR(v.position.y, 2.0f, 1e-3f);
             EXPECT_NEAR(glm::length(Vector3(v.position.x - 1.0f, 0.0f, v.position.z - 3.0f)), 4.0f, 1e-3f);
             EXPECT_TRUE(glm::all(glm::epsilonEqual(v.colour, Colour(orange), 1e-3f)));
           }
         }
         // The first segment closes the circle: from point 39 to point 0 at angle 0.
         EXPECT_TRUE(Near(p[0].vertices[1].position, Vector3(5, 2, 3), 1e-3f));
         EXPECT_TRUE(Near(p[0].vertices[0].position, p[39].vertices[1].position, 1e-3f));
         EXPECT_LT(p[0].vertices[0].position.z, 3.0f) << "point 39 lies just before angle 0";
         ExpectChain(p, 0, 40, "circle");
       }},
      {"arc arrow without heads", InLines([&] { renderer->Render(0, 0, 0, 10, 0, 0, 0.5f, 0.0f, 0.0f, orange); }),
       20.0f, GL_LINES, 8,
       [&](const std::vector<Primitive>& p) {
         EXPECT_TRUE(Near(p[0].vertices[0].position, Vector3(0.5f, 0.95f, 0.0f), 1e-3f));
         EXPECT_TRUE(Near(p[7].vertices[1].position, Vector3(9.5f, 0.95f, 0.0f), 1e-3f));
         float highest = -1.0f;
         Vector3 top;
         for (const Primitive& line : p) {
           for (const FedVertex& v : line.vertices) {
             if (v.position.y > highest) {
               highest = v.position.y;
               top = v.position;
             }
           }
         }
         EXPECT_NEAR(highest, 5.0f, 1e-3f);
         EXPECT_NEAR(top.x, 5.0f, 1e-3f);
         ExpectChain(p, 0, 8, "arc");
       }},
      {"arc arrow with heads at the threshold",
       InLines([&] { renderer->Render(0, 0, 0, 10, 0, 0, 0.5f, 0.001f, 0.001f, orange); }), 20.0f, GL_LINES, 8,
       nullptr},
      {"arc arrow with both heads", InLines([&] { renderer->Render(0, 0, 0, 10, 0, 0, 0.5f, 0.0011f, 1.0f, orange); }),
       20.0f, GL_LINES, 12,
       [&](const std::vector<Primitive>& p) {
         ExpectHeadAt(p, 8, Vector3(0.5f, 0.95f, 0.0f), "start head");
         ExpectHeadAt(p, 10, Vector3(9.5f, 0.95f, 0.0f), "end head");
         // Size 1: as long as tip to aim point (t 0.9, 1.8 above), barbs a third of that sideways.
         const Vector3 aim(9.0f, 1.8f, 0.0f);
         const Vector3 side = glm::cross(Vector3(0, 1, 0), aim - Vector3(9.5f, 0.95f, 0.0f)) / 3.0f;
         EXPECT_TRUE(Near(p[10].vertices[1].position, aim + side, 1e-3f));
         EXPECT_TRUE(Near(p[11].vertices[1].position, aim - side, 1e-3f));
       }},
      {"vertical arc arrow", InLines([&] { renderer->Render(2, -5, 1, 2, 5, 1, 0.5f, 1.0f, 1.0f, orange); }), 20.0f,
       GL_LINES, 12,
       [&](const std::vector<Primitive>& p) {
         // Barbs of zero width lie on the shaft.
         for (size_t i = 8; i < 12; ++i) {
           for (const FedVertex& v : p[i].vertices) {
             EXPECT_NEAR(v.position.x, 2.0f, 1e-3f);
             EXPECT_NEAR(v.position.z, 1.0f, 1e-3f);
           }
         }
       }},
      {"ray", [&] { renderer->Render(morvex::Ray(Vector3(1, 2, 3), Vector3(0, 0, 1))); }, 2000.0f, GL_LINES, 1,
       [&](const std::vector<Primitive>& p) {
         EXPECT_TRUE(Near(p[0].vertices[0].position, Vector3(1, 2, 3), 0.5f));
         EXPECT_TRUE(Near(p[0].vertices[1].position, Vector3(1, 2, 1003), 0.5f));
         EXPECT_TRUE(glm::all(glm::epsilonEqual(p[0].vertices[0].colour, grey, 1e-3f)));
       }},
      {"point", [&] { renderer->Render(Vector3(3, -4, 5), Vector3(0, 1, 0)); }, 20.0f, GL_POINTS, 1,
       [&](const std::vector<Primitive>& p) {
         EXPECT_TRUE(Near(p[0].vertices[0].position, Vector3(3, -4, 5), 1e-3f));
         EXPECT_TRUE(glm::all(glm::epsilonEqual(p[0].vertices[0].colour, Vector4(0, 1, 0, 1), 1e-3f)));
       }},
      {"bounding box", [&] { renderer->Render(morvex::BoundingBox(Vector3(-1, -2, -3), Vector3(4, 5, 6))); }, 20.0f,
       GL_LINES, 12,
       [&](const std::vector<Primitive>& p) {
         const float x0 = -1, y0 = -2, z0 = -3, x1 = 4, y1 = 5, z1 = 6;
         const Vector3 expected[24] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z0},
                                       {x0, y1, z0}, {x0, y1, z0}, {x0, y0, z0}, {x0, y0, z1}, {x1, y0, z1},
                                       {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y1, z1},
                                       {x0, y0, z1}, {x1, y0, z0}, {x1, y0, z1}, {x1, y1, z1}, {x1, y1, z0},
                                       {x0, y0, z0}, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}};
         for (size_t i = 0; i < 24; ++i) {
           EXPECT_TRUE(Near(p[i / 2].vertices[i % 2].position, expected[i], 1e-3f)) << "vertex " << i;
           EXPECT_TRUE(glm::all(glm::epsilonEqual(p[i / 2].vertices[i % 2].colour, Vector4(1, 0.5f, 0, 1), 1e-2f)));
         }
       }},
      {"bounding sphere", [&] { renderer->Render(morvex::BoundingSphere(Vector3(1, 2, 3), 4.0f)); }, 20.0f, GL_POLYGON,
       0,
       [&](const std::vector<Primitive>& p) {
         EXPECT_GE(p.size(), 8u * 6u) << "8 slices and 8 stacks, filled";
         for (const Primitive& polygon : p) {
           for (const FedVertex& v : polygon.vertices) {
             EXPECT_NEAR(glm::length(v.position - Vector3(1, 2, 3)), 4.0f, 1e-2f);
             EXPECT_TRUE(glm::all(glm::epsilonEqual(v.colour, Vector4(1, 1, 1, 0.5f), 1e-2f)));
           }
         }
       }},
  };
  // One case per call: a failed assertion ends that case only.
  const auto checkCase = [&](const auto& c) {
    SCOPED_TRACE(c.name);
    const std::vector<Primitive> primitives = Feed(c.draw, c.extent);
    if (c.count > 0) {
      ASSERT_EQ(primitives.size(), c.count);
    }
    for (const Primitive& p : primitives) {
      ASSERT_EQ(p.kind, c.kind);
    }
    if (c.check) {
      c.check(primitives);
    }
  };
  for (const auto& c : cases) checkCase(c);
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(DebugDrawTest, UnlitShapesPutLightingTexturingAndTheirSettingsBack) {
  const std::function<void()> shapes[] = {
      [&] { renderer->Render(Vector3(0, 0, 0), Vector3(1, 1, 1)); },
      [&] { renderer->Render(morvex::Ray(Vector3(0, 0, 0), Vector3(1, 0, 0))); },
      [&] { renderer->Render(morvex::BoundingSphere(Vector3(0, 0, 0), 0.5f)); },
      [&] { renderer->Render(morvex::BoundingBox(Vector3(-0.5f), Vector3(0.5f))); },
  };
  for (int lighting = 0; lighting < 2; ++lighting) {
    for (int texturing = 0; texturing < 2; ++texturing) {
      for (size_t shape = 0; shape < std::size(shapes); ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape) + " lighting " + std::to_string(lighting) + " texturing " +
                     std::to_string(texturing));
        lighting ? glEnable(GL_LIGHTING) : glDisable(GL_LIGHTING);
        texturing ? glEnable(GL_TEXTURE_2D) : glDisable(GL_TEXTURE_2D);
        glPointSize(3.0f);
        glLineWidth(1.5f);
        const auto modelview = GetMatrix(GL_MODELVIEW_MATRIX);
        shapes[shape]();
        EXPECT_EQ(IsEnabled(GL_LIGHTING), lighting == 1);
        EXPECT_EQ(IsEnabled(GL_TEXTURE_2D), texturing == 1);
        EXPECT_EQ(GetFloat(GL_POINT_SIZE), 3.0f);
        EXPECT_EQ(GetFloat(GL_LINE_WIDTH), 1.5f);
        EXPECT_EQ(GetMatrix(GL_MODELVIEW_MATRIX), modelview);
      }
    }
  }
  // The box alone puts the current colour back too.
  glColor4f(0.1f, 0.2f, 0.3f, 0.4f);
  renderer->Render(morvex::BoundingBox(Vector3(-0.5f), Vector3(0.5f)));
  const auto colour = GetFloat4(GL_CURRENT_COLOR);
  EXPECT_NEAR(colour[0], 0.1f, 1e-6f);
  EXPECT_NEAR(colour[3], 0.4f, 1e-6f);
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(DebugDrawTest, BoundingSphereIsDrawnFilledAndHalfTransparent) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glDisable(GL_DEPTH_TEST);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  renderer->Render(morvex::BoundingSphere(Vector3(0, 0, 0), 0.5f));
  // White at half alpha over black, front and back: 0.5 + 0.5 x 0.5; nothing outside.
  const Rgba centre = PixelAt(Width() / 2, Height() / 2);
  for (int channel : {centre.r, centre.g, centre.b}) {
    EXPECT_NEAR(channel, 191, 2) << centre;
  }
  const Rgba corner = PixelAt(2, 2);
  EXPECT_EQ(corner.r + corner.g + corner.b, 0) << corner;
}

class LightTest : public DebugDrawTest {
 protected:
  morvex::Light& NewLight(int id) {
    morvex::Light& light = scene->Add<morvex::Light>();
    light.SetLightId(id);
    return light;
  }
  static std::array<GLfloat, 4> LightValue(GLenum light, GLenum name) {
    std::array<GLfloat, 4> value{};
    glGetLightfv(light, name, value.data());
    return value;
  }
};

TEST_F(LightTest, LightsSetTheirGLLightByTypeAndPlacement) {
  const struct {
    const char* name;
    morvex::Light::LightType type;
    bool atOrigin;
    std::array<GLfloat, 4> position;
  } cases[] = {
      {"directional", morvex::Light::Directional, false, {1, 2, 3, 0}},
      {"positional", morvex::Light::Positional, false, {1, 2, 3, 1}},
      {"spotlight", morvex::Light::Spotlight, false, {1, 2, 3, 1}},
      {"directional at the origin", morvex::Light::Directional, true, {0, 0, 0, 1}},
      {"spotlight at the origin", morvex::Light::Spotlight, true, {0, 0, 0, 1}},
  };
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    morvex::Light& light = NewLight(2);
    light.SetLightType(c.type);
    light.SetPosition(Vector3(1, 2, 3));
    light.SetAmbient(Vector4(0.1f, 0.2f, 0.3f, 1));
    light.SetDiffuse(Vector4(0.4f, 0.5f, 0.6f, 1));
    light.SetSpecular(Vector4(0.7f, 0.8f, 0.9f, 1));
    light.SetSpotlightDirection(Vector3(0, -1, 0));
    light.SetSpotlightExponent(12.0f);
    light.SetSpotlightCutOffAngle(30.0f);
    glLightf(GL_LIGHT2, GL_SPOT_CUTOFF, 180.0f);
    renderer->Render(light, c.atOrigin);
    EXPECT_TRUE(IsEnabled(GL_LIGHT2));
    EXPECT_EQ(LightValue(GL_LIGHT2, GL_POSITION), c.position);
    EXPECT_EQ(LightValue(GL_LIGHT2, GL_AMBIENT), (std::array<GLfloat, 4>{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(LightValue(GL_LIGHT2, GL_DIFFUSE), (std::array<GLfloat, 4>{0.4f, 0.5f, 0.6f, 1}));
    EXPECT_EQ(LightValue(GL_LIGHT2, GL_SPECULAR), (std::array<GLfloat, 4>{0.7f, 0.8f, 0.9f, 1}));
    const bool spot = c.type == morvex::Light::Spotlight;
    EXPECT_EQ(LightValue(GL_LIGHT2, GL_SPOT_CUTOFF)[0], spot ? 30.0f : 180.0f);
    if (spot) {
      EXPECT_EQ(LightValue(GL_LIGHT2, GL_SPOT_EXPONENT)[0], 12.0f);
      const auto direction = LightValue(GL_LIGHT2, GL_SPOT_DIRECTION);
      EXPECT_EQ(direction[1], -1.0f);
    }
  }
  EXPECT_FALSE(IsEnabled(GL_LIGHT0)) << "only the light's own index is touched";
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(LightTest, LightThatIsOffOrHasNoIndexSetsNothingElse) {
  glEnable(GL_LIGHT1);
  morvex::Light& off = NewLight(1);
  off.SetOn(false);
  off.SetAmbient(Vector4(0.5f, 0.5f, 0.5f, 1));
  off.SetPosition(Vector3(4, 5, 6));
  const auto ambient = LightValue(GL_LIGHT1, GL_AMBIENT);
  const auto position = LightValue(GL_LIGHT1, GL_POSITION);
  renderer->Render(off, false);
  EXPECT_FALSE(IsEnabled(GL_LIGHT1));
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_AMBIENT), ambient);
  EXPECT_EQ(LightValue(GL_LIGHT1, GL_POSITION), position);

  // No free index: there is no GL light below GL_LIGHT0 to set.
  morvex::Light& unindexed = NewLight(-1);
  renderer->Render(unindexed, false);
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(LightTest, LightModelsSetTheirParameterAndTwoSidedLightingOnlyForThree) {
  const GLint single = GL_SINGLE_COLOR, separate = GL_SEPARATE_SPECULAR_COLOR;
  const struct {
    int model;
    int colourControl;
    GLint startControl;  // differs from what the model should set, where it sets one
    GLint control;
    bool ambient;
    bool localViewer;
    bool twoSided;
  } cases[] = {
      {0, 0, separate, separate, true, false, false}, {1, 0, separate, single, false, false, false},
      {1, 1, single, separate, false, false, false},  {1, 5, separate, separate, false, false, false},
      {2, 0, single, single, false, true, false},     {3, 0, single, single, false, false, true},
      {9, 0, single, single, false, false, false},
  };
  const std::array<GLfloat, 4> black{0, 0, 0, 1}, intensity{0.3f, 0.4f, 0.5f, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE("model " + std::to_string(c.model) + " control " + std::to_string(c.colourControl));
    morvex::LightModel& model = scene->Add<morvex::LightModel>();
    model.SetModel(c.model);
    model.SetColorControl(c.colourControl);
    model.SetRGBAIntensity(Vector4(intensity[0], intensity[1], intensity[2], intensity[3]));
    model.SetSpecularReflectionAngle(1.0f);
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, black.data());
    glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, c.startControl);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, 0);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, c.twoSided ? 0 : 1);
    renderer->Render(model);
    EXPECT_EQ(GetFloat4(GL_LIGHT_MODEL_AMBIENT), c.ambient ? intensity : black);
    EXPECT_EQ(GetInteger(GL_LIGHT_MODEL_COLOR_CONTROL), c.control);
    EXPECT_EQ(GetInteger(GL_LIGHT_MODEL_LOCAL_VIEWER) != 0, c.localViewer);
    EXPECT_EQ(GetInteger(GL_LIGHT_MODEL_TWO_SIDE) != 0, c.twoSided);
  }
  EXPECT_TRUE(TakeGLErrors().empty());
}

TEST_F(DebugDrawTest, CameraMultipliesItsLookAtIntoTheCurrentMatrix) {
  morvex::Camera& camera = scene->Add<morvex::Camera>();
  camera.SetPosition(Vector3(3, 2, 6));
  camera.SetLookAt(Vector3(0, 1, 0));
  camera.SetUp(Vector3(0, 1, 0));
  const morvex::Matrix4 before = glm::translate(morvex::Matrix4(1.0f), Vector3(1, 0, 0));
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixf(glm::value_ptr(before));
  renderer->Render(camera);
  const morvex::Matrix4 expected = before * glm::lookAt(Vector3(3, 2, 6), Vector3(0, 1, 0), Vector3(0, 1, 0));
  const auto actual = GetMatrix(GL_MODELVIEW_MATRIX);
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(actual[i], glm::value_ptr(expected)[i], 1e-5f) << i;
  }
}

}  // namespace
}  // namespace morvexgltest
