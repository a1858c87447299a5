// Debug drawing of the renderer in immediate mode (vertices, circles, arc
// arrows, points, rays, boxes, spheres), the core's lights, light models and
// cameras applied to GL, and the renderer's fonts.
#include "FreeTypeFontGL.h"
#include "OpenGLRenderer.h"

#include <GL/glew.h>
#include <GL/glu.h>

#include <morvex/BoundingBox.h>
#include <morvex/BoundingSphere.h>
#include <morvex/Camera.h>
#include <morvex/Light.h>
#include <morvex/LightModel.h>
#include <morvex/Ray.h>

#include <glm/gtc/type_ptr.hpp>

#include <cmath>
#include <cstring>

namespace morvex {

namespace {

constexpr int kCircleSegments = 40;

// Switches lighting and 2D texturing off for unlit debug shapes and puts back
// the ones that were on, lighting first.
class UnlitScope {
 public:
  UnlitScope() : lighting_(glIsEnabled(GL_LIGHTING) == GL_TRUE), texturing_(glIsEnabled(GL_TEXTURE_2D) == GL_TRUE) {
    if (lighting_) {
      glDisable(GL_LIGHTING);
    }
    if (texturing_) {
      glDisable(GL_TEXTURE_2D);
    }
  }
  ~UnlitScope() {
    if (lighting_) {
      glEnable(GL_LIGHTING);
    }
    if (texturing_) {
      glEnable(GL_TEXTURE_2D);
    }
  }
  UnlitScope(const UnlitScope&) = delete;
  UnlitScope& operator=(const UnlitScope&) = delete;

 private:
  bool lighting_;
  bool texturing_;
};

// A point of the arc arrow: t along the line from s by d, raised by offset.
void ArcPoint(const float* s, const float* d, float t, float offset, float* out) {
  out[0] = s[0] + t * d[0];
  out[1] = s[1] + t * d[1] + offset;
  out[2] = s[2] + t * d[2];
}

}  // namespace

void OpenGLRenderer::Render(float x, float y, float z, unsigned int colour) {
  GLubyte bytes[4];
  std::memcpy(bytes, &colour, sizeof bytes);
  glColor4ubv(bytes);
  glVertex3f(x, y, z);
}

void OpenGLRenderer::Render(float x, float y, float z, float radius, unsigned int colour) {
  static float circle[kCircleSegments][2];
  static bool filled = false;
  glBegin(GL_LINES);
  if (!filled) {
    for (int i = 0; i < kCircleSegments; ++i) {
      const float angle = static_cast<float>(i) / static_cast<float>(kCircleSegments) * 3.1415927f * 2.0f;
      circle[i][0] = static_cast<float>(std::cos(static_cast<double>(angle)));
      circle[i][1] = static_cast<float>(std::sin(static_cast<double>(angle)));
    }
    filled = true;
  }
  for (int i = 0; i < kCircleSegments; ++i) {
    const int previous = i == 0 ? kCircleSegments - 1 : i - 1;
    Render(x + circle[previous][0] * radius, y, z + circle[previous][1] * radius, colour);
    Render(x + circle[i][0] * radius, y, z + circle[i][1] * radius, colour);
  }
  glEnd();
}

void OpenGLRenderer::Render(float startX, float startY, float startZ, float endX, float endY, float endZ,
                            float heightFactor, float startHeadSize, float endHeadSize, unsigned int colour) {
  static const float step = 0.1125f;
  const float s[3] = {startX, startY, startZ};
  const float d[3] = {endX - startX, endY - startY, endZ - startZ};
  const float length = static_cast<float>(std::sqrt(static_cast<double>(d[0] * d[0] + d[1] * d[1] + d[2] * d[2])));
  const float height = length * heightFactor;

  float previous[3];
  ArcPoint(s, d, 0.05f, 0.19000006f * height, previous);
  for (int i = 1; i <= 8; ++i) {
    const float t = static_cast<float>(i) * step + 0.05f;
    const float u = 2.0f * t - 1.0f;
    float point[3];
    ArcPoint(s, d, t, (1.0f - u * u) * height, point);
    Render(previous[0], previous[1], previous[2], colour);
    Render(point[0], point[1], point[2], colour);
    std::memcpy(previous, point, sizeof previous);
  }
  if (startHeadSize > 0.001f) {
    float tip[3];
    float aim[3];
    ArcPoint(s, d, 0.05f, 0.19000006f * height, tip);
    ArcPoint(s, d, 0.1f, 0.35999995f * height, aim);
    AppendArrowHead(tip, aim, startHeadSize, colour);
  }
  if (endHeadSize > 0.001f) {
    float tip[3];
    float aim[3];
    ArcPoint(s, d, 0.95f, 0.19000006f * height, tip);
    ArcPoint(s, d, 0.9f, 0.36000007f * height, aim);
    AppendArrowHead(tip, aim, endHeadSize, colour);
  }
}

void OpenGLRenderer::AppendArrowHead(const float* tip, const float* aim, float size, unsigned int colour) {
  const float d[3] = {aim[0] - tip[0], aim[1] - tip[1], aim[2] - tip[2]};
  if (d[0] * d[0] + d[1] * d[1] + d[2] * d[2] < 1.0000001e-6f) {
    return;
  }
  // World up crossed with the direction: sideways in the horizontal plane.
  const float c[3] = {d[2], 0.0f, -d[0]};
  const float m[3] = {tip[0] + d[0] * size, tip[1] + d[1] * size, tip[2] + d[2] * size};
  const float o[3] = {c[0] * size / 3.0f, c[1] * size / 3.0f, c[2] * size / 3.0f};
  Render(tip[0], tip[1], tip[2], colour);
  Render(m[0] + o[0], m[1] + o[1], m[2] + o[2], colour);
  Render(tip[0], tip[1], tip[2], colour);
  Render(m[0] - o[0], m[1] - o[1], m[2] - o[2], colour);
}

void OpenGLRenderer::Render(const Frustum&) {}

void OpenGLRenderer::Render(const Camera& camera) {
  const Vector3& eye = camera.GetPosition();
  const Vector3& centre = camera.GetLookAt();
  const Vector3& up = camera.GetUp();
  gluLookAt(eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z);
}

void OpenGLRenderer::Render(const Vector3& point, const Vector3& colour) {
  UnlitScope unlit;
  GLfloat previousSize = 1.0f;
  glGetFloatv(GL_POINT_SIZE, &previousSize);
  glPointSize(10.0f);
  glBegin(GL_POINTS);
  glColor3f(colour.r, colour.g, colour.b);
  glVertex3f(point.x, point.y, point.z);
  glEnd();
  glPointSize(previousSize);
}

void OpenGLRenderer::Render(const Ray& ray) {
  UnlitScope unlit;
  const Vector3& origin = ray.GetOrigin();
  const Vector3 end = origin + ray.GetDirection() * 1000.0f;
  glColor3f(0.25f, 0.25f, 0.25f);
  glBegin(GL_LINES);
  glVertex3f(origin.x, origin.y, origin.z);
  glVertex3f(end.x, end.y, end.z);
  glEnd();
}

void OpenGLRenderer::Render(const Mesh&) {}

void OpenGLRenderer::Render(const MeshInstance&) {}

void OpenGLRenderer::Render(const LightModel& model) {
  GLint twoSided = 0;
  switch (model.GetModel()) {
    case 0:
      glLightModelfv(GL_LIGHT_MODEL_AMBIENT, glm::value_ptr(model.GetRGBAIntensity()));
      break;
    case 1:
      if (model.GetColorControl() == 0) {
        glLightModelf(GL_LIGHT_MODEL_COLOR_CONTROL, static_cast<GLfloat>(GL_SINGLE_COLOR));
      } else if (model.GetColorControl() == 1) {
        glLightModelf(GL_LIGHT_MODEL_COLOR_CONTROL, static_cast<GLfloat>(GL_SEPARATE_SPECULAR_COLOR));
      }
      break;
    case 2:
      glLightModelf(GL_LIGHT_MODEL_LOCAL_VIEWER, model.GetSpecularReflectionAngle());
      break;
    case 3:
      twoSided = 1;
      break;
    default:
      break;
  }
  glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, twoSided);
}

void OpenGLRenderer::Render(const Light& light, bool atOrigin) {
  // A light without an index (-1) has no GL light to set.
  if (light.GetLightId() < 0) {
    return;
  }
  const GLenum id = GL_LIGHT0 + static_cast<GLenum>(light.GetLightId());
  glDisable(id);
  if (!light.GetOn()) {
    return;
  }
  glLightfv(id, GL_AMBIENT, glm::value_ptr(light.GetAmbient()));
  glLightfv(id, GL_DIFFUSE, glm::value_ptr(light.GetDiffuse()));
  glLightfv(id, GL_SPECULAR, glm::value_ptr(light.GetSpecular()));
  const Vector3& position = light.GetPosition();
  GLfloat homogeneous[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  switch (light.GetLightType()) {
    case Light::Directional:
      homogeneous[0] = position.x;
      homogeneous[1] = position.y;
      homogeneous[2] = position.z;
      homogeneous[3] = 0.0f;
      break;
    case Light::Spotlight:
      glLightfv(id, GL_SPOT_DIRECTION, glm::value_ptr(light.GetSpotlightDirection()));
      glLightf(id, GL_SPOT_EXPONENT, light.GetSpotlightExponent());
      glLightf(id, GL_SPOT_CUTOFF, light.GetSpotlightCutOffAngle());
      [[fallthrough]];
    case Light::Positional:
      homogeneous[0] = position.x;
      homogeneous[1] = position.y;
      homogeneous[2] = position.z;
      homogeneous[3] = 1.0f;
      break;
    default:
      break;
  }
  const bool known = light.GetLightType() == Light::Directional || light.GetLightType() == Light::Positional ||
                     light.GetLightType() == Light::Spotlight;
  if (atOrigin && known) {
    homogeneous[0] = homogeneous[1] = homogeneous[2] = 0.0f;
    homogeneous[3] = 1.0f;
  }
  glLightfv(id, GL_POSITION, homogeneous);
  glEnable(id);
}

void OpenGLRenderer::Render(const BoundingSphere& sphere) {
  UnlitScope unlit;
  glColor4f(1.0f, 1.0f, 1.0f, 0.5f);
  const Vector3& centre = sphere.Center();
  GLUquadric* quadric = gluNewQuadric();
  glPushMatrix();
  glTranslatef(centre.x, centre.y, centre.z);
  if (quadric) {
    gluSphere(quadric, sphere.Radius(), 8, 8);
    gluDeleteQuadric(quadric);
  }
  glPopMatrix();
}

void OpenGLRenderer::Render(const BoundingBox& box) {
  glPushAttrib(GL_TEXTURE_BIT | GL_LIGHTING_BIT | GL_LINE_BIT | GL_CURRENT_BIT);
  glColor3f(1.0f, 0.5f, 0.0f);
  glLineWidth(2.0f);
  glDisable(GL_LIGHTING);
  glDisable(GL_TEXTURE_2D);
  const Vector3& a = box.GetMin();
  const Vector3& b = box.GetMax();
  const float corners[24][3] = {
      {a.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, a.y, a.z}, {b.x, b.y, a.z}, {b.x, b.y, a.z}, {a.x, b.y, a.z},
      {a.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, a.y, b.z}, {b.x, b.y, b.z},
      {b.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, b.z}, {a.x, a.y, b.z}, {b.x, a.y, a.z}, {b.x, a.y, b.z},
      {b.x, b.y, b.z}, {b.x, b.y, a.z}, {a.x, a.y, a.z}, {a.x, a.y, b.z}, {a.x, b.y, b.z}, {a.x, b.y, a.z},
  };
  glBegin(GL_LINES);
  for (const auto& corner : corners) {
    glVertex3f(corner[0], corner[1], corner[2]);
  }
  glEnd();
  glPopAttrib();
}

Font* OpenGLRenderer::CreateFont(Font::Type type, int size, const std::string& face) {
  return new FreeTypeFontGL(type, size, face);
}

Font* OpenGLRenderer::CreateFont() { return new FreeTypeFontGL; }

}  // namespace morvex
