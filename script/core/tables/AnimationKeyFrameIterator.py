"""Walks an animation's key frames in time order."""

from bindgen import Class, Method, Variant

I = "morvex::AnimationKeyFrameIterator::"

CLASS = Class(
    "AnimationKeyFrameIterator", "morvex::AnimationKeyFrameIterator", ["morvex/AnimationKeyFrameIterator.h"],
    # It keeps its animation's userdata alive, and what it hands out lives in
    # the animation, so each element is a view of the iterator.
    constructor=Variant(I + "AnimationKeyFrameIterator(morvex::Animation *)", keeps=1),
    methods=[
        Method("Next", "morvex::AnimationKeyFrame * " + I + "Next()", result="view"),
        Method("Reset", "void " + I + "Reset()"),
        Method("Count", "int " + I + "Count() const"),
    ])
