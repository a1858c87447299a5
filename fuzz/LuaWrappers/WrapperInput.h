#pragma once
// The byte layout of one Lua wrapper fuzz input: a list of steps, each an
// operation byte followed by its operands. Shared by the session that reads
// it and the seed writer, so that both speak one layout.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace luafuzz {

enum Op : uint8_t {
  // The ops that give values start with the slot their first value goes to
  // (the next ones follow it); the others read slots of the whole pool.
  Call = 0,      // to, callable (2 bytes), argument count, argument slots
  Method = 1,    // to, object slot, member of its class (2 bytes), extra argument count, slots
  Index = 2,     // to, object slot, key slot: object[key] through the VM
  NewIndex = 3,  // object slot, key slot, value slot: object[key] = value
  Collect = 4,   // one full collection
  Literal = 5,   // to, a literal kind and its bytes
  Drop = 6,      // result slot: the pool forgets the value
  kOpCount = 7,
};

enum LiteralKind : uint8_t {
  Double = 0,   // 8 bytes
  Integer = 1,  // 8 bytes, a Lua integer
  Name = 2,     // callable (2 bytes): its member name as a string
  Text = 3,     // length byte, then the bytes
  kLiteralCount = 4,
};

// The pool: fixed constants first (slot 0 is nil), then the slots that
// results and literals fill (a "to" byte names one of these, from 0).
constexpr int kConstantCount = 40;
constexpr int kSlotCount = 40;
constexpr int kPoolSize = kConstantCount + kSlotCount;
constexpr int kMaxArguments = 6;
constexpr int kMaxTextLength = 40;
// Steps of one input, and the full collection every few steps on top of the
// ones the input asks for.
constexpr int kMaxSteps = 300;
constexpr int kCollectEvery = 12;

class Reader {
 public:
  Reader(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool AtEnd() const { return position_ >= size_; }
  uint8_t Byte() { return position_ < size_ ? data_[position_++] : 0; }
  uint16_t Word() {
    const uint16_t low = Byte();
    return static_cast<uint16_t>(low | (Byte() << 8));
  }
  void Bytes(void* out, size_t count) {
    unsigned char* to = static_cast<unsigned char*>(out);
    for (size_t i = 0; i < count; ++i) to[i] = Byte();
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
};

// Writes steps for the seeds.
class Writer {
 public:
  const std::vector<uint8_t>& Bytes() const { return out_; }
  // A result slot as an argument.
  static int Result(int slot) { return kConstantCount + slot; }

  void CallAt(int to, int callable, const std::vector<int>& slots) {
    out_.insert(out_.end(), {Call, Byte(to)});
    PutWord(callable);
    PutSlots(slots);
  }
  void MethodOf(int to, int self, int member, const std::vector<int>& extra) {
    out_.insert(out_.end(), {Method, Byte(to), Byte(self)});
    PutWord(member);
    PutSlots(extra);
  }
  void IndexOf(int to, int object, int key) { out_.insert(out_.end(), {Index, Byte(to), Byte(object), Byte(key)}); }
  void Assign(int object, int key, int value) {
    out_.insert(out_.end(), {NewIndex, Byte(object), Byte(key), Byte(value)});
  }
  void CollectNow() { out_.push_back(Collect); }
  void NameOf(int to, int callable) {
    out_.insert(out_.end(), {Literal, Byte(to), Name});
    PutWord(callable);
  }
  void Number(int to, double value) {
    out_.insert(out_.end(), {Literal, Byte(to), Double});
    const size_t at = out_.size();
    out_.resize(at + sizeof value);
    std::memcpy(out_.data() + at, &value, sizeof value);
  }
  void String(int to, const char* text) {
    const size_t length = std::strlen(text);
    out_.insert(out_.end(), {Literal, Byte(to), Text, Byte(static_cast<int>(length))});
    out_.insert(out_.end(), text, text + length);
  }
  void DropSlot(int slot) { out_.insert(out_.end(), {Drop, Byte(slot)}); }

 private:
  static uint8_t Byte(int value) { return static_cast<uint8_t>(value); }
  void PutWord(int value) { out_.insert(out_.end(), {Byte(value & 0xff), Byte(value >> 8)}); }
  void PutSlots(const std::vector<int>& slots) {
    out_.push_back(Byte(static_cast<int>(slots.size())));
    for (int slot : slots) out_.push_back(Byte(slot));
  }
  std::vector<uint8_t> out_;
};

}  // namespace luafuzz
