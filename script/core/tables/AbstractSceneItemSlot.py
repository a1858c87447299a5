from bindgen import Class, Method

CLASS = Class(
    "AbstractSceneItemSlot", "morvex::AbstractSceneItemSlot", ["morvex/Slot.h", "morvex/SceneItem.h"],
    bases=["morvex::AbstractSlot *"],
    methods=[
        Method("GetSceneItem", "morvex::SceneItem * morvex::AbstractSceneItemSlot::GetSceneItem() const"),
    ])
