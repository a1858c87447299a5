"""The module table of ext_LandscapeScript: the terrain item for scripts, its
cast and its invalid height, over the core module's types."""

from bindgen import Method, Module, Variable

import Terrain
import morvexscript
from LandscapeTypes import TYPES

MODULE = Module(
    "ext_LandscapeScript",
    classes=[Terrain.CLASS],
    types=TYPES,
    imports=[morvexscript.MODULE],
    headers=["Landscape/Terrain.h"],
    functions=[
        # The exported cast makes no class test: an item of another class
        # gives nil rather than an object whose members act on it.
        Method("CastSceneItemToTerrain", "morvex::Terrain * morvex::CastSceneItemToTerrain(morvex::SceneItem *)",
               call="(dynamic_cast<morvex::Terrain*>({0}) ? morvex::CastSceneItemToTerrain({0}) : nullptr)"),
    ],
    variables=[Variable("Terrain_InvalidHeight", "float morvex::Terrain::InvalidHeight")])
