#include "UniformValueProperty.h"

#include <GL/glew.h>

namespace morvex {
namespace uniformgl {

namespace {

// The program stays current only for the one call: whatever was current
// before is not restored, and drawing that follows uses no program.
template <class Call>
void WithProgram(unsigned int program, Call call) {
  glUseProgramObjectARB(program);
  call();
  glUseProgramObjectARB(0);
}

}  // namespace

void Send(unsigned int program, int location, int value) {
  WithProgram(program, [&] { glUniform1iARB(location, value); });
}

void Send(unsigned int program, int location, float value) {
  WithProgram(program, [&] { glUniform1fARB(location, value); });
}

void Send(unsigned int program, int location, const Vector2& value) {
  WithProgram(program, [&] { glUniform2fARB(location, value.x, value.y); });
}

void Send(unsigned int program, int location, const Vector3& value) {
  WithProgram(program, [&] { glUniform3fARB(location, value.x, value.y, value.z); });
}

void Send(unsigned int program, int location, const Vector4& value) {
  WithProgram(program, [&] { glUniform4fARB(location, value.x, value.y, value.z, value.w); });
}

// Each read goes into a buffer as large as the largest uniform (a 4 x 4
// matrix), so that a location of some larger uniform never writes past the value.
void Read(unsigned int program, int location, int& value) {
  GLint buffer[16] = {value};
  WithProgram(program, [&] { glGetUniformivARB(program, location, buffer); });
  value = buffer[0];
}

void Read(unsigned int program, int location, float& value) {
  GLfloat buffer[16] = {value};
  WithProgram(program, [&] { glGetUniformfvARB(program, location, buffer); });
  value = buffer[0];
}

template <class V>
void ReadVector(unsigned int program, int location, V& value) {
  GLfloat buffer[16] = {};
  for (int i = 0; i < V::length(); ++i) {
    buffer[i] = value[i];
  }
  WithProgram(program, [&] { glGetUniformfvARB(program, location, buffer); });
  for (int i = 0; i < V::length(); ++i) {
    value[i] = buffer[i];
  }
}

void Read(unsigned int program, int location, Vector2& value) { ReadVector(program, location, value); }
void Read(unsigned int program, int location, Vector3& value) { ReadVector(program, location, value); }
void Read(unsigned int program, int location, Vector4& value) { ReadVector(program, location, value); }

void Transfer(Archive& archive, int& value) {
  int32_t v = value;
  archive.Transfer(v);
  value = v;
}

void Transfer(Archive& archive, float& value) { archive.Transfer(value); }

template <class V>
void TransferVector(Archive& archive, V& value) {
  for (int i = 0; i < V::length(); ++i) {
    archive.Transfer(value[i]);
  }
}

void Transfer(Archive& archive, Vector2& value) { TransferVector(archive, value); }
void Transfer(Archive& archive, Vector3& value) { TransferVector(archive, value); }
void Transfer(Archive& archive, Vector4& value) { TransferVector(archive, value); }

}  // namespace uniformgl
}  // namespace morvex
