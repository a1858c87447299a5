from bindgen import Class, Method

CLASS = Class(
    "RCObject", "morvex::RCObject", ["morvex/RCObject.h"],
    lifetime="none",
    methods=[
        Method("AddRef", "void morvex::RCObject::AddRef()", adds=1),
        Method("Release", "void morvex::RCObject::Release()", spends=1),
        Method("ReferenceCount", "int morvex::RCObject::ReferenceCount() const"),
        Method("SetDestroyWhenReleased", "void morvex::RCObject::SetDestroyWhenReleased(bool)"),
        Method("GetDestroyWhenReleased", "bool morvex::RCObject::GetDestroyWhenReleased() const"),
    ])
