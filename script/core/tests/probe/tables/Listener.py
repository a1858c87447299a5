from bindgen import Attribute, Class, Method

CLASS = Class(
    "Listener", "probe::Listener", ["ProbeClasses.h"],
    methods=[Method("Notify", "int probe::Listener::Notify(int)")],
    attributes=[Attribute("notified_", "int", get="value", set="store")])
