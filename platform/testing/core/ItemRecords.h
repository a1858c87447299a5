// Items and scenes saved to bytes and loaded back, for record tests.
#pragma once

#include <morvex/SceneItem.h>

#include <vector>

namespace morvex::testing {

using Bytes = std::vector<unsigned char>;

// The item's whole record, header included.
Bytes SaveRecord(SceneItem& item);

// Loads a record into an existing item the way owners load inline records:
// the type and CLSID header is read and dropped first. Gives the bytes the
// item left unread (0 when it read its whole record).
int LoadRecordInto(SceneItem& item, const Bytes& bytes);

// A new item read from a whole record through the core's generic loader;
// null when none is made. The caller takes the item (count 0).
SceneItem* LoadRecord(const Bytes& bytes);

// The scene below root as the scene serialiser writes a scene file.
Bytes SaveScene(const SceneItem& root);

// The root the scene serialiser reads back; the caller takes it (count 0).
SceneItem* LoadScene(const Bytes& bytes);

}  // namespace morvex::testing
