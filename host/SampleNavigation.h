#pragma once
// The sample scene's walkers: with the navigation plug-in loaded, a tiled
// navigation mesh over the sample terrain and three agents that walk from
// beside the sample box to behind it, round the plinth under it.

#include <map>
#include <string>

namespace morvex {
class SceneItem;
class SDK;
}  // namespace morvex

namespace morvexhost {

// added: the sample items by instance name; the walkers' items join it.
void AddSampleWalkers(morvex::SDK&, std::map<std::string, morvex::SceneItem*>& added);

}  // namespace morvexhost
