"""The SDK singleton: what the scene-graph bindings need of it so far."""

from bindgen import Class, Method

CLASS = Class(
    "SDK", "morvex::SDK", ["morvex/SDK.h", "morvex/SceneItemFactoryManager.h"],
    lifetime="none",
    methods=[
        Method("GetFactoryManager", "morvex::SceneItemFactoryManager & morvex::SDK::GetFactoryManager()"),
    ],
    statics=[
        Method("GetInstance", "morvex::SDK & morvex::SDK::GetInstance()", static=True),
    ])
