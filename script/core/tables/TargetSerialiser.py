"""The task that points a loaded animation's target at its item once the
scene is loaded."""

from bindgen import Class, Method, Overloaded, Variant

T = "morvex::TargetSerialiser::"

CLASS = Class(
    "TargetSerialiser", "morvex::TargetSerialiser", ["morvex/TargetSerialiser.h", "morvex/SceneSerialiser.h"],
    constructor=Overloaded("TargetSerialiser", [
        Variant(T + "TargetSerialiser(morvex::Animation &,int,std::tstring const &)", keeps=1),
        Variant(T + "TargetSerialiser(morvex::TargetSerialiser const &)", keeps=1),
    ]),
    methods=[Method("DoTask", "void " + T + "DoTask(morvex::SceneSerialiser &)")])
