from bindgen import Class, Method

L = "morvex::IWindowListener::"

CLASS = Class(
    "IWindowListener", "morvex::IWindowListener", ["morvex/IWindowListener.h"],
    lifetime="none",
    methods=[
        Method("OnSize", "void " + L + "OnSize(int,int)"),
        Method("OnActiveStateChanged", "void " + L + "OnActiveStateChanged(bool)"),
    ])
