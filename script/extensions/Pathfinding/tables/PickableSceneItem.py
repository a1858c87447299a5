"""The core's pickable item, named here as a base of the navigation mesh
until the core module binds it."""

from bindgen import Class

CLASS = Class("PickableSceneItem", "morvex::PickableSceneItem", ["morvex/PickableSceneItem.h"],
              bases=["morvex::SceneItem *"], lifetime="none")
