"""A second test-only module: its class derives from a class of morvexprobe,
whose tables it imports, so the two must share their type records."""

from bindgen import Method, Module

import Gadget
import morvexprobe

MODULE = Module(
    "morvexprobe2",
    classes=[Gadget.CLASS],
    imports=[morvexprobe.MODULE],
    headers=["ProbeClasses.h"],
    functions=[
        Method("SizeOf", "int probe::SizeOf(probe::Shape *)", call="({0} ? {0}->GetSize() : -1)"),
        Method("CopyShape", "probe::Shape probe::CopyShape(probe::Shape const &)"),
    ])
