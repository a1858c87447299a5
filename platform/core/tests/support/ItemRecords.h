// Saving one item's record to bytes and loading bytes back into an existing item, for record tests.
#pragma once

#include <morvex/SceneItem.h>

#include <vector>

namespace morvex::testing {

// The item's whole record, header included.
std::vector<unsigned char> SaveRecord(SceneItem& item);

// Loads a record into an existing item the way owners load inline records:
// the type and CLSID header is read and dropped first.
void LoadRecordInto(SceneItem& item, const std::vector<unsigned char>& bytes);

}  // namespace morvex::testing
