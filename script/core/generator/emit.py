"""The C++ that the rows become, driven by the runtime in script/core/runtime.

Each class table becomes one source whose names come from the class, the Lua
name and the variant only, and whose type indices are its own: the runtime
finds the records by mangled name when the module opens. So one edited table
changes one source. The module source holds the module's type table, the
up-casts, the module functions and the constants.
"""

import re

from bindgen import Expr, Overloaded, TableError, Variant
from declarations import Decl, strip_const
from typemap import NUMBER_KINDS, Param, TypeMap, at

def ident(text):
    return re.sub(r"\W", "_", text)


def cstr(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n") + '"'


def number(v):
    return repr(float(v))


def constant_entry(k):
    v = k.value
    if isinstance(v, Expr):
        if v.text:
            return "{%s, 0, %s}" % (cstr(k.name), v.cpp)
        return "{%s, static_cast<double>(%s), nullptr}" % (cstr(k.name), v.cpp)
    if isinstance(v, str):
        return "{%s, 0, %s}" % (cstr(k.name), cstr(v))
    return "{%s, %s, nullptr}" % (cstr(k.name), number(v))


class Unit:
    """One generated source: its definitions and the types it names. A class
    source numbers its types itself (its own type first); the module source
    uses the order of the module's type table."""

    def __init__(self, first=None, fixed=None):
        self.out = []
        self.bodies = set()  # candidates with a body that takes converted arguments
        self.order = []
        self.index = {}
        self.fixed = fixed is not None
        for t in ([first] if first else []) + list(fixed or []):
            self.index[t.mangled] = len(self.order)
            self.order.append(t)

    def tid(self, t):
        if t.mangled not in self.index:
            if self.fixed:
                raise TableError("type '%s' is missing from the module's type table" % t.spell)
            self.index[t.mangled] = len(self.order)
            self.order.append(t)
        return "k" + t.mangled

    def type_enum(self):
        return "enum : int {\n%s};" % "".join("  k%s = %d,\n" % (t.mangled, i) for i, t in enumerate(self.order))


class Generator(TypeMap):
    # ---- emission helpers
    def signature(self, unit, name, core, wrapper, params):
        rows = []
        for p in params:
            rows.append("    {Kind::%s, %s, %s, %d, %s, %s}," % (
                p.kind, cstr(p.spelling), unit.tid(p.type) if p.type else "-1", p.bits,
                "true" if p.refuse_nil else "false", "true" if p.disown else "false"))
        if not rows:
            rows.append("    {Kind::Int, \"\", -1, 0, false, false},")
        unit.out.append("const Param %s_params[] = {\n%s\n};" % (name, "\n".join(rows)))
        unit.out.append("const Signature %s = {%s, %s, %d, %s_params};" % (
            name, cstr(core), cstr(wrapper), len(params), name))
        return name

    def result(self, unit, ret, call, owner_index, counted=False, view=False):
        """Statements that run `call` and push its result; a counted result
        takes a reference for its userdata."""
        r = ret.strip()
        base = strip_const(r)
        kind = self.value_kind(base)
        if counted and (not base.endswith("*") or kind not in (None, "class")):
            raise TableError("only an object pointer result can be counted: '%s'" % ret)
        if view and (not base.endswith("*") or kind not in (None, "class") or not owner_index):
            raise TableError("only an object pointer result of a member can be a view of its object: '%s'" % ret)
        if r == "void":
            return ["MORVEXLUA_CALL(L, %s);" % call, "return 0;"]
        if kind == "bool":
            return ["bool r = false;", "MORVEXLUA_CALL(L, r = %s);" % call, "lua_pushboolean(L, r);", "return 1;"]
        if kind in NUMBER_KINDS:
            conv = "static_cast<double>(static_cast<long long>(%s))" % call if kind == "enum" else \
                "static_cast<double>(%s)" % call
            return ["double r = 0;", "MORVEXLUA_CALL(L, r = %s);" % conv, "lua_pushnumber(L, r);", "return 1;"]
        if base.endswith("&") and base[:-1].strip().endswith(" const") and \
                self.value_kind(strip_const(base[:-1])) in NUMBER_KINDS:
            # A number read through a const reference is pushed as its value.
            return self.result(unit, strip_const(base[:-1]), call, owner_index)
        if base.endswith("&") and self.value_kind(base[:-1]) == "string":
            return ["const std::string* r = nullptr;", "MORVEXLUA_CALL(L, r = &(%s));" % call,
                    "PushString(L, r);", "return 1;"]
        if kind == "string":
            return ["std::string* r = nullptr;", "MORVEXLUA_CALL(L, r = new std::string(%s));" % call,
                    "PushString(L, r);", "delete r;", "return 1;"]
        if base == "char const *":
            return ["const char* r = nullptr;", "MORVEXLUA_CALL(L, r = %s);" % call, "PushCString(L, r);",
                    "return 1;"]
        if base.endswith("*"):
            t = self.type_of(strip_const(base[:-1]))
            if counted:
                if t.cls is None or t.cls.lifetime != "release":
                    raise TableError("a counted result needs a class of lifetime 'release', not '%s'" % ret)
                return ["%s* r = nullptr;" % t.cpp,
                        "MORVEXLUA_CALL(L, r = const_cast<%s*>(%s); if (r) r->AddRef());" % (t.cpp, call),
                        "PushObject(L, r, Type(L, %s), kOwned | kHoldsReference);" % unit.tid(t), "return 1;"]
            push = ("PushView(L, r, Type(L, %s), %d);" % (unit.tid(t), owner_index)) if view else \
                "PushObject(L, r, Type(L, %s), 0);" % unit.tid(t)
            return ["%s* r = nullptr;" % t.cpp, "MORVEXLUA_CALL(L, r = const_cast<%s*>(%s));" % (t.cpp, call),
                    push, "return 1;"]
        if base.endswith("&"):
            t = self.type_of(strip_const(base[:-1]))
            push = ("PushView(L, r, Type(L, %s), %d);" % (unit.tid(t), owner_index)) if owner_index else \
                "PushObject(L, r, Type(L, %s), 0);" % unit.tid(t)
            return ["%s* r = nullptr;" % t.cpp, "MORVEXLUA_CALL(L, r = const_cast<%s*>(&(%s)));" % (t.cpp, call),
                    push, "return 1;"]
        t = self.type_of(base)
        if t.cls is not None:
            # A value that needs no destructor (a box, a vertex) is copied
            # into its userdata's own block: no allocation of its own, gone
            # with the block. Anything else is allocated on its own.
            return ["if constexpr (std::is_trivially_destructible_v<%s>) {" % t.cpp,
                    "  void* storage = PushCopyStorage(L, sizeof(%s), alignof(%s), Type(L, %s));" % (
                        t.cpp, t.cpp, unit.tid(t)),
                    "  MORVEXLUA_CALL(L, new (storage) %s(%s));" % (t.cpp, call),
                    "} else {",
                    "  %s* r = nullptr;" % t.cpp, "  MORVEXLUA_CALL(L, r = new %s(%s));" % (t.cpp, call),
                    "  PushObject(L, r, Type(L, %s), kOwned);" % unit.tid(t), "}", "return 1;"]
        # Plain bytes are marked as the block is made, open to byte members.
        return ["void* storage = PushCopyStorage(L, sizeof(%s), alignof(%s), Type(L, %s)%s);" % (
                    t.cpp, t.cpp, unit.tid(t), ", kPlainBytes" if t.plain else ""),
                "MORVEXLUA_CALL(L, new (storage) %s(%s));" % (t.cpp, call),
                "if constexpr (!std::is_trivially_destructible_v<%s>) MarkConstructed(L, -1, &DestroyInPlace<%s>);"
                % (t.cpp, t.cpp), "return 1;"]

    def fast_tests(self, unit, params):
        """The unrolled tests and conversions of the common case, one per
        argument, each true only where the full checks would pass; None where
        an argument has none."""
        tests = []
        for i, p in enumerate(params):
            if p.kind in ("Self", "Pointer", "Reference") and p.type and not p.disown and p.form != "ptrptr":
                tests.append("FastObject(L, %d, ctx, %s, a[%d])" % (i + 1, unit.tid(p.type), i))
            elif p.kind == "Bool":
                tests.append("FastBool(L, %d, a[%d])" % (i + 1, i))
            elif p.kind in ("Float", "Double"):
                tests.append("FastNumber(L, %d, a[%d])" % (i + 1, i))
            elif p.kind == "Int":
                tests.append("FastInt(L, %d, a[%d])" % (i + 1, i))
            elif p.kind in ("String", "CString") and not p.refuse_nil:
                tests.append("FastText(L, %d, a[%d])" % (i + 1, i))
            else:
                return None
        return tests

    def prepare(self, unit, sig, params):
        """The checks and conversions: an unrolled fast path where every
        argument allows one, else the full Prepare."""
        tests = self.fast_tests(unit, params)
        if tests is None:
            return ["Prepare(L, %s, a);" % sig]
        lines = []
        if any(t.startswith("FastObject") for t in tests):
            lines.append("ModuleContext* ctx = nullptr;")
        tests.insert(0, "lua_gettop(L) == %d" % len(params))
        lines.append("if (!(%s)) Prepare(L, %s, a);" % (" && ".join(tests), sig))
        return lines

    @staticmethod
    def buffer(params):
        """The argument buffer of one signature, sized to it."""
        return "Value a[%d];" % max(1, len(params))

    def checked(self, d, self_type):
        """The declared function, named through a cast to its declared type,
        so that a row that no longer matches the header fails the build."""
        ret = self.cpp_of(d.ret)
        params = ", ".join(self.cpp_of(p) for p in d.params)
        if self_type is not None:
            return "static_cast<%s (%s::*)(%s)%s>(&%s::%s)" % (
                ret, self_type.cpp, params, " const" if d.const else "", self_type.cpp, d.member)
        return "static_cast<%s (*)(%s)>(&%s)" % (ret, params, d.qualified)

    def wrapper(self, unit, fn, wrapper_name, decl_text, call, static, row=None, candidate=False, field=None):
        """One wrapper of one declaration; returns (function, signature, decl,
        arity, params): a `candidate` of a dispatcher whose arguments all have
        unrolled tests also gets its body after the conversions, fn_body,
        which the dispatcher calls with the values its own tests converted."""
        d = Decl(decl_text)
        if field is not None and call is not None:
            raise TableError("a field view calls nothing, so it takes no call: '%s'" % decl_text)
        params = []
        scope = self.types.get(d.scope) if d.scope else None
        if scope is not None and scope.kind in self.holders:
            scope = self.holders[scope.kind]
        self_type = scope if (scope is not None and scope.kind == "class" and not static) else None
        if d.const and self_type is None:
            raise TableError("only a member of a bound class can be const: '%s'" % decl_text)
        if self_type is not None:
            params.append(Param("Self", d.scope + (" const *" if d.const else " *"), self_type, cpp=self_type.cpp))
        for p in d.params:
            params.append(self.param(p))
        self.refuse_nil(params, row, decl_text)
        sig = self.signature(unit, "kSig_" + fn, d.qualified, wrapper_name, params)
        args = [p.expr(i) for i, p in enumerate(params)]
        self_expr = args[0] if self_type is not None else None
        rest = args[1:] if self_type is not None else args
        checks = []
        if field is not None:
            expr, checks = self.field_view(d, self_type, params, args, decl_text, field)
        elif call:
            try:
                expr = call.format(*rest, self=self_expr)
            except (IndexError, KeyError):
                raise TableError("call '%s' names an argument that the declaration '%s' does not give" % (
                    call, decl_text)) from None
        elif self_type is not None:
            expr = "(%s->*%s)(%s)" % (self_expr, self.checked(d, self_type), ", ".join(rest))
        else:
            expr = "%s(%s)" % (self.checked(d, None), ", ".join(rest))
        counted = row is not None and row.result == "counted"
        if row is not None and row.result == "lua":
            pushed = ["return %s;" % expr]
        else:
            view = row is not None and row.result == "view"
            pushed = checks + self.result(unit, d.ret, expr, 1 if self_type is not None else 0, counted, view)
        keeps = getattr(row, "keeps", None)
        if keeps is not None:
            if keeps > len(params) or params[keeps - 1].kind not in ("Self", "Pointer", "Reference"):
                raise TableError("keeps names argument %d, which is no object of '%s'" % (keeps, decl_text))
            if d.ret.strip() == "void" or row.result == "lua":
                raise TableError("keeps needs a result to keep it: '%s'" % decl_text)
            pushed.insert(len(pushed) - 1, "KeepAlive(L, -1, %d);" % keeps)
        for what, fn_name in (("adds", "AddedReference"), ("spends", "SpentReference")):
            pos = getattr(row, what, None)
            if pos is None:
                continue
            if pos > len(params) or params[pos - 1].kind not in ("Self", "Pointer", "Reference"):
                raise TableError("%s names argument %d, which is no object of '%s'" % (what, pos, decl_text))
            pushed.insert(len(pushed) - 1, "%s(L, %d);" % (fn_name, pos))
        if candidate and params and self.fast_tests(unit, params) is not None:
            # A dispatcher that converted the arguments itself calls the body.
            unit.out.append("int %s_body(lua_State* L, Value* a) {\n  %s\n}" % (fn, "\n  ".join(pushed)))
            unit.bodies.add(fn)
            pushed = ["return %s_body(L, a);" % fn]
        body = [self.buffer(params)] + self.prepare(unit, sig, params) + pushed
        unit.out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(body)))
        return fn, sig, d, len(params), params

    @staticmethod
    def refuse_nil(params, row, decl_text):
        for pos in getattr(row, "nonnull", ()):
            if not isinstance(pos, int) or not 1 <= pos <= len(params) or \
                    params[pos - 1].kind not in ("Pointer", "CString"):
                raise TableError("nonnull names argument %r, which is no pointer or C string of '%s'" % (
                    pos, decl_text))
            params[pos - 1].refuse_nil = True

    def field_view(self, d, self_type, params, args, decl_text, field):
        """The expression that views a data member, through a cast to its
        declared type so that a row that no longer matches the header fails
        the build, and the index check of an array member."""
        ret = d.ret.strip()
        if self_type is None or not ret.endswith("&") or ret.endswith("&&"):
            raise TableError("a field view is a member returning a reference: '%s'" % decl_text)
        element = self.cpp_of(strip_const(ret[:-1]))
        member = "&%s::%s" % (self_type.cpp, field)
        if not d.params:
            return "(%s->*static_cast<%s %s::*>(%s))" % (args[0], element, self_type.cpp, member), []
        if len(params) != 2 or params[1].kind != "Int":
            raise TableError("a field view takes no parameter, or one int index: '%s'" % decl_text)
        extent = "std::extent_v<decltype(%s::%s)>" % (self_type.cpp, field)
        array = "(%s->*static_cast<%s (%s::*)[%s]>(%s))" % (args[0], element, self_type.cpp, extent, member)
        check = ("if (a[1].i < 0 || a[1].i >= static_cast<long long>(%s)) RaiseMessage(L, "
                 "\"Error in %%s (arg %%d), index %%I is outside 0..%%I\", %s, 2, static_cast<lua_Integer>(a[1].i), "
                 "static_cast<lua_Integer>(%s) - 1);" % (extent, cstr(d.qualified), extent))
        return "%s[%s]" % (array, args[1]), [check]

    @staticmethod
    def try_order(row, arities, tried):
        """Positions to try per argument count: by arity in declared order,
        unless `tried` gives another order, which must then try every
        variant once under its own argument count."""
        derived = {}
        for pos, n in enumerate(arities, 1):
            derived.setdefault(n, []).append(pos)
        if tried is None:
            return derived
        seen = set()
        for count, positions in tried.items():
            for pos in positions:
                if not isinstance(pos, int) or not 1 <= pos <= len(arities):
                    raise row.error("tried names position %r; the variants are 1..%d" % (pos, len(arities)))
                if pos in seen:
                    raise row.error("tried names variant %d twice" % pos)
                seen.add(pos)
                if arities[pos - 1] != count:
                    raise row.error("tried puts variant %d under %r arguments; it takes %d" % (
                        pos, count, arities[pos - 1]))
        missing = [p for p in range(1, len(arities) + 1) if p not in seen]
        if missing:
            raise row.error("tried never tries variant %s: it could not be called" % ", ".join(map(str, missing)))
        if {k: list(v) for k, v in tried.items()} == derived:
            raise row.error("tried repeats the order derived from the variants; leave it out")
        return tried

    @staticmethod
    def type_guard(i, p):
        """The Lua types argument i may have for parameter p, as bits."""
        t = "t%d" % i
        bits = {"Self": "kBitUserdata | kBitNil", "SetterSelf": "kBitUserdata | kBitNil",
                "Pointer": "kBitUserdata | kBitNil", "Reference": "kBitUserdata",
                "VoidPtr": "kBitNil | kBitUserdata | kBitLightUserdata", "Int": "kBitNumber | kBitString",
                "Unsigned": "kBitNumber | kBitString", "Float": "kBitNumber | kBitString",
                "Double": "kBitNumber | kBitString", "Bool": "kBitBoolean", "String": "kBitString | kBitNumber",
                "CString": "kBitString | kBitNumber | kBitNil"}[p.kind]
        return "(%s & (%s))" % (t, bits)

    @staticmethod
    def candidate_test(unit, i, p):
        """The test of Lua argument i for parameter p, on its type bit t<i>:
        what Matches checks, without a call where the type decides."""
        t = "t%d" % i
        if p.kind in ("Self", "SetterSelf", "Pointer"):
            return "MatchObject(L, %d, %s, ctx, %s, true)" % (i, t, unit.tid(p.type))
        if p.kind == "Reference":
            return "MatchObject(L, %d, %s, ctx, %s, false)" % (i, t, unit.tid(p.type))
        if p.kind == "VoidPtr":
            return "(%s & (kBitNil | kBitUserdata | kBitLightUserdata))" % t
        if p.kind in ("Int", "Unsigned", "Float", "Double"):
            return "MatchNumber(L, %d, %s)" % (i, t)
        if p.kind == "Bool":
            return "(%s == kBitBoolean)" % t
        if p.kind == "String":
            return "(%s & (kBitString | kBitNumber))" % t
        if p.kind == "CString":
            return "(%s & (kBitString | kBitNumber | kBitNil))" % t
        raise ValueError(p.kind)

    def dispatcher(self, unit, fn, wrapper_name, row, cands, tried):
        """The one Lua function of an overloaded name, methods and
        constructors alike: candidates by argument count, then by their tests."""
        order = self.try_order(row, [c[3] for c in cands], tried)
        message = "Wrong arguments for overloaded function '%s'\n  Possible C/C++ prototypes are:\n" % wrapper_name
        for c in cands:
            message += "    " + c[2].prototype() + "\n"
        lines = ["switch (lua_gettop(L)) {"]
        for count in sorted(order):
            # The Lua type of each argument is read once; a candidate whose
            # parameters cannot take those types is passed over without any
            # conversion, in the tried order.
            lines.append("  case %d: {" % count)
            if count:
                lines.append("    %s" % " ".join("const unsigned t%d = LuaTypeBit(L, %d);" % (i, i)
                                                 for i in range(1, count + 1)))
            uses_ctx = any(p.kind in ("Self", "SetterSelf", "Pointer", "Reference")
                           for pos in order[count] for p in cands[pos - 1][4])
            if uses_ctx:
                lines.append("    ModuleContext* ctx = nullptr;")
            if count and any(cands[pos - 1][0] in unit.bodies for pos in order[count]):
                lines.append("    Value a[%d];" % count)
            for pos in order[count]:
                cfn, params = cands[pos - 1][0], cands[pos - 1][4]
                # The type bits first: a candidate they rule out costs a few
                # comparisons. Then, where its unrolled conversions all pass,
                # the candidate would match and convert alike, so its body is
                # called with them; else the tests of Matches decide. Tests
                # are pure, so the tried order is kept.
                # Later arguments tell candidates apart more often than the object.
                guards = [self.type_guard(i, p) for i, p in reversed(list(enumerate(params, 1)))]
                tests = [self.candidate_test(unit, i, p) for i, p in enumerate(params, 1)]
                tests = [x for x in tests if x.startswith("MatchNumber")] + \
                    list(reversed([x for x in tests if x.startswith("MatchObject")]))
                inner = []
                fast = self.fast_tests(unit, params) if count else None
                if fast is not None and cfn in unit.bodies:
                    fast = [x for x in fast if not x.startswith("FastObject")] + \
                        list(reversed([x for x in fast if x.startswith("FastObject")]))
                    inner.append("if (%s) return %s_body(L, a);" % (" && ".join(fast), cfn))
                inner.append(("if (%s) return %s(L);" % (" && ".join(tests), cfn)) if tests else
                             "return %s(L);" % cfn)
                if guards:
                    lines.append("    if (%s) {" % " && ".join(guards))
                    lines += ["      " + x for x in inner]
                    lines.append("    }")
                else:
                    lines += ["    " + x for x in inner]
            lines.append("    break;")
            lines.append("  }")
        lines.append("}")
        lines.append("RaiseOverload(L, %s, %s);" % (cstr(wrapper_name), cstr(message)))
        unit.out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(lines)))
        return fn

    def member(self, unit, prefix, wrapper_name, m, static):
        """The Lua function of a Method or Overloaded row; `static` is what a
        row that does not say means."""
        def without_object(row):
            return static if row.static is None else row.static

        fn = ident("%s_%s" % (prefix, m.lua))
        with at(m):
            if isinstance(m, Overloaded):
                if not m.variants:
                    raise TableError("overloaded '%s' has no variants" % m.lua)
                cands = []
                for i, v in enumerate(m.variants, 1):
                    with at(v):
                        cands.append(self.wrapper(unit, "%s_%d" % (fn, i), wrapper_name, v.decl, v.call,
                                                  without_object(v), v, candidate=True))
                return self.dispatcher(unit, fn, wrapper_name, m, cands, m.tried)
            return self.wrapper(unit, fn, wrapper_name, m.decl, m.call, without_object(m), m, field=m.field)[0]

    def attribute(self, unit, c, a):
        qualified = "%s::%s" % (c.cpp, a.name)
        cls_t = self.type_of(c.cpp)
        array = re.match(r"^(.*\S)\s*\[(\d+)\]$", a.spelling.strip())
        if array or a.set == "array":
            return self.array_attribute(unit, c, a, cls_t, qualified, array)
        self_p = Param("Self", c.cpp + " *", cls_t, cpp=cls_t.cpp)
        value = self.param(a.spelling)
        getter, setter = ident("get_" + a.name), "nullptr"
        sig = self.signature(unit, "kSig_" + getter, qualified, "%s_%s_get" % (c.name, a.name), [self_p])
        if a.get == "view" and value.type is None:
            raise TableError("attribute '%s' is viewed, so its spelling names a class: '%s'" % (a.name, a.spelling))
        # The member through a cast to its declared type, as for functions.
        member_type = value.type.cpp if a.get == "view" else self.cpp_of(strip_const(a.spelling))
        member = "(static_cast<%s*>(a[0].p)->*static_cast<%s %s::*>(&%s::%s))" % (
            cls_t.cpp, member_type, cls_t.cpp, cls_t.cpp, a.name)
        if a.get == "view":
            t = value.type
            body = ["%s* r = &%s;" % (t.cpp, member), "PushView(L, r, Type(L, %s), 1);" % unit.tid(t),
                    "return 1;"]
        else:
            body = self.result(unit, strip_const(a.spelling), member, 0)
        checks = self.prepare(unit, sig, [self_p])
        in_place = "nullptr"
        if "ModuleContext* ctx = nullptr;" in checks:
            # The fast path has read the context already. The body takes it
            # as an argument too, so that a resolver of a derived class,
            # whose own context has other slots, runs it in place with this
            # class's context.
            body = [x.replace("Type(L, ", "Type(L, ctx, ") for x in body]
            checks = [x.replace("Prepare(L, %s, a);" % sig, "Prepare(L, %s, a, ctx);" % sig)
                      for x in checks if x != "ModuleContext* ctx = nullptr;"]
            in_place = ident("in_" + a.name)
            unit.out.append("int %s(lua_State* L, ModuleContext* ctx) {\n  Value a[1];\n  %s\n  %s\n}" % (
                in_place, "\n  ".join(checks), "\n  ".join(body)))
            unit.out.append("int %s(lua_State* L) { return %s(L, nullptr); }" % (getter, in_place))
        else:
            unit.out.append("int %s(lua_State* L) {\n  Value a[1];\n  %s\n  %s\n}" % (
                getter, "\n  ".join(checks), "\n  ".join(body)))
        if a.set:
            sp = Param("SetterSelf", c.cpp + " *", cls_t, cpp=cls_t.cpp)
            vp = self.param(a.spelling)
            if a.set == "assign":
                vp.refuse_nil = True
                assign = "%s = %s;" % (member, "*" + vp.expr(1) if vp.kind == "Pointer" else vp.expr(1))
            else:
                vp.disown = a.set == "disown"
                assign = "%s = %s;" % (member, vp.expr(1))
            if a.assign:
                value = "*" + vp.expr(1) if vp.kind == "Pointer" and a.set == "assign" else vp.expr(1)
                try:
                    assign = a.assign.format(self="static_cast<%s*>(a[0].p)" % cls_t.cpp, value=value)
                except (IndexError, KeyError):
                    raise TableError("assign '%s' of attribute '%s' names more than {self} and {value}" % (
                        a.assign, a.name)) from None
            setter = ident("set_" + a.name)
            ssig = self.signature(unit, "kSig_" + setter, qualified, "%s_%s_set" % (c.name, a.name), [sp, vp])
            unit.out.append("int %s(lua_State* L) {\n  Value a[2];\n  Prepare(L, %s, a);\n  if (!a[0].p) return 0;\n"
                            "  MORVEXLUA_CALL(L, %s);\n  return 0;\n}" % (setter, ssig, assign))
        return getter, setter, in_place

    def array_attribute(self, unit, c, a, cls_t, qualified, array):
        """An array member: the getter views its first element; the setter
        takes only the same member of another object of the class (the first
        element of a view whose owner is that object), since it copies all n
        elements from there; any other value would be read past its end."""
        if a.assign is not None:
            raise TableError("array attribute '%s' copies its elements itself and takes no assign" % a.name)
        if not array or a.get != "view" or a.set not in (None, "array"):
            raise TableError("array attribute '%s' is spelled 'T [n]', viewed, and set by 'array' or not at all" %
                             a.name)
        element, count = array.group(1), int(array.group(2))
        value = self.param(element)
        if value.type is None:
            raise TableError("array attribute '%s' holds '%s', which is no class" % (a.name, element))
        t = value.type
        member = "(static_cast<%s*>(a[0].p)->*static_cast<%s (%s::*)[%d]>(&%s::%s))" % (
            cls_t.cpp, t.cpp, cls_t.cpp, count, cls_t.cpp, a.name)
        self_p = Param("Self", c.cpp + " *", cls_t, cpp=cls_t.cpp)
        getter, setter = ident("get_" + a.name), "nullptr"
        sig = self.signature(unit, "kSig_" + getter, qualified, "%s_%s_get" % (c.name, a.name), [self_p])
        unit.out.append("int %s(lua_State* L) {\n  Value a[1];\n  Prepare(L, %s, a);\n  %s* r = &%s[0];\n"
                        "  PushView(L, r, Type(L, %s), 1);\n  return 1;\n}" % (getter, sig, t.cpp, member,
                                                                             unit.tid(t)))
        if a.set == "array":
            setter = ident("set_" + a.name)
            sp = Param("SetterSelf", c.cpp + " *", cls_t, cpp=cls_t.cpp)
            vp = Param("Pointer", a.spelling.strip(), t, cpp=t.cpp, refuse_nil=True)
            wrapper_name = "%s_%s_set" % (c.name, a.name)
            ssig = self.signature(unit, "kSig_" + setter, qualified, wrapper_name, [sp, vp])
            owner = member.replace("a[0].p", "owner")
            unit.out.append(
                "int %s(lua_State* L) {\n  Value a[2];\n  Prepare(L, %s, a);\n  if (!a[0].p) return 0;\n"
                "  void* owner = ViewOwner(L, 2, Type(L, %s));\n"
                "  if (!owner || &%s[0] != a[1].p)\n"
                "    RaiseMessage(L, \"Error in %%s (arg %%d), expected '%%s' got '%%s'\", %s, 2, %s, "
                "DescribeValueType(L, 2));\n"
                "  MORVEXLUA_CALL(L, std::copy_n(static_cast<%s*>(a[1].p), %d, &%s[0]));\n  return 0;\n}" % (
                    setter, ssig, unit.tid(cls_t), owner, cstr(wrapper_name), cstr(a.spelling.strip()), t.cpp,
                    count, member))
        return getter, setter

    def variable(self, unit, prefix, v):
        """The getter of a read-only variable, with the runtime's
        immutable-variable setter beside it."""
        with at(v):
            getter = ident("%s_%s" % (prefix, v.name))
            sig = self.signature(unit, "kSig_" + getter, v.qualified, v.name, [])
            body = self.result(unit, strip_const(v.spelling), v.value, 0)
            unit.out.append("int %s(lua_State* L) {\n  Value a[1];\n  Prepare(L, %s, a);\n  %s\n}" % (
                getter, sig, "\n  ".join(body)))
        return v.name, getter, "ImmutableVariable"

    @staticmethod
    def attribute_entries(name, entries):
        """Rows of (name, getter, setter[, getter taking its context])."""
        return "const AttributeEntry %s[] = {\n%s    {nullptr, nullptr, nullptr, nullptr},\n};" % (name, "".join(
            "    {%s, %s, %s, %s},\n" % (cstr(e[0]), e[1], e[2], e[3] if len(e) > 3 else "nullptr")
            for e in entries))

    def constructor(self, unit, c):
        ctor = c.constructor
        wrapper_name = "new_" + c.name
        if isinstance(ctor, Overloaded):
            variants, row = ctor.variants, ctor
        else:
            row = ctor if isinstance(ctor, Variant) else c
            variants = [ctor if isinstance(ctor, Variant) else Variant(ctor)]
            variants[0].where = row.where
        cls_t = self.type_of(c.cpp)
        cands = []
        for i, v in enumerate(variants, 1):
            with at(v):
                d = Decl(v.decl)
                if d.qualified != "%s::%s" % (c.cpp, c.cpp.rpartition("::")[2]) or d.ret:
                    raise TableError("constructor of %s declared as '%s'" % (c.cpp, v.decl))
                params = [self.param(p) for p in d.params]
                self.refuse_nil(params, v, v.decl)
                fn = "new_%d" % i if len(variants) > 1 else "new_"
                sig = self.signature(unit, "kSig_" + fn, d.qualified, wrapper_name, params)
                args = [p.expr(j) for j, p in enumerate(params)]
                if v.call:
                    try:
                        args = v.call.format(*args)
                    except (IndexError, KeyError):
                        raise TableError("call '%s' names an argument that the declaration '%s' does not give" % (
                            v.call, v.decl)) from None
                else:
                    args = ", ".join(args)
                if c.lifetime == "release":
                    make = "r = new %s(%s); r->AddRef()" % (c.cpp, args)
                    owned = "kOwned | kHoldsReference"
                else:
                    make = "r = new %s(%s)" % (c.cpp, args)
                    owned = "kOwned"
                body = [self.buffer(params)] + self.prepare(unit, sig, params) + ["%s* r = nullptr;" % c.cpp,
                        "MORVEXLUA_CALL(L, %s);" % make,
                        "PushObject(L, r, Type(L, %s), %s);" % (unit.tid(cls_t), owned)]
                if v.keeps is not None:
                    if v.keeps > len(params) or params[v.keeps - 1].kind not in ("Pointer", "Reference"):
                        raise TableError("keeps names argument %d, which is no object of '%s'" % (v.keeps, v.decl))
                    body.append("KeepAlive(L, -1, %d);" % v.keeps)
                body.append("return 1;")
                unit.out.append("int %s(lua_State* L) {\n  %s\n}" % (fn, "\n  ".join(body)))
                cands.append((fn, sig, d, len(params), params))
        if len(cands) == 1:
            return cands[0][0]
        return self.dispatcher(unit, "new_", wrapper_name, row, cands, ctor.tried)

    # ---- files
    def class_source(self, c):
        cls_t = self.type_of(c.cpp)
        unit = Unit(first=cls_t)
        with at(c):
            def functions(prefix, rows, static):
                return [(m.lua, self.member(unit, prefix, m.wrapper or "%s_%s" % (c.name, m.lua), m, static))
                        for m in rows]

            methods = functions("m", c.methods, False)
            statics = functions("s", c.statics, True)
            metas = functions("mm", c.metamethods, False)
            attrs = []
            for a in c.attributes:
                with at(a):
                    attrs.append((a.name,) + self.attribute(unit, c, a))
            ctor = self.constructor(unit, c) if c.constructor else "nullptr"
            variables = [self.variable(unit, "v", v) for v in c.variables]
        out = unit.out
        hook = watch = "nullptr"
        if c.lifetime == "delete":
            hook = "hook"
            out.append("void hook(void* p) {\n  delete static_cast<%s*>(p);\n}" % c.cpp)
        elif c.lifetime == "release":
            hook = "hook"
            out.append("void hook(void* p) {\n  try {\n    static_cast<%s*>(p)->Release();\n  } catch (...) {\n  }\n}"
                       % c.cpp)
            watch = "watch"
            out.append("void watch(void* p, WrappedObject* w, bool on) {\n  auto* o = static_cast<%s*>(p);\n"
                       "  if (on) {\n    o->AddWatcher(&ForgetObject, w);\n  } else {\n"
                       "    o->RemoveWatcher(&ForgetObject, w);\n  }\n}" % c.cpp)
        lifetime = {"delete": "Delete", "release": "Release", "none": "None"}[c.lifetime]
        out.append("const MethodEntry kMethods[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in methods))
        out.append("const MethodEntry kStatics[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in statics))
        out.append("const MethodEntry kMetamethods[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in metas))
        out.append(self.attribute_entries("kAttributes", attrs))
        out.append(self.attribute_entries("kStaticVariables", variables))
        out.append("const ConstantEntry kConstants[] = {\n%s    {nullptr, 0, nullptr},\n};" % "".join(
            "    %s,\n" % constant_entry(k) for k in c.constants))
        out.append("const char* const kBases[] = {%s nullptr};" % "".join(cstr(b) + "," for b in c.bases))
        out.append("const char* const kTypeNames[] = {%s nullptr};" % "".join(
            cstr(t.mangled) + "," for t in unit.order))
        text = [HEADER % ("the table of " + c.name), "#include <morvexlua/Binding.h>"]
        text += ["#include <%s>" % h for h in c.headers]
        text += ["", "#include <algorithm>", "#include <string>", "#include <type_traits>", "",
                 "using namespace morvexlua;", "", "namespace {", "", unit.type_enum(), ""]
        text += [o + "\n" for o in out]
        text += ["}  // namespace", ""]
        text.append("extern const ClassRecord kClass_%s = {%s, kTypeNames, %s, Lifetime::%s, %s, kMethods, "
                    "kAttributes, kMetamethods, {%s, kStatics, kStaticVariables, kConstants, nullptr}, kBases, %s};" % (
                        c.name, cstr(c.name), ctor, lifetime, hook, cstr(c.name), watch))
        return "\n".join(text) + "\n"

    def module_source(self):
        m = self.module
        unit = Unit(fixed=self.table)
        out = unit.out
        casts = []
        headers = set(m.headers)
        # Up-casts of this module's classes, then of the imported ones, so
        # that the module converts every object it may meet even when it is
        # the only one opened in a state.
        for c in m.classes + [k for i in self.imported for k in i.classes]:
            src = self.type_of(c.cpp)
            headers.update(c.headers)
            seen = set()
            for base in self.ancestors(c):
                if base.mangled in seen:
                    continue
                seen.add(base.mangled)
                headers.update(base.cls.headers)
                fn = ident("up_%s_%s" % (c.name, base.spell))
                out.append("void* %s(void* p) {\n  return static_cast<%s*>(static_cast<%s*>(p));\n}" % (
                    fn, base.cpp, src.cpp))
                casts.append((base, src, fn))
        # A derived pointer is read and written through a holder of its base
        # pointer unchanged: the base lies at the start of the object.
        holders = []
        for held, derived in self.holder_casts:
            fn = ident("up_%s_%s" % (derived.mangled, held.mangled))
            # A polymorphic class whose first base is not would put its
            # vtable pointer before that base.
            out.append("static_assert(std::is_polymorphic<std::remove_pointer_t<%s>>::value || "
                       "!std::is_polymorphic<std::remove_pointer_t<%s>>::value, \"%s does not start %s\");" % (
                           held.cpp, derived.cpp, held.spell[:-1].strip(), derived.spell[:-1].strip()))
            out.append("void* %s(void* p) {\n  return p;\n}" % fn)
            holders.append((held, derived, fn))
        functions = []
        for f in m.functions:
            # Module functions have no object.
            functions.append((f.lua, self.member(unit, "f", f.wrapper or f.lua, f, static=True)))
        variables = [self.variable(unit, "v", v) for v in m.variables]
        own = set(id(c) for c in m.classes)
        out.append("const TypeEntry kTypes[] = {\n%s};" % "".join(
            "    {%s, %s, %s},\n" % (cstr(t.mangled), cstr(t.pretty) if t.pretty else "nullptr",
                                     "&kClass_" + t.cls.name if t.cls is not None and id(t.cls) in own else "nullptr")
            for t in self.table))
        entries = ["    {%s, %s, %s, FixedOffset<%s, %s>::value},\n" % (unit.tid(b), unit.tid(s), f, s.cpp, b.cpp)
                   for b, s, f in casts]
        entries += ["    {%s, %s, %s, true},\n" % (unit.tid(b), unit.tid(s), f) for b, s, f in holders]
        out.append("const UpCastEntry kCasts[] = {\n%s    {0, 0, nullptr, false},\n};" % "".join(entries))
        out.append("const MethodEntry kFunctions[] = {\n%s    {nullptr, nullptr},\n};" % "".join(
            "    {%s, %s},\n" % (cstr(n), f) for n, f in functions))
        out.append("const ConstantEntry kConstants[] = {\n%s    {nullptr, 0, nullptr},\n};" % "".join(
            "    %s,\n" % constant_entry(k) for k in m.constants))
        out.append(self.attribute_entries("kVariables", variables))
        out.append("const ClassRecord* const kClasses[] = {\n%s    nullptr,\n};" % "".join(
            "    &kClass_%s,\n" % c.name for c in m.classes))
        out.append("const ModuleDescription kModule = {%s, kTypes, %d, kCasts, %d, {%s, kFunctions, kVariables, "
                   "kConstants, kClasses}, %s};" % (cstr(m.name), len(self.table), len(casts) + len(holders), cstr(m.name),
                                                    cstr(m.init)))
        text = [HEADER % ("the module table of " + m.name), "#include <morvexlua/Binding.h>",
                "#include <morvexlua/Module.h>"]
        text += ["#include <%s>" % h for h in sorted(headers)]
        text += ["", "#include <string>", "#include <type_traits>", "", "using namespace morvexlua;", ""]
        text += ["extern const ClassRecord kClass_%s;" % c.name for c in m.classes]
        text += ["", "namespace {", "", unit.type_enum(), ""]
        text += [o + "\n" for o in out]
        text += ["}  // namespace", "",
                 'extern "C" __attribute__((visibility("default"))) int luaopen_%s(lua_State* L) {' % m.name,
                 "  return OpenModule(L, kModule);", "}"]
        return "\n".join(text) + "\n"


HEADER = "// Generated by script/core/generator from %s; not to be edited."
