#pragma once
// The fuzz input: an operation and two operands, each a box, a UV sphere or
// loose triangles, moved by an affine matrix. Shared by the fuzz target and
// the program writing its seeds, so that both read and write one layout.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace fuzz {

enum Kind : uint8_t { Box = 0, Sphere = 1, Triangles = 2 };

struct Operand {
  uint8_t kind = Box;
  uint8_t detail = 0;                                       // sphere segments
  float matrix[12] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0};  // rows of a 3x4 affine matrix
  std::vector<float> corners;                               // nine per loose triangle
};

struct Input {
  uint8_t operation = 0;  // union, subtract, intersect
  Operand operands[2];
};

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  float Float() {
    float value = 0.0f;
    if (position_ + sizeof value <= size_) {
      std::memcpy(&value, data_ + position_, sizeof value);
      position_ += sizeof value;
    } else {
      position_ = size_;
    }
    return value;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

inline Input Read(const uint8_t* data, size_t size) {
  Reader reader(data, size);
  Input input;
  input.operation = reader.Byte() % 3;
  for (Operand& operand : input.operands) {
    operand.kind = reader.Byte() % 3;
    operand.detail = reader.Byte();
    for (float& entry : operand.matrix) {
      entry = reader.Float();
    }
    if (operand.kind == Triangles) {
      const size_t count = reader.Byte();
      operand.corners.resize(count * 9);
      for (float& corner : operand.corners) {
        corner = reader.Float();
      }
    }
  }
  return input;
}

inline void Append(std::vector<uint8_t>& out, const void* bytes, size_t size) {
  const uint8_t* begin = static_cast<const uint8_t*>(bytes);
  out.insert(out.end(), begin, begin + size);
}

inline std::vector<uint8_t> Write(const Input& input) {
  std::vector<uint8_t> out;
  out.push_back(input.operation);
  for (const Operand& operand : input.operands) {
    out.push_back(operand.kind);
    out.push_back(operand.detail);
    Append(out, operand.matrix, sizeof operand.matrix);
    if (operand.kind == Triangles) {
      out.push_back(static_cast<uint8_t>(operand.corners.size() / 9));
      Append(out, operand.corners.data(), operand.corners.size() * sizeof(float));
    }
  }
  return out;
}

}  // namespace fuzz
