#pragma once
// ext_EditTools in a viewport of the real renderer.

#include "EditorViewTest.h"

class EditToolsTest : public EditorViewTest {
 protected:
  EditToolsTest() : EditorViewTest("ext_EditTools.so") {}
};
