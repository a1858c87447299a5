"""Types the navigation tables name that the core module binds no class for:
the library's enumerations (numbers), its handles and records (carried as
objects without class), and the out-flag of GetOffMeshConnection."""

from bindgen import Type

TYPES = [
    Type("morvex::NavMesh::PartitionType", kind="enum"),
    Type("morvex::NavMesh::DrawMode", kind="enum"),
    Type("morvex::TiledNavMesh::PartitionType", kind="enum"),
    Type("dtNavMesh"),
    Type("rcChunkyTriMesh"),
    Type("dtCrowdAgentParams"),
    Type("morvex::NavMeshObstacle"),
    Type("bool", kind="pointee", pretty="bool *"),
    Type("morvex::SceneSerialiser"),
]

# The C++ spellings of the accessor kinds: the setter's parameter and the
# getter's result.
KINDS = {
    "float": ("float", "float"),
    "int": ("int", "int"),
    "double": ("double", "double"),
    "bool": ("bool", "bool"),
    "vec3": ("morvex::Vector3 const &", "morvex::Vector3 const &"),
    "string": ("std::tstring const &", "std::tstring const &"),
}


def accessors(cls, rows, mutable_getters=()):
    """Setter and getter rows, setter first, for (name, kind) pairs. A kind
    not in KINDS is the C++ type itself (an enumeration or a pointer).
    Getters are const except those named in mutable_getters."""
    from bindgen import Method
    methods = []
    for name, kind in rows:
        param, result = KINDS.get(kind, (kind, kind))
        const = "" if name in mutable_getters else " const"
        methods.append(Method("Set" + name, "void %s::Set%s(%s)" % (cls, name, param)))
        methods.append(Method("Get" + name, "%s %s::Get%s()%s" % (result, cls, name, const)))
    return methods


def maps(cls):
    """The three map members, which take the object alone."""
    from bindgen import Method
    return [Method(n, "void %s::%s()" % (cls, n)) for n in ("ExtendPropertyMap", "ExtendSignalMap", "ExtendSlotMap")]


# The Recast settings shared by both meshes, in their binding order.
SETTINGS_BEFORE_PARTITION = [(n, "float") for n in (
    "CellSize", "CellHeight", "AgentHeight", "AgentRadius", "AgentMaxClimb", "AgentMaxSlope", "RegionMinSize",
    "RegionMergeSize")]
SETTINGS_AFTER_PARTITION = [("MaxEdgeLength", "float"), ("MaxEdgeError", "float"), ("VerticesPerPolygon", "int"),
                            ("SampleDistance", "float"), ("SampleError", "float")]
