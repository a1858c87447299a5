"""The core's pickable item, named here as the terrain's base until the core
module binds it: no members of its own, so a terrain answers the core's
members only through the core module's classes."""

from bindgen import Class

CLASS = Class("PickableSceneItem", "morvex::PickableSceneItem", ["morvex/PickableSceneItem.h"],
              bases=["morvex::SceneItem *"], lifetime="none")
