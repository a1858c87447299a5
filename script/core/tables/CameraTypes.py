"""The values the camera classes take and give that have no Lua class: the
simple camera's mode crosses as a number, the picking type as an object
that scripts can only carry from one camera to another."""

from bindgen import Type

TYPES = [
    Type("morvex::SimpleCamera::Mode", kind="enum"),
    Type("morvex::Picker::Type"),
]
