from bindgen import Class, Method

CLASS = Class(
    "Widget", "probe::Widget", ["ProbeClasses.h"],
    bases=["probe::Shape *", "probe::Listener *"],
    constructor="probe::Widget::Widget()",
    methods=[Method("Describe", "std::string probe::Widget::Describe() const")])
