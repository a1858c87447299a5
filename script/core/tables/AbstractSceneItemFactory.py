from bindgen import Class, EnumConstants, Method

FLAGS = ["IsBranch", "IsPickableSceneItem"]

F = "morvex::AbstractSceneItemFactory::"

CLASS = Class(
    "AbstractSceneItemFactory", "morvex::AbstractSceneItemFactory",
    ["morvex/SceneItemFactory.h", "morvex/SceneItem.h"],
    lifetime="delete",
    methods=[
        # A new item that nobody holds yet: Lua's userdata holds it until the
        # scene takes its own reference.
        Method("Create", "morvex::SceneItem * " + F + "Create()", result="counted"),
        Method("GetCLSID", "std::string const & " + F + "GetCLSID() const"),
        Method("GetType", "morvex::SceneItemType " + F + "GetType() const"),
        Method("GetTypeName", "std::string const & " + F + "GetTypeName() const"),
        Method("GetGroupName", "std::string const & " + F + "GetGroupName() const"),
        Method("GetFlags", "uint8_t " + F + "GetFlags() const"),
    ],
    constants=EnumConstants("", "morvex::AbstractSceneItemFactory", FLAGS))
