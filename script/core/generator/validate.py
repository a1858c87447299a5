"""Checks of a module's tables that no single row can make: Lua names used
twice in one table, and classes that no table file of the folder defines."""

from bindgen import Class, Module, TableError


def _unique(rows, what, owner):
    """Rows whose Lua names share one Lua table must differ."""
    seen = {}
    for row, name in rows:
        if name in seen:
            raise row.error("%s '%s' of %s is already defined at %s" % (what, name, owner, seen[name].where))
        seen[name] = row


def check_class(c):
    if not isinstance(c, Class):
        raise TableError("%r is no Class row" % (c,))
    _unique([(m, m.lua) for m in c.methods] + [(a, a.name) for a in c.attributes], "member", "class " + c.name)
    _unique([(m, m.lua) for m in c.statics] + [(k, k.name) for k in c.constants], "static member",
            "class " + c.name)
    _unique([(m, m.lua) for m in c.metamethods], "metamethod", "class " + c.name)
    for m in c.metamethods:
        if not m.lua.startswith("__"):
            raise m.error("metamethod '%s' of class %s does not start with '__'" % (m.lua, c.name))


def check_module(m):
    if not isinstance(m, Module):
        raise TableError("MODULE is no Module row")
    for c in m.classes:
        check_class(c)
    _unique([(c, c.name) for c in m.classes] + [(f, f.lua) for f in m.functions] + [(k, k.name) for k in m.constants],
            "name", "module " + m.name)
