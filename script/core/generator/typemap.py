"""What the rows' spellings name: the types of a module and of the modules
it imports, the argument kind of each parameter spelling, and the C++
spelling of each declared type."""

from contextlib import contextmanager

from bindgen import TableError, Type
from declarations import strip_const

# The language's own value types; everything a core header declares is a row.
BUILTIN = [
    Type("int", "int"), Type("short", "int"), Type("long", "int"),
    Type("unsigned int", "unsigned", bits=32), Type("unsigned short", "unsigned", bits=16),
    Type("unsigned char", "unsigned", bits=8),
    Type("float", "float"), Type("double", "double"), Type("bool", "bool"), Type("std::string", "string"),
]

PARAM_KINDS = {"enum": "Int", "int": "Int", "unsigned": "Unsigned", "float": "Float", "double": "Double",
               "bool": "Bool", "string": "String"}
NUMBER_KINDS = ("enum", "int", "unsigned", "float", "double")


@contextmanager
def at(row):
    """Errors raised while emitting `row` name its table file and line."""
    try:
        yield
    except TableError as e:
        if row is not None and not e.located:
            raise row.error(str(e)) from None
        raise


class Param:
    """One argument position: kind for the runtime and the C++ expression."""

    def __init__(self, kind, spelling, type_=None, cpp="", bits=0, refuse_nil=False, disown=False, form=""):
        self.kind, self.spelling, self.type, self.cpp = kind, spelling, type_, cpp
        self.bits, self.refuse_nil, self.disown, self.form = bits, refuse_nil, disown, form

    def expr(self, i):
        v = "a[%d]" % i
        k = self.kind
        if k in ("Self", "SetterSelf", "Pointer"):
            if self.form == "ptrptr":
                return "static_cast<%s**>(%s.p)" % (self.cpp, v)
            return "static_cast<%s*>(%s.p)" % (self.cpp, v)
        if k == "Reference":
            return "*static_cast<%s*>(%s.p)" % (self.cpp, v)
        if k == "VoidPtr":
            return v + ".p"
        if k == "Int":
            return "static_cast<%s>(%s.i)" % (self.cpp, v)
        if k == "Unsigned":
            return "static_cast<%s>(%s.u)" % (self.cpp, v)
        if k == "Float":
            return "static_cast<float>(%s.d)" % v
        if k == "Double":
            return v + ".d"
        if k == "Bool":
            return v + ".b"
        if k == "String":
            return "std::string(%s.str.s, %s.str.n)" % (v, v)
        if k == "CString":
            return v + ".str.s"
        raise ValueError(k)


class TypeMap:
    def __init__(self, module):
        self.module = module
        self.types = {}
        self.pointees = {}  # number types whose pointers cross as objects, by spelling
        # Classes that bind a value type (the string class): the record that
        # its objects and the type's out-parameters ("std::tstring &") use.
        self.holders = {}
        for t in BUILTIN:
            self.types[t.spell] = t
        self.imported = []
        for m in self.imports_of(module):
            self.add_types(m)
            self.imported.append(m)
        self.add_types(module)
        self.holder_casts = self.add_holders()
        # The module's type table: every class-kind type of its own or of an
        # import, and every enumeration its declarations name (scripts pass
        # those as numbers, but other modules merge with their records by
        # name), sorted by mangled name.
        seen = {}
        for t in list(self.types.values()) + list(self.pointees.values()) + list(self.holders.values()):
            if t.kind in ("class", "pointee", "enum"):
                seen.setdefault(t.mangled, t)
        self.table = sorted(seen.values(), key=lambda t: t.mangled.encode())

    @staticmethod
    def imports_of(module, found=None):
        """Imported modules, imports of imports first, each once."""
        found = [] if found is None else found
        for m in module.imports:
            if m not in found:
                TypeMap.imports_of(m, found)
                found.append(m)
        return found

    def add_types(self, m):
        for t in m.types:
            with at(t):
                if t.kind == "pointee":
                    if self.value_kind(t.spell) not in PARAM_KINDS:
                        raise TableError("pointee '%s' is no number type" % t.spell)
                    self.pointees.setdefault(t.spell, t)
                    continue
                old = self.types.get(t.spell)
                if old is not None and old is not t and old.owner is not None and old.owner is not m:
                    raise TableError("type '%s' is already bound by module %s, which this module imports" % (
                        t.spell, old.owner.name))
                self.types.setdefault(t.spell, t)
        for c in m.classes:
            with at(c):
                t = self.types.get(c.cpp)
                if t is not None and t.kind == "string" and c.pretty:
                    holder = self.holders.get(t.kind)
                    if holder is None:
                        holder = Type(c.cpp, pretty=c.pretty)
                        holder.where = c.where
                        self.holders[t.kind] = holder
                    t = holder
                if t is None:
                    t = Type(c.cpp)
                    t.where = c.where
                    self.types[c.cpp] = t
                if t.kind != "class":
                    raise TableError("class %s binds '%s', a type of kind '%s'" % (c.name, c.cpp, t.kind))
                if t.cls is not None and t.cls is not c:
                    raise TableError("'%s' is bound twice, by classes %s and %s" % (c.cpp, t.cls.name, c.name))
                t.cls, t.owner = c, m

    def add_holders(self):
        """The holders of derived pointers that each `holds` type accepts, as
        (holder, derived holder) pairs; their types join the table."""
        classes = list(self.module.classes) + [c for m in self.imported for c in m.classes]
        pairs = []
        for t in list(self.types.values()):
            if not t.holds:
                continue
            with at(t):
                if t.kind != "class" or not t.spell.endswith("*"):
                    raise TableError("holder '%s' is not a class pointer ('T *')" % t.spell)
                pointee = self.type_of(t.spell[:-1])
                if pointee.cls is None:
                    raise TableError("holder '%s' holds no bound class" % t.spell)
                for c in classes:
                    first = c
                    while first is not None and first is not pointee.cls and first.bases:
                        first = self.type_of(strip_const(first.bases[0].strip())[:-1]).cls
                    if first is not pointee.cls or c is pointee.cls:
                        continue
                    spell = c.cpp + " *"
                    held = self.types.get(spell)
                    if held is None:
                        held = Type(spell, cpp=c.cpp + "*", pretty=c.cpp + " **",
                                    mangled="_p_p_" + c.cpp.replace("::", "__"))
                        held.where = t.where
                        self.types[spell] = held
                    pairs.append((t, held))
        return pairs

    # ---- type lookup
    def type_of(self, spell, kind="class"):
        spell = spell.strip()
        if kind == "class" and spell in self.pointees:
            return self.pointees[spell]
        t = self.types.get(spell)
        if t is None:
            raise TableError("unknown type '%s': bind its class or give it a Type row" % spell)
        if kind == "class" and t.kind in self.holders:
            return self.holders[t.kind]
        if kind and t.kind != kind:
            raise TableError("type '%s' is of kind '%s' where a class is needed" % (spell, t.kind))
        return t

    def value_kind(self, spell):
        t = self.types.get(strip_const(spell))
        return t.kind if t is not None else None

    def cpp_of(self, spelling):
        """The C++ spelling of a declared parameter or result spelling."""
        s, suffix = spelling.strip(), []
        while True:
            if s.endswith("*") or s.endswith("&"):
                suffix.insert(0, s[-1])
                s = s[:-1].rstrip()
            elif s.endswith(" const"):
                suffix.insert(0, "const")
                s = s[: -len(" const")].rstrip()
            else:
                break
        t = self.types.get(s)
        if t is None and s not in ("void", "char"):
            raise TableError("unknown type '%s': bind its class or give it a Type row" % s)
        return " ".join([t.cpp if t else s] + suffix)

    def param(self, spelling):
        s = spelling.strip()
        base = strip_const(s)
        kind = self.value_kind(base)
        if kind in PARAM_KINDS:
            t = self.types[base]
            return Param(PARAM_KINDS[kind], s, cpp=t.cpp, bits=t.bits)
        if base in ("char const *", "char *"):
            return Param("CString", s)
        if base == "void *":
            return Param("VoidPtr", s)
        if base.endswith("&"):
            inner = strip_const(base[:-1])
            if self.value_kind(inner) == "string":
                if base[:-1].strip().endswith(" const"):
                    return Param("String", s)
                holder = self.holders.get("string")
                if holder is None:
                    raise TableError("a string parameter by non-const reference needs a bound string class: '%s'" % s)
                return Param("Reference", s, holder, cpp=holder.cpp)
            if self.value_kind(inner) in NUMBER_KINDS and base[:-1].strip().endswith(" const"):
                # A number by const reference converts into a temporary the
                # member is given a reference to.
                t = self.types[inner]
                return Param(PARAM_KINDS[self.value_kind(inner)], s, cpp=t.cpp, bits=t.bits)
            if self.value_kind(inner) in PARAM_KINDS and inner not in self.pointees:
                # An out-value crosses as a class-less object of the number's
                # pointee record ("float &" of the pointee "float").
                raise TableError("a value parameter by reference needs a Type row of its out-value: it cannot be "
                                 "bound without a pointee row for '%s' (kind \"pointee\"): '%s'" % (inner, s))
        if base.endswith("**"):
            t = self.type_of(strip_const(base[:-2]) + " *")
            return Param("Pointer", s, t, cpp=strip_const(base[:-2]), form="ptrptr")
        if base.endswith("*"):
            t = self.type_of(strip_const(base[:-1]))
            return Param("Pointer", s, t, cpp=t.cpp)
        if base.endswith("&"):
            t = self.type_of(strip_const(base[:-1]))
            return Param("Reference", s, t, cpp=t.cpp)
        t = self.type_of(base)
        return Param("Reference", s, t, cpp=t.cpp)

    def ancestors(self, c, depth=0):
        """The Type of every ancestor, through the bases of this module's and
        the imported modules' classes."""
        if depth > 64:
            raise c.error("the bases of class %s form a cycle" % c.name)
        result = []
        for b in c.bases:
            with at(c):
                spell = strip_const(b.strip())
                if not spell.endswith("*"):
                    raise TableError("base '%s' of class %s is not spelled as a pointer ('T *')" % (b, c.name))
                t = self.type_of(strip_const(spell[:-1]))
                if t.cls is None:
                    raise TableError("base '%s' of class %s is bound by no class of this module or of the "
                                     "modules it imports" % (b, c.name))
            result.append(t)
            result.extend(self.ancestors(t.cls, depth + 1))
        return result
