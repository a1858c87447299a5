"""Walks an animation's targets in the order they were added; empty once its animation is gone."""

from bindgen import Class, Method

I = "morvex::AnimationTargetIterator::"

CLASS = Class(
    "AnimationTargetIterator", "morvex::AnimationTargetIterator", ["morvex/AnimationTargetIterator.h"],
    constructor=I + "AnimationTargetIterator(morvex::Animation *)",
    methods=[
        Method("Next", "morvex::AnimationTarget * " + I + "Next()"),
        Method("Reset", "void " + I + "Reset()"),
        Method("Count", "int " + I + "Count() const"),
    ])
