"""A module built only for the terrain module's tests: the values that no
Lua module binds, and the terrain factory from the core's plug-in manager."""

from bindgen import Method, Module

import ext_LandscapeScript

P = "landscapescripttest::"

MODULE = Module(
    "landscapeprobe",
    classes=[],
    imports=[ext_LandscapeScript.MODULE],
    headers=["LandscapeProbe.h"],
    functions=[
        Method("Point", "morvex::Vector3 " + P + "Point(float,float,float)"),
        Method("Y", "float " + P + "Y(morvex::Vector3 const &)"),
        Method("HeightBuffer", "morvex::Buffer * " + P + "HeightBuffer(int,int,int,int)"),
        Method("HeightRows", "std::vector< std::vector< float > > * " + P + "HeightRows(int,int,float)"),
        Method("LoadLandscape", "bool " + P + "LoadLandscape()"),
        Method("Factory", "morvex::AbstractSceneItemFactory * " + P + "Factory(std::tstring const &)"),
    ])
