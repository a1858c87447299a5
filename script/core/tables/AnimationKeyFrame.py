"""A key frame of an animation, made by the animation: its time, its
use-existing-value flag, its text and its record."""

from bindgen import Class, Method

K = "morvex::AnimationKeyFrame::"

CLASS = Class(
    "AnimationKeyFrame", "morvex::AnimationKeyFrame", ["morvex/AnimationKeyFrame.h", "morvex/Archive.h"],
    methods=[
        Method("SetTime", "void " + K + "SetTime(float)"),
        Method("GetTime", "float " + K + "GetTime() const"),
        Method("SetUseExistingValue", "void " + K + "SetUseExistingValue(bool)"),
        Method("GetUseExistingValue", "bool " + K + "GetUseExistingValue() const"),
        Method("ToString", "std::string " + K + "ToString() const"),
        Method("Serialize", "void " + K + "Serialize(morvex::Archive &)"),
    ])
