"""What an animation animates: an item, held by a counted reference, and
one of its properties."""

from bindgen import Attribute, Class

CLASS = Class(
    "AnimationTarget", "morvex::AnimationTarget", ["morvex/AnimationTarget.h"],
    constructor="morvex::AnimationTarget::AnimationTarget(morvex::SceneItem *,morvex::AbstractProperty *)",
    attributes=[
        # Assigned through the counted reference's own assignment.
        Attribute("sceneItem_", "morvex::RCPtr< morvex::SceneItem > *", get="view", set="assign"),
        Attribute("sceneItemProperty_", "morvex::AbstractProperty *", get="value", set="disown"),
    ])
