"""Checks of a module's tables that no single row can make: rows of the
wrong kind in a list, and Lua names used twice in one table."""

from bindgen import Attribute, Class, Constant, Method, Module, Overloaded, TableError, Type, Variable, Variant


def _kinds(owner, rows, kinds, what):
    for r in rows:
        if not isinstance(r, kinds):
            raise owner.error("the %s of %s hold %r, which is no %s row" % (
                what, getattr(owner, "name", "?"), r, " or ".join(k.__name__ for k in kinds)))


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
    _kinds(c, c.methods, (Method, Overloaded), "methods")
    _kinds(c, c.statics, (Method, Overloaded), "statics")
    _kinds(c, c.metamethods, (Method, Overloaded), "metamethods")
    _kinds(c, c.attributes, (Attribute,), "attributes")
    _kinds(c, c.constants, (Constant,), "constants")
    _kinds(c, c.variables, (Variable,), "variables")
    if c.constructor is not None:
        _kinds(c, [c.constructor], (str, Variant, Overloaded), "constructor")
    for m in c.methods + c.statics + c.metamethods:
        if isinstance(m, Overloaded):
            _kinds(m, m.variants, (Variant,), "variants")
    if isinstance(c.constructor, Overloaded):
        _kinds(c.constructor, c.constructor.variants, (Variant,), "variants")
    _unique([(m, m.lua) for m in c.methods] + [(a, a.name) for a in c.attributes], "member", "class " + c.name)
    _unique([(m, m.lua) for m in c.statics] + [(k, k.name) for k in c.constants + c.variables], "static member",
            "class " + c.name)
    _unique([(m, m.lua) for m in c.metamethods], "metamethod", "class " + c.name)
    for m in c.metamethods:
        if not m.lua.startswith("__"):
            raise m.error("metamethod '%s' of class %s does not start with '__'" % (m.lua, c.name))


def check_module(m):
    if not isinstance(m, Module):
        raise TableError("MODULE is no Module row")
    _kinds(m, m.types, (Type,), "types")
    _kinds(m, m.functions, (Method, Overloaded), "functions")
    _kinds(m, m.constants, (Constant,), "constants")
    _kinds(m, m.imports, (Module,), "imports")
    _kinds(m, m.variables, (Variable,), "variables")
    for f in m.functions:
        if isinstance(f, Overloaded):
            _kinds(f, f.variants, (Variant,), "variants")
    for c in m.classes:
        check_class(c)
    names = [(c, c.name) for c in m.classes] + [(f, f.lua) for f in m.functions]
    _unique(names + [(k, k.name) for k in m.constants + m.variables],
            "name", "module " + m.name)
