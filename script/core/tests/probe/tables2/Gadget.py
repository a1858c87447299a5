from bindgen import Class, Method

CLASS = Class(
    "Gadget", "probe::Gadget", ["ProbeClasses.h"],
    bases=["probe::Widget *"],
    constructor="probe::Gadget::Gadget()",
    methods=[Method("Describe", "std::string probe::Gadget::Describe() const")])
