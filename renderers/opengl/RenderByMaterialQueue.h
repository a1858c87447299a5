// The material-sorted render queue: items are drawn in the order of a 64-bit
// key so that each material is applied once per run of items sharing it, and
// transparent items come last, far to near.
#pragma once

#include "ActiveCamera.h"
#include "RenderKeyList.h"
#include "RenderQueueBase.h"

#include <morvex/Material.h>

#include <cstdint>
#include <cstring>

namespace morvex {

class MORVEXGL_EXPORT RenderByMaterialQueue : public RenderQueueBase {
 public:
  // Key layout, compared as an unsigned 64-bit number, ascending:
  //   bits 63..32  upper part u: 0 for items without a material, the material
  //                id for opaque items, TransparentUpper for transparent ones;
  //   bits 31..0   the signed distance v truncated to 32 bits: the squared
  //                distance d for opaque items, -d for transparent ones.
  // v is sign-extended over the upper part, so every transparent item at
  // d >= 1 has all upper bits set and sorts after everything else, far first.
  static constexpr uint64_t UpperMask = 0xFFFFFFFF00000000ull;
  static constexpr uint64_t LowerMask = 0x00000000FFFFFFFFull;
  static constexpr uint32_t TransparentUpper = 0x7FFFFFFFu;
  static_assert(TransparentUpper == PickableSceneItem::RenderKeyFields::TransparentMaterial,
                "an item's key fields hold the upper part of its key");

  using Entry = RenderKeyList::Entry;

  // The key of an item with material m (null for none) at squared distance d.
  // Distances beyond the 32-bit range saturate, so a far opaque item stays
  // last in its material group and a far transparent item is drawn first of
  // the transparent ones; a distance that is not a number counts as 0.
  // Inline, as Enqueue runs once per item of a frame.
  static uint64_t MakeKey(const Material* material, float squaredDistance) {
    PickableSceneItem::RenderKeyFields fields;
    if (material) {
      fields.material = material->GetIsTransparent() ? TransparentUpper : static_cast<uint32_t>(material->GetId());
    }
    return MakeKey(fields, squaredDistance);
  }
  // The same from the fields an item keeps for its key, whose material is
  // the upper part itself (its position is not read: the distance is given).
  static uint64_t MakeKey(const PickableSceneItem::RenderKeyFields& fields, float squaredDistance) {
    const uint32_t upper = fields.material;
    // The sign flipped without a branch: one of every few items is
    // transparent, in no order a branch predictor could follow.
    uint32_t bits;
    std::memcpy(&bits, &squaredDistance, sizeof bits);
    bits ^= static_cast<uint32_t>(upper == TransparentUpper) << 31;
    float signedDistance;
    std::memcpy(&signedDistance, &bits, sizeof bits);
    const int64_t lower = TruncateToInt32(signedDistance);
    return (static_cast<uint64_t>(upper) << 32) | static_cast<uint64_t>(lower);
  }
  // What Enqueue appends for the item: its key from its material and its
  // squared distance from the active camera, taken now, at attach time, so
  // an item moved before the flush keeps the place it was attached with.
  // Reads only the item's key fields: no call into the item or its material.
  static Entry MakeEntry(PickableSceneItem& item) {
    const PickableSceneItem::RenderKeyFields& fields = item.GetRenderKeyFields();
    return Entry{MakeKey(fields, SquaredDistanceFromActiveCamera(fields.worldPosition)), &item};
  }

  void Enqueue(PickableSceneItem& item) override;
  // Items attached while it draws wait for the next flush.
  void Flush(double time) override;

 private:
  // Truncation toward zero that is defined for every float: out of range
  // saturates, not a number gives 0. The first test is the one that holds
  // for the distances of a scene, and fails for not a number.
  static int32_t TruncateToInt32(float value) {
    if (value > -2147483648.0f && value < 2147483648.0f) {
      return static_cast<int32_t>(value);
    }
    if (value >= 2147483648.0f) {
      return INT32_MAX;
    }
    return value <= -2147483648.0f ? INT32_MIN : 0;
  }

  RenderKeyList sortedItems_;
  RenderKeyList pendingItems_;
};

}  // namespace morvex
