#include "SampleScene.h"

#include "Host.h"

#include <morvex/BoxSceneItem.h>
#include <morvex/Camera.h>
#include <morvex/ClearColor.h>
#include <morvex/Light.h>
#include <morvex/SDK.h>
#include <morvex/SceneItem.h>

#include <map>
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
    // The instance name of an earlier entry to add the item under (items
    // seen by the camera go under it); empty: the scene's root.
    std::string parent;
    // Sets the new item up once it is in place; may be null.
    void (*setUp)(morvex::SceneItem& item);
};

void SetUpClearColor(morvex::SceneItem& item)
{
    if (auto* clear = morvex::CastSceneItemToClearColor(&item)) {
        clear->SetColor({Background::r / 255.0f, Background::g / 255.0f, Background::b / 255.0f,
                         Background::a / 255.0f});
    }
}

void SetUpCamera(morvex::SceneItem& item)
{
    if (auto* camera = morvex::CastSceneItemToCamera(&item)) {
        camera->SetPosition({3.0f, 2.5f, 6.0f});
        camera->SetLookAt({0.0f, 0.0f, 0.0f});
        camera->SetActive(true);
    }
}

void SetUpLight(morvex::SceneItem& item)
{
    if (auto* light = morvex::CastSceneItemToLight(&item)) {
        light->SetPosition({4.0f, 6.0f, 4.0f});
        light->SetOn(true);
    }
}

void SetUpBox(morvex::SceneItem& item)
{
    if (auto* box = morvex::CastSceneItemToBoxSceneItem(&item)) {
        box->SetMin({-1.0f, -1.0f, -1.0f});
        box->SetMax({1.0f, 1.0f, 1.0f});
    }
}

// One entry per item of the demo, in drawing order; each module taking part
// appends its own. Set items up through their public interface or by
// property name (SetPropertyValueByName("Transform", ...)), as a script would.
const std::vector<SampleItem>& SampleItems()
{
    using morvex::SceneItemType;
    static const std::vector<SampleItem> items = {
        {SceneItemType::ClearColor, "", "SampleClearColor", "", SetUpClearColor},
        {SceneItemType::Camera, "", "SampleCamera", "", SetUpCamera},
        {SceneItemType::Light, "", "SampleLight", "SampleCamera", SetUpLight},
        {SceneItemType::BoxSceneItem, "", "SampleBox", "SampleCamera", SetUpBox},
    };
    return items;
}

}  // namespace

int BuildSampleScene(morvex::SDK& sdk, morvex::SceneItem& root)
{
    std::map<std::string, morvex::SceneItem*> added;
    for (const SampleItem& entry : SampleItems()) {
        morvex::SceneItem* parent = &root;
        if (!entry.parent.empty()) {
            auto found = added.find(entry.parent);
            if (found == added.end()) {
                continue;  // its parent's module is not loaded
            }
            parent = found->second;
        }
        morvex::SceneItem* item = sdk.CreateSceneItem(entry.type, entry.name, entry.clsid);
        if (!item) {
            continue;
        }
        parent->InsertChildAtIndex(*item, -1);
        if (entry.setUp) {
            entry.setUp(*item);
        }
        added[entry.name] = item;
    }
    return static_cast<int>(added.size());
}

}  // namespace morvexhost
