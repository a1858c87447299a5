"""The scene item itself: only what the scene-graph bindings and their tests
use so far; the item's own members follow in their table rows."""

from bindgen import Class, Method

EQUALITY = Method("__eq", "bool morvex::SceneItem::operator ==(morvex::SceneItem const &) const",
                  call="(*{self} == {0})")

CLASS = Class(
    "SceneItem", "morvex::SceneItem", ["morvex/SceneItem.h"],
    bases=["morvex::RCObject *"],
    lifetime="none",
    methods=[
        Method("GetRoot", "morvex::SceneItem * morvex::SceneItem::GetRoot() const"),
        Method("GetInstanceName", "std::tstring const & morvex::SceneItem::GetInstanceName() const"),
        Method("SetInstanceName", "void morvex::SceneItem::SetInstanceName(std::tstring const &)"),
        Method("GetParent", "morvex::BranchSceneItem * morvex::SceneItem::GetParent() const"),
        EQUALITY,
    ],
    metamethods=[EQUALITY])
