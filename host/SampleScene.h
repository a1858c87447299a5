#pragma once
// The demo's sample scene: what `morvexhost --sample` renders.
//
// A clear colour and a camera over a light and a box, all core items; modules
// add themselves in SampleScene.cpp by appending one entry to the table there:
// the item's type and CLSID, its instance name, the entry it goes under and a
// function that sets it up. An entry whose factory is not registered (its
// module was not loaded with --plugin or --renderer) is skipped, so the table
// can name every module and the scene still builds with any subset of them.
// The demo script loads every renderer and plug-in module that is built.

namespace morvex {
class SceneItem;
class SDK;
}  // namespace morvex

namespace morvexhost {

// Adds the sample items whose factories the SDK has under root, in table
// order. Returns how many were added.
int BuildSampleScene(morvex::SDK&, morvex::SceneItem& root);

}  // namespace morvexhost
