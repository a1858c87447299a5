"""The core's interface of items with a mesh, named here as the base of the
tiled navigation mesh until the core module binds it."""

from bindgen import Class, Method

CLASS = Class("AbstractMeshSceneItem", "morvex::AbstractMeshSceneItem", ["morvex/AbstractMeshSceneItem.h"],
              lifetime="none",
              methods=[Method("GetMesh", "morvex::Mesh * morvex::AbstractMeshSceneItem::GetMesh() const")])
