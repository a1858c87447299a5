from bindgen import Class, Method

CLASS = Class(
    "Shape", "probe::Shape", ["ProbeClasses.h"],
    constructor="probe::Shape::Shape()",
    methods=[
        Method("Describe", "std::string probe::Shape::Describe() const"),
        Method("SetSize", "void probe::Shape::SetSize(int)"),
        Method("GetSize", "int probe::Shape::GetSize() const"),
    ])
