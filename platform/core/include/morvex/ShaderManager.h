// Registry of live simple shaders.
#pragma once

#include <vector>

namespace morvex {

class SimpleShader;

class ShaderManager {
 public:
  static ShaderManager& GetInstance();
  void Add(SimpleShader* shader);     // called by SimpleShader's constructor
  void Remove(SimpleShader* shader);  // called by SimpleShader's destructor
  int Size() const;
  SimpleShader* ItemAtIndex(int index);  // bad index: null

 private:
  ShaderManager() = default;
  std::vector<SimpleShader*> shaders_;
};

}  // namespace morvex
