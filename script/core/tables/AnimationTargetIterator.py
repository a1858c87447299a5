"""Walks an animation's targets in the order they were added."""

from bindgen import Class, Method, Variant

I = "morvex::AnimationTargetIterator::"

CLASS = Class(
    "AnimationTargetIterator", "morvex::AnimationTargetIterator", ["morvex/AnimationTargetIterator.h"],
    # It keeps its animation's userdata alive, and what it hands out lives in
    # the animation, so each element is a view of the iterator.
    constructor=Variant(I + "AnimationTargetIterator(morvex::Animation *)", keeps=1),
    methods=[
        Method("Next", "morvex::AnimationTarget * " + I + "Next()", result="view"),
        Method("Reset", "void " + I + "Reset()"),
        Method("Count", "int " + I + "Count() const"),
    ])
