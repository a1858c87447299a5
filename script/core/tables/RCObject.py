from bindgen import Class, Method

CLASS = Class(
    "RCObject", "morvex::RCObject", ["morvex/RCObject.h"],
    lifetime="none",
    methods=[
        Method("AddRef", "void morvex::RCObject::AddRef()"),
        Method("Release", "void morvex::RCObject::Release()"),
        Method("ReferenceCount", "int morvex::RCObject::ReferenceCount() const"),
        Method("SetDestroyWhenReleased", "void morvex::RCObject::SetDestroyWhenReleased(bool)"),
        Method("GetDestroyWhenReleased", "bool morvex::RCObject::GetDestroyWhenReleased() const"),
    ])
