"""Walks an animation's key frames in time order; empty once its animation is gone."""

from bindgen import Class, Method

I = "morvex::AnimationKeyFrameIterator::"

CLASS = Class(
    "AnimationKeyFrameIterator", "morvex::AnimationKeyFrameIterator", ["morvex/AnimationKeyFrameIterator.h"],
    constructor=I + "AnimationKeyFrameIterator(morvex::Animation *)",
    methods=[
        Method("Next", "morvex::AnimationKeyFrame * " + I + "Next()"),
        Method("Reset", "void " + I + "Reset()"),
        Method("Count", "int " + I + "Count() const"),
    ])
