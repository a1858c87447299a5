"""Vocabulary of the binding tables and the C++ they become.

A table file describes one class (or a module's free functions) with the
declarations spelled exactly as the binding's messages show them; the
generator turns every row into a wrapper that the runtime in
script/core/runtime drives.
"""

import re

# ---------------------------------------------------------------- tables


class Type:
    """A pointer type of the module's type list."""

    def __init__(self, spell, cpp=None, mangled=None, pretty=None):
        self.spell = spell
        self.cpp = cpp or spell
        self.mangled = mangled or "_p_" + spell.replace("::", "__")
        self.pretty = pretty if pretty is not None else spell + " *"
        self.cls = None  # the Class row that binds it, if any


class Method:
    def __init__(self, lua, decl, call=None, static=False):
        self.lua, self.decl, self.call, self.static = lua, decl, call, static


class Variant:
    def __init__(self, decl, call=None, static=False):
        self.decl, self.call, self.static = decl, call, static


class Overloaded:
    """One Lua name over several declarations. `variants` are in the order of
    the message; `tried` maps an argument count to 1-based positions."""

    def __init__(self, lua, variants, tried, wrapper=None):
        self.lua, self.variants, self.tried, self.wrapper = lua, variants, tried, wrapper


class Attribute:
    """A public data member. get: "view" (a borrowed view of the member) or
    "value"; set: None, "assign" (copy through the member's assignment),
    "store" (a pointer) or "disown" (a pointer taken over by the core)."""

    def __init__(self, name, spelling, get="view", set=None):
        self.name, self.spelling, self.get, self.set = name, spelling, get, set


class Constant:
    def __init__(self, name, value):
        self.name, self.value = name, value


class Class:
    """lifetime: "release" for reference-counted classes (Lua holds one
    counted reference), "delete", or "none"."""

    def __init__(self, name, cpp, headers, bases=(), constructor=None, lifetime="delete",
                 methods=(), attributes=(), metamethods=(), constants=(), statics=()):
        self.name, self.cpp, self.headers = name, cpp, list(headers)
        self.bases = list(bases)
        self.constructor = constructor
        self.lifetime = lifetime
        self.methods = list(methods)
        self.attributes = list(attributes)
        self.metamethods = list(metamethods)
        self.constants = list(constants)
        self.statics = list(statics)


class Module:
    def __init__(self, name, classes, types, functions=(), constants=(), headers=(), upcasts=()):
        self.name = name
        self.classes = list(classes)
        self.types = list(types)
        self.functions = list(functions)
        self.constants = list(constants)
        self.headers = list(headers)
        # (derived spell, base spell) pairs for bases bound in another module
        self.upcasts = list(upcasts)


# ---------------------------------------------------------------- parsing

SCALARS = {
    "int": ("Int", "int"), "short": ("Int", "short"), "long": ("Int", "long"),
    "unsigned int": ("Unsigned", "unsigned int", 32), "unsigned short": ("Unsigned", "unsigned short", 16),
    "unsigned char": ("Unsigned", "unsigned char", 8), "morvex::VertexType": ("Unsigned", "morvex::VertexType", 8),
    "float": ("Float", "float"), "double": ("Double", "double"), "bool": ("Bool", "bool"),
    "std::string": ("String", "std::string"), "std::tstring": ("String", "std::string"),
    "tstring": ("String", "std::string"),
}
ENUMS = {"morvex::SceneItemType", "morvex::AbstractProperty::Type", "morvex::Keyboard::Key",
         "morvex::Mouse::ButtonEnum"}


def split_params(text):
    out, depth, cur = [], 0, ""
    for ch in text:
        if ch in "<(":
            depth += 1
        elif ch in ">)":
            depth -= 1
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
        else:
            cur += ch
    if cur.strip():
        out.append(cur.strip())
    return out


class Decl:
    """`ret qualified(params) [const]`, or a constructor without `ret`."""

    def __init__(self, text):
        self.text = text
        # The parameter list is the last parenthesised group, so that result
        # types and parameters may themselves hold parentheses.
        body = text.rstrip()
        tail = ""
        if body.endswith(" const"):
            body, tail = body[: -len(" const")].rstrip(), "const"
        if not body.endswith(")"):
            raise SystemExit("binding table declaration without parameter list: '%s'" % text)
        close, depth = len(body) - 1, 0
        for i in range(close, -1, -1):
            if body[i] == ")":
                depth += 1
            elif body[i] == "(":
                depth -= 1
                if depth == 0:
                    open_ = i
                    break
        head = body[:open_].rstrip()
        self.params = split_params(body[open_ + 1:close])
        self.const = tail == "const"
        at = head.find("::operator")
        split = head.rfind(" ", 0, at) if at >= 0 else head.rfind(" ")
        # "morvex::SceneItem::operator ==" keeps its blank: it is one name.
        self.ret, self.qualified = (head[:split].strip(), head[split + 1:]) if split >= 0 else ("", head)
        self.scope, _, self.member = self.qualified.rpartition("::")

    def prototype(self):
        return self.qualified + "(" + ",".join(self.params) + ")" + (" const" if self.const else "")


def strip_const(s):
    s = s.strip()
    if s.endswith(" const"):
        s = s[: -len(" const")].strip()
    return s


class Param:
    """One argument position: kind for the runtime and the C++ expression."""

    def __init__(self, kind, spelling, type_=None, cpp="", bits=0, refuse_nil=False, disown=False, form=""):
        self.kind, self.spelling, self.type, self.cpp = kind, spelling, type_, cpp
        self.bits, self.refuse_nil, self.disown, self.form = bits, refuse_nil, disown, form

    def expr(self, i):
        v = "a.v[%d]" % i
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


class Generator:
    def __init__(self, module):
        self.module = module
        self.types = {}
        for t in module.types:
            self.types[t.spell] = t
        for c in module.classes:
            t = self.types.get(c.cpp)
            if t is None:
                t = Type(c.cpp)
                self.types[c.cpp] = t
            t.cls = c
        self.sorted_types = sorted(self.types.values(), key=lambda t: t.mangled.encode())
        for i, t in enumerate(self.sorted_types):
            t.index = i
        self.counter = 0

    # ---- type lookup
    def type_of(self, spell):
        spell = spell.strip()
        t = self.types.get(spell)
        if t is None:
            raise SystemExit("binding table names unknown type '%s'" % spell)
        return t

    def tid(self, t):
        return "k" + t.mangled

    def param(self, spelling):
        s = spelling.strip()
        base = strip_const(s)
        if base in SCALARS:
            info = SCALARS[base]
            return Param(info[0], s, cpp=info[1], bits=info[2] if len(info) > 2 else 0)
        if base in ENUMS:
            return Param("Int", s, cpp=base)
        if base in ("std::string const &", "std::tstring const &", "tstring const &"):
            return Param("String", s)
        if base in ("char const *", "char *"):
            return Param("CString", s)
        if base == "void *":
            return Param("VoidPtr", s)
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

    # ---- emission helpers
    def fresh(self, stem):
        self.counter += 1
        return "%s_%d" % (re.sub(r"\W", "_", stem), self.counter)

    def signature(self, out, core, wrapper, params):
        name = self.fresh("kSig_" + wrapper)
        rows = []
        for p in params:
            rows.append("    {Kind::%s, %s, %s, %d, %s, %s}," % (
                p.kind, cstr(p.spelling), self.tid(p.type) if p.type else "-1", p.bits,
                "true" if p.refuse_nil else "false", "true" if p.disown else "false"))
        if not rows:
            rows.append("    {Kind::Int, \"\", -1, 0, false, false},")
        out.append("const Param %s_params[] = {\n%s\n};" % (name, "\n".join(rows)))
        out.append("const Signature %s = {%s, %s, %d, %s_params};" % (
            name, cstr(core), cstr(wrapper), len(params), name))
        return name

    def result(self, ret, call, owner_index):
        """Statements that run `call` and push its result."""
        r = ret.strip()
        base = strip_const(r)
        if r == "void":
            return ["MORVEXLUA_CALL(L, %s);" % call, "return 0;"]
        if base == "bool":
            return ["bool r = false;", "MORVEXLUA_CALL(L, r = %s);" % call, "lua_pushboolean(L, r);", "return 1;"]
        if base in SCALARS and SCALARS[base][0] in ("Int", "Unsigned", "Float", "Double") or base in ENUMS:
            conv = "static_cast<double>(static_cast<long long>(%s))" % call if base in ENUMS else \
                "static_cast<double>(%s)" % call
            return ["double r = 0;", "MORVEXLUA_CALL(L, r = %s);" % conv, "lua_pushnumber(L, r);", "return 1;"]
        if base in ("std::string const &", "std::tstring const &", "tstring const &", "std::string &"):
            return ["const std::string* r = nullptr;", "MORVEXLUA_CALL(L, r = &(%s));" % call,
                    "PushString(L, r);", "return 1;"]
        if base in ("std::string", "std::tstring", "tstring"):
            return ["std::string* r = nullptr;", "MORVEXLUA_CALL(L, r = new std::string(%s));" % call,
                    "PushString(L, r);", "delete r;", "return 1;"]
        if base == "char const *":
            return ["const char* r = nullptr;", "MORVEXLUA_CALL(L, r = %s);" % call, "PushCString(L, r);",
                    "return 1;"]
        if base.endswith("*"):
            t = self.type_of(strip_const(base[:-1]))
            return ["%s* r = nullptr;" % t.cpp, "MORVEXLUA_CALL(L, r = const_cast<%s*>(%s));" % (t.cpp, call),
                    "PushObject(L, r, Type(L, %s), 0);" % self.tid(t), "return 1;"]
        if base.endswith("&"):
            t = self.type_of(strip_const(base[:-1]))
            push = ("PushView(L, r, Type(L, %s), %d);" % (self.tid(t), owner_index)) if owner_index else \
                "PushObject(L, r, Type(L, %s), 0);" % self.tid(t)
            return ["%s* r = nullptr;" % t.cpp, "MORVEXLUA_CALL(L, r = const_cast<%s*>(&(%s)));" % (t.cpp, call),
                    push, "return 1;"]
        t = self.type_of(base)
        if t.cls is not None:
            return ["%s* r = nullptr;" % t.cpp, "MORVEXLUA_CALL(L, r = new %s(%s));" % (t.cpp, call),
                    "PushObject(L, r, Type(L, %s), kOwned);" % self.tid(t), "return 1;"]
        return ["void* storage = PushCopyStorage(L, sizeof(%s), alignof(%s), Type(L, %s));" % (t.cpp, t.cpp, self.tid(t)),
                "MORVEXLUA_CALL(L, new (storage) %s(%s));" % (t.cpp, call),
                "if constexpr (!std::is_trivially_destructible_v<%s>) MarkConstructed(L, -1, &DestroyInPlace<%s>);"
                % (t.cpp, t.cpp),
                "return 1;"]

    def prepare(self, sig, params):
        """The checks and conversions: an unrolled fast path where every
        argument allows one, else the full Prepare."""
        tests = []
        for i, p in enumerate(params):
            if p.kind in ("Self", "Pointer", "Reference") and p.type and not p.disown and p.form != "ptrptr":
                tests.append("FastObject(L, %d, ctx, %s, a.v[%d])" % (i + 1, self.tid(p.type), i))
            elif p.kind == "Bool":
                tests.append("FastBool(L, %d, a.v[%d])" % (i + 1, i))
            elif p.kind in ("Float", "Double"):
                tests.append("FastNumber(L, %d, a.v[%d])" % (i + 1, i))
            elif p.kind == "Int":
                tests.append("FastInt(L, %d, a.v[%d])" % (i + 1, i))
            else:
                return ["Prepare(L, %s, a);" % sig]
        lines = []
        if any(t.startswith("FastObject") for t in tests):
            lines.append("ModuleContext* ctx = nullptr;")
        tests.insert(0, "lua_gettop(L) == %d" % len(params))
        lines.append("if (!(%s)) Prepare(L, %s, a);" % (" && ".join(tests), sig))
        return lines

    def wrapper(self, out, decl_text, wrapper_name, call=None, static=False):
        """One wrapper of one declaration; returns (function name, signature name)."""
        try:
            return self.wrapper_of(out, Decl(decl_text), wrapper_name, call, static)
        except SystemExit as e:
            raise SystemExit("%s\n  in the declaration '%s'" % (e, decl_text))

    def wrapper_of(self, out, d, wrapper_name, call, static):
        params = []
        if not static and d.scope and d.scope not in ("morvex", "glm", "std"):
            cls_t = self.type_of(d.scope)
            params.append(Param("Self", d.scope + (" const *" if d.const else " *"), cls_t, cpp=cls_t.cpp))
        for p in d.params:
            params.append(self.param(p))
        sig = self.signature(out, d.qualified, wrapper_name, params)
        fn = self.fresh("w_" + wrapper_name)
        has_self = params and params[0].kind == "Self"
        args = [p.expr(i) for i, p in enumerate(params)]
        self_expr = args[0] if has_self else None
        rest = args[1:] if has_self else args
        if call:
            expr = call.format(*rest, self=self_expr)
        elif has_self:
            expr = "%s->%s(%s)" % (self_expr, d.member, ", ".join(rest))
        else:
            expr = "%s(%s)" % (d.qualified, ", ".join(rest))
        body = ["Args a;"] + self.prepare(sig, params) + self.result(d.ret, expr, 1 if has_self else 0)
        out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(body)))
        return fn, sig, d

    def overloaded(self, out, ov, wrapper_name):
        cands = []
        for v in ov.variants:
            fn, sig, d = self.wrapper(out, v.decl, wrapper_name, v.call, v.static)
            cands.append((fn, sig, d))
        message = "Wrong arguments for overloaded function '%s'\n  Possible C/C++ prototypes are:\n" % wrapper_name
        for _, _, d in cands:
            message += "    " + d.prototype() + "\n"
        fn = self.fresh("d_" + wrapper_name)
        lines = ["switch (lua_gettop(L)) {"]
        for count in sorted(ov.tried):
            lines.append("  case %d:" % count)
            for pos in ov.tried[count]:
                cfn, csig, _ = cands[pos - 1]
                lines.append("    if (Matches(L, %s)) return %s(L);" % (csig, cfn))
            lines.append("    break;")
        lines.append("}")
        lines.append("RaiseOverload(L, %s);" % cstr(message))
        out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(lines)))
        return fn

    def member(self, out, cls_name, m):
        wrapper_name = getattr(m, "wrapper", None) or "%s_%s" % (cls_name, m.lua)
        if isinstance(m, Overloaded):
            return self.overloaded(out, m, wrapper_name)
        fn, _, _ = self.wrapper(out, m.decl, wrapper_name, m.call, m.static)
        return fn

    def attribute(self, out, c, a):
        qualified = "%s::%s" % (c.cpp, a.name)
        cls_t = self.type_of(c.cpp)
        self_p = Param("Self", c.cpp + " *", cls_t, cpp=cls_t.cpp)
        value = self.param(a.spelling)
        sig = self.signature(out, qualified, "%s_%s_get" % (c.name, a.name), [self_p])
        getter = self.fresh("get_%s_%s" % (c.name, a.name))
        member = "static_cast<%s*>(a.v[0].p)->%s" % (cls_t.cpp, a.name)
        if a.get == "view":
            t = value.type
            body = ["%s* r = &%s;" % (t.cpp, member), "PushView(L, r, Type(L, %s), 1);" % self.tid(t), "return 1;"]
        else:
            body = self.result(strip_const(a.spelling), member, 0)
        out.append("int %s(lua_State* L) {\n  Args a;\n  Prepare(L, %s, a);\n  %s\n}" % (
            getter, sig, "\n  ".join(body)))
        setter = "nullptr"
        if a.set:
            sp = Param("SetterSelf", c.cpp + " *", cls_t, cpp=cls_t.cpp)
            vp = self.param(a.spelling)
            if a.set == "assign":
                vp.refuse_nil = True
                assign = "%s = %s;" % (member, "*" + vp.expr(1) if vp.kind == "Pointer" else vp.expr(1))
            else:
                vp.disown = a.set == "disown"
                assign = "%s = %s;" % (member, vp.expr(1))
            ssig = self.signature(out, qualified, "%s_%s_set" % (c.name, a.name), [sp, vp])
            setter = self.fresh("set_%s_%s" % (c.name, a.name))
            out.append("int %s(lua_State* L) {\n  Args a;\n  Prepare(L, %s, a);\n  if (!a.v[0].p) return 0;\n"
                       "  MORVEXLUA_CALL(L, %s);\n  return 0;\n}" % (setter, ssig, assign))
        return getter, setter

    def constructor(self, out, c):
        ctor = c.constructor
        wrapper_name = "new_" + c.name
        if isinstance(ctor, Overloaded):
            variants = ctor.variants
        else:
            variants = [ctor if isinstance(ctor, Variant) else Variant(ctor)]
        made = []
        for v in variants:
            d = Decl(v.decl)
            params = [self.param(p) for p in d.params]
            sig = self.signature(out, d.qualified, wrapper_name, params)
            fn = self.fresh("c_" + c.name)
            args = ", ".join(p.expr(i) for i, p in enumerate(params))
            if v.call:
                args = v.call.format(*[p.expr(i) for i, p in enumerate(params)])
            if c.lifetime == "release":
                make = "r = new %s(%s); static_cast<morvex::RCObject*>(r)->AddRef()" % (c.cpp, args)
                owned = "kOwned | kHoldsReference"
            else:
                make = "r = new %s(%s)" % (c.cpp, args)
                owned = "kOwned"
            body = ["Args a;", "Prepare(L, %s, a);" % sig, "%s* r = nullptr;" % c.cpp,
                    "MORVEXLUA_CALL(L, %s);" % make,
                    "PushObject(L, r, Type(L, %s), %s);" % (self.tid(self.type_of(c.cpp)), owned), "return 1;"]
            out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(body)))
            made.append((fn, sig, d))
        if len(made) == 1:
            return made[0][0]
        message = "Wrong arguments for overloaded function '%s'\n  Possible C/C++ prototypes are:\n" % wrapper_name
        for _, _, d in made:
            message += "    " + d.prototype() + "\n"
        fn = self.fresh("d_new_" + c.name)
        lines = ["switch (lua_gettop(L)) {"]
        for count in sorted(ctor.tried):
            lines.append("  case %d:" % count)
            for pos in ctor.tried[count]:
                lines.append("    if (Matches(L, %s)) return %s(L);" % (made[pos - 1][1], made[pos - 1][0]))
            lines.append("    break;")
        lines.append("}")
        lines.append("RaiseOverload(L, %s);" % cstr(message))
        out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(lines)))
        return fn

    # ---- files
    def class_source(self, c):
        out = []
        methods = [(m.lua, self.member(out, c.name, m)) for m in c.methods]
        statics = [(m.lua, self.member(out, c.name, m)) for m in c.statics]
        metas = [(m.lua, self.member(out, c.name, m)) for m in c.metamethods]
        attrs = [(a.name,) + self.attribute(out, c, a) for a in c.attributes]
        ctor = self.constructor(out, c) if c.constructor else "nullptr"
        hook = "nullptr"
        if c.lifetime == "delete":
            hook = self.fresh("hook_" + c.name)
            out.append("void %s(void* p) {\n  delete static_cast<%s*>(p);\n}" % (hook, c.cpp))
        elif c.lifetime == "release":
            hook = self.fresh("hook_" + c.name)
            out.append("void %s(void* p) {\n  try {\n    static_cast<%s*>(p)->Release();\n  } catch (...) {\n  }\n}"
                       % (hook, c.cpp))
        lifetime = {"delete": "Delete", "release": "Release", "none": "None"}[c.lifetime]
        out.append("const MethodEntry kMethods[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in methods))
        out.append("const MethodEntry kStatics[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in statics))
        out.append("const MethodEntry kMetamethods[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in metas))
        out.append("const AttributeEntry kAttributes[] = {\n%s    {nullptr, nullptr, nullptr},\n};" % "".join(
            "    {%s, %s, %s},\n" % (cstr(n), g, s) for n, g, s in attrs))
        out.append("const ConstantEntry kConstants[] = {\n%s    {nullptr, 0, nullptr},\n};" % "".join(
            "    {%s, %s, nullptr},\n" % (cstr(k.name), number(k.value)) for k in c.constants))
        out.append("const char* const kBases[] = {%s nullptr};" % "".join(cstr(b) + "," for b in c.bases))
        text = [HEADER % ("the table of " + c.name), '#include "%s_types.h"' % self.module.name]
        text += ["#include <%s>" % h for h in c.headers]
        text += ["", "#include <string>", "#include <type_traits>", "",
                 "using namespace morvexlua;", "using namespace %s_types;" % self.module.name, "",
                 "namespace {", ""]
        text += [o + "\n" for o in out]
        text += ["}  // namespace", ""]
        text.append("extern const ClassRecord kClass_%s = {%s, %s, %s, Lifetime::%s, %s, kMethods, kAttributes, "
                    "kMetamethods, {%s, kStatics, nullptr, kConstants, nullptr}, kBases};" % (
                        c.name, cstr(c.name), self.tid(self.type_of(c.cpp)), ctor, lifetime, hook,
                        cstr(c.name)))
        return "\n".join(text) + "\n"

    def types_header(self):
        m = self.module
        lines = [HEADER % ("the type list of " + m.name), "#pragma once", "",
                 "#include <morvexlua/Binding.h>", "", "namespace %s_types {" % m.name, "", "enum : int {"]
        for t in self.sorted_types:
            lines.append("  %s = %d," % (self.tid(t), t.index))
        lines += ["};", "", "}  // namespace %s_types" % m.name, ""]
        for c in m.classes:
            lines.append("extern const morvexlua::ClassRecord kClass_%s;" % c.name)
        return "\n".join(lines) + "\n"

    def ancestors(self, c):
        """The Type of every ancestor reachable through the bases of bound classes."""
        result = []
        for b in c.bases:
            t = self.types.get(strip_const(b.rstrip("*").strip()))
            if t is None:
                continue
            result.append(t)
            if t.cls is not None:
                result.extend(self.ancestors(t.cls))
        return result

    def module_source(self):
        m = self.module
        out = []
        casts = []
        for c in m.classes:
            src = self.type_of(c.cpp)
            seen = set()
            for base in self.ancestors(c):
                if base.mangled in seen:
                    continue
                seen.add(base.mangled)
                fn = self.fresh("up_%s_%s" % (c.name, base.spell))
                out.append("void* %s(void* p) {\n  return static_cast<%s*>(static_cast<%s*>(p));\n}" % (
                    fn, base.cpp, src.cpp))
                casts.append((base, src, fn))
        for derived, base in m.upcasts:
            src, dst = self.type_of(derived), self.type_of(base)
            fn = self.fresh("up_%s_%s" % (derived, base))
            out.append("void* %s(void* p) {\n  return static_cast<%s*>(static_cast<%s*>(p));\n}" % (
                fn, dst.cpp, src.cpp))
            casts.append((dst, src, fn))
        for f in m.functions:
            for v in getattr(f, "variants", []):
                v.static = True  # module functions have no object
        functions = [(f.lua, self.overloaded(out, f, f.wrapper or f.lua) if isinstance(f, Overloaded) else
                      self.wrapper(out, f.decl, getattr(f, "wrapper", None) or f.lua, f.call, True)[0])
                     for f in m.functions]
        out.append("const TypeEntry kTypes[] = {\n%s};" % "".join(
            "    {%s, %s, %s},\n" % (cstr(t.mangled), cstr(t.pretty) if t.pretty else "nullptr",
                                     "&kClass_" + t.cls.name if t.cls else "nullptr") for t in self.sorted_types))
        out.append("const UpCastEntry kCasts[] = {\n%s    {0, 0, nullptr, false},\n};" % "".join(
            "    {%s, %s, %s, FixedOffset<%s, %s>::value},\n" % (self.tid(b), self.tid(s), f, s.cpp, b.cpp)
            for b, s, f in casts))
        out.append("const MethodEntry kFunctions[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in functions))
        out.append("const ConstantEntry kConstants[] = {\n%s    {nullptr, 0, nullptr},\n};" % "".join(
            "    {%s, %s, %s},\n" % (cstr(k.name), "0" if isinstance(k.value, str) else number(k.value),
                                     cstr(k.value) if isinstance(k.value, str) else "nullptr")
            for k in m.constants))
        out.append("const ClassRecord* const kClasses[] = {\n%s    nullptr,\n};" % "".join(
            "    &kClass_%s,\n" % c.name for c in m.classes))
        out.append("const ModuleDescription kModule = {%s, kTypes, %d, kCasts, %d, {%s, kFunctions, nullptr, kConstants, "
                   "kClasses}};" % (cstr(m.name), len(self.sorted_types), len(casts), cstr(m.name)))
        text = [HEADER % ("the module table of " + m.name), '#include "%s_types.h"' % m.name,
                "#include <morvexlua/Module.h>"]
        headers = sorted(set(h for c in m.classes for h in c.headers) | set(m.headers))
        text += ["#include <%s>" % h for h in headers]
        text += ["", "#include <string>", "#include <type_traits>", "", "using namespace morvexlua;",
                 "using namespace %s_types;" % m.name, "", "namespace {", ""]
        text += [o + "\n" for o in out]
        text += ["}  // namespace", "",
                 'extern "C" __attribute__((visibility("default"))) int luaopen_%s(lua_State* L) {' % m.name,
                 "  return OpenModule(L, kModule);", "}"]
        return "\n".join(text) + "\n"


HEADER = "// Generated by script/core/generator from %s; not to be edited."


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def number(v):
    return repr(float(v))
