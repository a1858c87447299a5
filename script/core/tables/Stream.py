"""A stream over a device; it keeps the device's userdata alive. Its byte
members take only plain copies the binding holds, within their size."""

from bindgen import Class, Method, Variant

S = "morvex::Stream::"

CLASS = Class(
    "Stream", "morvex::Stream", ["morvex/Stream.h", "morvex/IODevice.h", "morvexlua/DeviceCalls.h"],
    constructor=Variant(S + "Stream(morvex::IODevice const &)", keeps=1),
    methods=[
        Method("WriteBytes", "void " + S + "WriteBytes(void *,int)",
               call='StreamBytes(L, "Stream_WriteBytes", {self}, 2, a[2].i, true)', result="lua"),
        Method("ReadBytes", "void " + S + "ReadBytes(void *,int)",
               call='StreamBytes(L, "Stream_ReadBytes", {self}, 2, a[2].i, false)', result="lua"),
    ])
