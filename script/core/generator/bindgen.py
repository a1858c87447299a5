"""Vocabulary of the binding tables: the rows a table file writes.

A table file describes one class (or a module's free functions) with the
declarations spelled exactly as the binding's messages show them. Every row
remembers the table file and line that made it, so that the generator's
errors name the row to mend.
"""

import os
import sys

_HERE = os.path.dirname(os.path.abspath(__file__))

TYPE_KINDS = ("class", "pointee", "enum", "int", "unsigned", "float", "double", "bool", "string")
ATTRIBUTE_GETS = ("view", "value")
ATTRIBUTE_SETS = (None, "assign", "store", "disown", "array")
LIFETIMES = ("delete", "release", "none")
RESULTS = ("borrowed", "counted", "lua", "view")


class TableError(Exception):
    """A table that the generator refuses: the message starts with the row,
    once `located`."""

    def __init__(self, message, located=False):
        Exception.__init__(self, message)
        self.located = located


def _where():
    """file:line of the first caller outside the generator."""
    frame = sys._getframe(1)
    while frame and os.path.dirname(os.path.abspath(frame.f_code.co_filename)) == _HERE:
        frame = frame.f_back
    if frame is None:
        return "<generator>"
    return "%s:%d" % (frame.f_code.co_filename, frame.f_lineno)


class Row:
    def __init__(self):
        self.where = _where()

    def error(self, message):
        return TableError("%s: %s" % (self.where, message), located=True)


class Type(Row):
    """A type that declarations name.

    kind "class": objects carried as wrapped pointers, one record of the
    shared type list (mangled name `_p_` + the name with `::` as `__`; give
    `mangled=` for templates). The other kinds are values converted from Lua:
    "enum" (an enumeration read and pushed as a number), "int", "unsigned"
    (`bits` wide), "float", "double", "bool", "string" (a std::string).
    Kind "pointee" names a number type (`spell` "float", "unsigned char")
    whose pointers and references cross as class-less wrapped objects of
    their own record (`float &` out-parameters, `float *` results), where the
    number itself is converted by value.
    `cpp` is the C++ spelling where the declared one differs; `plain`
    marks a value of numbers only, whose copies byte members may fill.
    `holds=True` on the pointer to a bound class's pointer (`spell`
    "ns::Item *", the holder of an "ns::Item **" out-parameter): it accepts
    the holders of the classes derived from that class through first bases
    only (whose pointers have the base's address), and the type table lists
    those holders too."""

    def __init__(self, spell, kind="class", cpp=None, mangled=None, pretty=None, bits=0, plain=False, holds=False):
        Row.__init__(self)
        self.holds = holds
        # Plain bytes (vectors, matrices): copies of it may be read and
        # written byte by byte, since no byte of it can point anywhere.
        self.plain = plain
        if kind not in TYPE_KINDS:
            raise self.error("unknown type kind '%s' of '%s' (known: %s)" % (kind, spell, ", ".join(TYPE_KINDS)))
        self.spell, self.kind, self.bits = spell, kind, bits
        self.cpp = cpp or spell
        self.mangled = mangled or "_p_" + spell.replace("::", "__").replace(" ", "_")
        self.pretty = pretty if pretty is not None else spell + " *"
        self.cls = None  # the Class row that binds it, if any
        self.owner = None  # the Module whose table binds that class


class Method(Row):
    """`call` replaces the C++ call, with `{self}` and `{0}`, `{1}`... for the
    converted arguments (for example a default the Lua call does not give).
    `static`: whether the call has no object; by default a class's methods
    and metamethods have one, its statics and the module's functions none.
    `wrapper`: the wrapper name of the messages, where it differs from
    Class_lua (members) or the Lua name (module functions).
    `field`: the member calls nothing and views the object's data member of
    that name (the declared result, a reference); with one `int` parameter
    the member is an array and the view is of the element at that index,
    refused outside the array.
    `adds`/`spends`: the Lua argument (1-based, self counted) whose object
    the call gives one counted reference, or releases one of: a release
    through a userdata spends the references a script added through it
    first, then the one Lua holds, after which the userdata refuses use.
    `result="counted"`: the object returned is a new one that nobody holds;
    Lua's userdata takes a counted reference of it.
    `nonnull`: Lua arguments (1-based) of pointer or C-string parameters
    that refuse nil at the argument check.
    `result="lua"`: `call` pushes the results itself and gives their count
    (a helper that hands a script more than the declared result).
    `result="view"`: the object pointed to lives in the object called on, so
    the result is a view that keeps the caller's userdata alive.
    `keeps`: the Lua argument (1-based, self counted) whose userdata the
    result keeps alive, for a result that refers to that object."""

    def __init__(self, lua, decl, call=None, static=None, wrapper=None, adds=None, spends=None, result="borrowed",
                 nonnull=(), field=None, keeps=None):
        Row.__init__(self)
        self.lua, self.decl, self.call, self.static, self.wrapper = lua, decl, call, static, wrapper
        self.field = field
        self.keeps = _kept(self, keeps)
        _references(self, adds, spends, result)
        if result == "lua" and not call:
            raise self.error("result 'lua' of '%s' needs a call that pushes the results" % lua)
        self.nonnull = tuple(nonnull)


def _kept(row, keeps):
    if keeps is not None and (isinstance(keeps, bool) or not isinstance(keeps, int) or keeps < 1):
        raise row.error("keeps names argument %r; arguments are counted from 1" % (keeps,))
    return keeps


def _references(row, adds, spends, result):
    for what, pos in (("adds", adds), ("spends", spends)):
        if pos is not None and (isinstance(pos, bool) or not isinstance(pos, int) or pos < 1):
            raise row.error("%s names argument %r; arguments are counted from 1" % (what, pos))
    if result not in RESULTS:
        raise row.error("unknown result '%s' (known: %s)" % (result, ", ".join(RESULTS)))
    row.adds, row.spends, row.result = adds, spends, result


class Variant(Row):
    """One declaration of an Overloaded name; `static` as for Method, so a
    module function may mix a member candidate (static=False, its object
    counted) with static ones."""

    def __init__(self, decl, call=None, static=None, adds=None, spends=None, result="borrowed", nonnull=(),
                 keeps=None):
        Row.__init__(self)
        self.decl, self.call, self.static = decl, call, static
        _references(self, adds, spends, result)
        self.nonnull = tuple(nonnull)
        # The Lua argument (1-based) whose userdata the new object or the
        # result keeps alive: an object that refers to it.
        self.keeps = _kept(self, keeps)


class Overloaded(Row):
    """One Lua name over several declarations, in the order of the message.
    Candidates are tried by argument count, in declared order; `tried` maps
    an argument count to the 1-based positions to try where a different order
    is wanted, and must then name every variant once."""

    def __init__(self, lua, variants, tried=None, wrapper=None):
        Row.__init__(self)
        self.lua, self.variants, self.tried, self.wrapper = lua, list(variants), tried, wrapper


class Attribute(Row):
    """A public data member. get: "view" (a borrowed view of the member) or
    "value"; set: None, "assign" (copy through the member's assignment),
    "store" (a pointer) or "disown" (a pointer taken over by the core);
    `assign` replaces the store with statements of its own.
    An array member is spelled "T [n]": its view is of the first element,
    and set "array" assigns all n elements from a value that starts such an
    array, the same member viewed on another object of the class."""

    def __init__(self, name, spelling, get="view", set=None, assign=None):
        Row.__init__(self)
        # `assign`: the C++ statements of the setter, with {self} and {value},
        # where storing the member is not all (the core must be told).
        self.assign = assign
        if assign is not None and set is None:
            raise self.error("attribute '%s' has an assign but no set" % name)
        if get not in ATTRIBUTE_GETS:
            raise self.error("unknown attribute get '%s' of '%s'" % (get, name))
        if set not in ATTRIBUTE_SETS:
            raise self.error("unknown attribute set '%s' of '%s'" % (set, name))
        self.name, self.spelling, self.get, self.set = name, spelling, get, set


class Variable(Row):
    """A read-only variable of a module or of a class's static table, spelled
    as its type and qualified name ("float morvex::Terrain::InvalidHeight").
    Reading it calls a getter that takes no values; assigning it raises the
    binding's immutable-variable error and stores nothing. `value` replaces
    the C++ expression read, which is the qualified name by default."""

    def __init__(self, name, decl, value=None):
        Row.__init__(self)
        spelling, _, qualified = decl.strip().rpartition(" ")
        if not spelling or not qualified:
            raise self.error("variable '%s' is declared as '%s', not as a type and a qualified name" % (name, decl))
        self.name, self.spelling, self.qualified = name, spelling.strip(), qualified
        self.value = value or qualified


class Expr:
    """A constant's value as a C++ expression, so that it follows the core:
    a number, or a text when `text` is set."""

    def __init__(self, cpp, text=False):
        self.cpp, self.text = cpp, text


class Constant(Row):
    """value: a number, a string, or an Expr."""

    def __init__(self, name, value):
        Row.__init__(self)
        if isinstance(value, bool) or not isinstance(value, (int, float, str, Expr)):
            raise self.error("constant '%s' has a value of unknown kind %r" % (name, value))
        self.name, self.value = name, value


def EnumConstants(prefix, enum, names):
    """One constant per enumerator: prefix + name, valued by the enumerator."""
    return [Constant(prefix + n, Expr("%s::%s" % (enum, n))) for n in names]


class Class(Row):
    """lifetime: "release" for reference-counted classes (Lua holds one
    counted reference), "delete", or "none". `bases` are pretty names of
    bound classes, this module's or an imported one's."""

    def __init__(self, name, cpp, headers, bases=(), constructor=None, lifetime="delete",
                 methods=(), attributes=(), metamethods=(), constants=(), statics=(), pretty=None,
                 variables=()):
        Row.__init__(self)
        # The readable name of its record, for a class that binds a value
        # type (std::string) as the holder of its out-parameters.
        self.pretty = pretty
        if lifetime not in LIFETIMES:
            raise self.error("unknown lifetime '%s' of class %s" % (lifetime, name))
        self.name, self.cpp, self.headers = name, cpp, list(headers)
        self.bases = list(bases)
        self.constructor = constructor
        self.lifetime = lifetime
        self.methods = list(methods)
        self.attributes = list(attributes)
        self.metamethods = list(metamethods)
        self.constants = list(constants)
        self.statics = list(statics)
        self.variables = list(variables)  # of the static table


class Module(Row):
    """`imports`: modules (their MODULE rows) whose types and classes this
    module's declarations and bases may name; their objects share records
    with this module's, and up-casts through their classes are derived."""

    def __init__(self, name, classes, types=(), functions=(), constants=(), headers=(), imports=(), init="",
                 variables=()):
        Row.__init__(self)
        self.name = name
        # Lua text run once the module is registered (failures go to stderr).
        self.init = init
        self.classes = list(classes)
        self.types = list(types)
        self.functions = list(functions)
        self.constants = list(constants)
        self.headers = list(headers)
        self.imports = list(imports)
        self.variables = list(variables)
