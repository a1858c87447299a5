"""The core's byte device. Read and Write go through helpers that keep every
byte inside storage the binding owns: Read hands the bytes back as a Lua
string after the count."""

from bindgen import Class, EnumConstants, Method

D = "morvex::IODevice::"

CLASS = Class(
    "IODevice", "morvex::IODevice", ["morvex/IODevice.h", "morvexlua/DeviceCalls.h"],
    constructor=D + "IODevice()",
    methods=[
        Method("Open", "bool " + D + "Open(morvex::IODevice::OpenMode)"),
        Method("IsOpen", "bool " + D + "IsOpen() const"),
        Method("Close", "void " + D + "Close()"),
        Method("IsSequential", "bool " + D + "IsSequential() const"),
        Method("Pos", "int " + D + "Pos() const"),
        Method("AtEnd", "bool " + D + "AtEnd() const"),
        Method("Seek", "bool " + D + "Seek(int)"),
        Method("Reset", "bool " + D + "Reset()"),
        Method("Read", "int " + D + "Read(char *,int)", call="ReadDevice(L, {self}, 2, a[2].i)", result="lua"),
        Method("Write", "int " + D + "Write(char const *,int)", call="WriteDevice(L, {self}, 2, a[2].i)",
               result="lua"),
        Method("Size", "int " + D + "Size() const"),
    ],
    constants=EnumConstants("", "morvex::IODevice", ["ReadOnly", "WriteOnly", "ReadWrite"]))
