"""The animation item: its frames, targets, timing and playback, and its
start and stop signals."""

from bindgen import Attribute, Class, EnumConstants, Method, Overloaded, Variant

A = "morvex::Animation::"
FRAME = "morvex::AnimationKeyFrame *"

CONSTANTS = ["PlaybackState_Started", "PlaybackState_Stopped", "PlaybackState_Paused", "InterpolationMethod_Linear",
             "InterpolationMethod_Spherical", "InterpolationMethod_None", "Loop", "StopOnCompleted"]


def m(lua, ret, params="", const=False, **kw):
    return Method(lua, "%s %s%s(%s)%s" % (ret, A, lua, params, " const" if const else ""), **kw)


SIGNALS = [
    Attribute("animationStarted_", "morvex::doubleSignalForSceneItem *", get="view", set="assign"),
    Attribute("animationStopped_", "morvex::VoidSignalForSceneItem *", get="view", set="assign"),
]

CLASS = Class(
    "Animation", "morvex::Animation",
    ["morvex/Animation.h", "morvex/AnimationKeyFrameIterator.h", "morvex/AnimationTargetIterator.h",
     "morvex/Archive.h", "morvex/IRenderer.h"],
    bases=["morvex::SceneItem *"],
    constructor=A + "Animation(morvex::AbstractSceneItemFactory &)",
    lifetime="release",
    methods=[
        m("Serialize", "void", "morvex::Archive &"),
        m("SetAnimationType", "void", "morvex::AbstractProperty::Type const &"),
        m("GetAnimationType", "morvex::AbstractProperty::Type const &", const=True),
        m("SetDuration", "void", "float"),
        m("GetDuration", "float", const=True),
        # Frames live in their animation: each is a view that keeps it alive.
        m("CreateFrameOfType", FRAME, "morvex::AbstractProperty::Type", result="view"),
        m("AddKeyFrame", "void", FRAME),
        m("RemoveKeyFrame", "void", FRAME),
        # Iterators keep their animation alive, so the frames they hand out stay valid.
        m("GetNewKeyFrameIterator", "morvex::AnimationKeyFrameIterator", const=True, keeps=1),
        m("FrameAtIndex", FRAME, "int", result="view"),
        m("FrameAtTime", FRAME, "float", result="view"),
        m("AddTarget", "void", "morvex::AnimationTarget *"),
        m("RemoveTarget", "void", "morvex::AnimationTarget *"),
        m("RemoveTargets", "void"),
        m("GetNewTargetIterator", "morvex::AnimationTargetIterator", const=True, keeps=1),
        m("GetTargetAtIndex", "morvex::AnimationTarget &", "int"),
        Overloaded("Start", [
            Variant("void " + A + "Start()"),
            Variant("void " + A + "Start(double)"),
        ]),
        m("Stop", "void"),
        m("Pause", "void"),
        m("Resume", "void"),
        m("GetState", "morvex::Animation::PlaybackState", const=True),
        m("ToggleStartStop", "void"),
        m("SetInterpolationMethod", "void", "morvex::Animation::InterpolationMethod const"),
        m("GetInterpolationMethod", "morvex::Animation::InterpolationMethod", const=True),
        Overloaded("UseShortestPath", [
            Variant("void " + A + "UseShortestPath(bool const)"),
            Variant("bool " + A + "UseShortestPath() const"),
        ]),
        m("Interpolate", "void", "float,%s,%s" % (FRAME, FRAME)),
        m("SetBehaviour", "void", "morvex::Animation::Behaviour"),
        m("GetBehaviour", "morvex::Animation::Behaviour", const=True),
        m("Render", "void", "double,morvex::IRenderer &"),
        m("ResolveReferences", "void", "morvex::SceneItems const &,morvex::SceneItems const &"),
        m("ExtendPropertyMap", "void"),
        m("ExtendSignalMap", "void"),
        m("ExtendSlotMap", "void"),
    ],
    attributes=SIGNALS,
    constants=EnumConstants("", "morvex::Animation", CONSTANTS))
