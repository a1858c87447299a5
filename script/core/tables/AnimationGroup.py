"""A branch playing its child animations together, with its own start and
stop signals."""

from bindgen import Attribute, Class, Method, Overloaded, Variant

G = "morvex::AnimationGroup::"


def m(lua, ret, params="", const=False):
    return Method(lua, "%s %s%s(%s)%s" % (ret, G, lua, params, " const" if const else ""))


CLASS = Class(
    "AnimationGroup", "morvex::AnimationGroup", ["morvex/AnimationGroup.h"],
    bases=["morvex::BranchSceneItem *"],
    constructor=G + "AnimationGroup(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        m("SetDuration", "void", "float"),
        m("GetDuration", "float", const=True),
        m("SetInterpolationMethod", "void", "morvex::Animation::InterpolationMethod const"),
        m("GetInterpolationMethod", "morvex::Animation::InterpolationMethod", const=True),
        Overloaded("UseShortestPath", [
            Variant("void " + G + "UseShortestPath(bool const)"),
            Variant("bool " + G + "UseShortestPath() const"),
        ]),
        m("Start", "void"),
        m("Stop", "void"),
        m("Pause", "void"),
        m("Resume", "void"),
        m("GetState", "morvex::Animation::PlaybackState", const=True),
        m("ToggleStartStop", "void"),
        m("ExtendPropertyMap", "void"),
        m("ExtendSignalMap", "void"),
        m("ExtendSlotMap", "void"),
    ],
    attributes=[
        Attribute("animationStarted_", "morvex::doubleSignalForSceneItem *", get="view", set="assign"),
        Attribute("animationStopped_", "morvex::VoidSignalForSceneItem *", get="view", set="assign"),
    ])
