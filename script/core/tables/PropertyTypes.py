"""Names shared by the property, signal and slot tables and the module table."""

PROPERTY_TYPES = [
    "UNDEFINED", "BOOL", "ENUM", "FILE_PATH", "FLOAT", "INT", "MATRIX4", "QUATERNION", "RGB", "RGBA", "STRING",
    "TRANSFORM", "VECTOR3", "VECTOR4", "MESH", "SCENE_ITEM_DERIVED", "TEXTURE", "VECTOR2",
    "PICKABLE_SCENE_ITEM_DERIVED", "Void", "DOUBLE",
]
MOUSE_BUTTONS = ["UNDEFINED", "LEFT", "RIGHT", "MIDDLE"]
KEYS = (["UNDEFINED", "LBUTTON", "RBUTTON", "CANCEL", "MBUTTON", "BACK", "TAB", "CLEAR", "RETURN", "SHIFT",
         "CONTROL", "MENU", "PAUSE", "CAPITAL", "ESCAPE", "SPACE", "PRIOR", "NEXT", "END", "HOME", "LEFT", "UP",
         "RIGHT", "DOWN", "SELECT", "PRINT", "EXECUTE", "SNAPSHOT", "INSERT", "DELETE_KEY", "HELP"]
        + [chr(c) for c in range(ord("A"), ord("Z") + 1)] + ["NUMPAD%d" % i for i in range(10)]
        + ["MULTIPLY", "ADD", "SEPARATOR", "SUBTRACT", "DECIMAL", "DIVIDE"] + ["F%d" % i for i in range(1, 25)]
        + ["NUMLOCK", "SCROLL", "KEYCOUNT"])
