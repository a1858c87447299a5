// The size budget of every mesh an item generates from its parameters
// (planes, circles, the geometry primitives): parameters from a file or a
// script cannot make one mesh exhaust memory.
#pragma once

#include <string>

namespace morvex {

// The most vertices one generated mesh may have: about 200 MB with its faces
// and compiled buffers, far more than any primitive needs to look smooth.
constexpr long long MaxGeneratedMeshVertices = 1LL << 21;  // 2,097,152

// Checked before anything is allocated: `count` parts of `verticesPerPart`
// vertices each. Over the budget: morvex::Exception "<what> needs <count>
// <part>s of <n> vertices, more than the budget of 2097152 vertices of a
// generated mesh" (no overflow whatever the count).
void CheckGeneratedMeshSize(const std::string& what, long long count, const char* part, long long verticesPerPart);

}  // namespace morvex
