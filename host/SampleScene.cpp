#include "SampleScene.h"

#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <string>
#include <vector>

namespace morvexhost {

namespace {

struct SampleItem {
    // The item's factory: by CLSID when one is given (a module's item), else
    // the first factory of the type (a core item such as a camera or light).
    morvex::SceneItemType type;
    std::string clsid;
    std::string name;
    // Sets the new item's properties; it is already a child of root.
    void (*setUp)(morvex::SceneItem& item, morvex::SceneItem& root);
};

// One entry per module taking part in the demo, in drawing order. Set items
// up through their public interface or by property name
// (SetPropertyValueByName("Transform", ...)), as a script would.
const std::vector<SampleItem>& SampleItems()
{
    static const std::vector<SampleItem> items = {};
    return items;
}

}  // namespace

int BuildSampleScene(morvex::SDK& sdk, morvex::SceneItem& root)
{
    int added = 0;
    for (const SampleItem& entry : SampleItems()) {
        morvex::SceneItem* item = sdk.CreateSceneItem(entry.type, entry.name, entry.clsid);
        if (!item) {
            continue;
        }
        root.InsertChildAtIndex(*item, -1);
        if (entry.setUp) {
            entry.setUp(*item, root);
        }
        ++added;
    }
    return added;
}

}  // namespace morvexhost
