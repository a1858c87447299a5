"""The module table of ext_PathfindingScript: the navigation library's four
item classes, their casts and the library's enumeration values."""

from bindgen import Constant, Expr, Method, Module

import NavMesh
import NavMeshAgent
import NavMeshCrowd
import TiledNavMesh
import morvexscript
from PathfindingTypes import TYPES

CLASSES = ["TiledNavMesh", "NavMesh", "NavMeshCrowd", "NavMeshAgent"]

MODULE = Module(
    "ext_PathfindingScript",
    classes=[c.CLASS for c in (TiledNavMesh, NavMesh, NavMeshCrowd, NavMeshAgent)],
    imports=[morvexscript.MODULE],
    types=TYPES,
    headers=["ext_Pathfinding/%s.h" % c for c in CLASSES],
    functions=[Method("CastSceneItemTo" + n, "morvex::%s * morvex::CastSceneItemTo%s(morvex::SceneItem *)" % (n, n))
               for n in CLASSES],
    constants=[Constant("TiledNavMesh_" + n, Expr("morvex::TiledNavMesh::" + n))
               for n in ("Watershed", "Monotone", "Layers")]
    + [Constant("NavMesh_" + n, Expr("morvex::NavMesh::" + n)) for n in (
        "Watershed", "Monotone", "Layers", "DrawMode_InputMesh", "DrawMode_NavMesh", "DrawMode_NavMeshDetail",
        "DrawMode_None")])
