"""A second test-only module: its class derives from a class of morvexprobe,
so the two must share their type records."""

from bindgen import Method, Module, Type

import Gadget

MODULE = Module(
    "morvexprobe2",
    classes=[Gadget.CLASS],
    types=[Type("probe::Widget"), Type("probe::Shape"), Type("probe::Listener")],
    headers=["ProbeClasses.h"],
    upcasts=[("probe::Gadget", "probe::Shape"), ("probe::Gadget", "probe::Listener")],
    functions=[
        Method("SizeOf", "int probe::SizeOf(probe::Shape *)", call="({0} ? {0}->GetSize() : -1)"),
        Method("CopyShape", "probe::Shape probe::CopyShape(probe::Shape const &)"),
    ])
