"""The binding generator's declaration parser, its derived try orders, and the
errors by which it refuses tables, each naming the row to mend."""

import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

from bindgen import (Attribute, Class, Constant, EnumConstants, Method, Module, Overloaded, TableError, Type,
                     Variable, Variant)
from declarations import Decl
import emit
import generate

HERE = os.path.basename(__file__)


def module(*classes, **more):
    return Module("m", classes=list(classes), types=more.pop("types", [Type("ns::Item")]), **more)


def shape(**more):
    return Class("Shape", "ns::Shape", ["Shape.h"], **more)


class DeclarationParser(unittest.TestCase):
    CASES = [
        # text, result, qualified name, parameters, const
        ("void ns::C::Swap(int,int)", "void", "ns::C::Swap", ["int", "int"], False),
        ("int ns::C::Count() const", "int", "ns::C::Count", [], True),
        ("ns::C::C(ns::F &)", "", "ns::C::C", ["ns::F &"], False),
        ("bool ns::C::operator ==(ns::C const &) const", "bool", "ns::C::operator ==", ["ns::C const &"], True),
        ("bool ns::C::Accept(std::function< bool (ns::I &) >,std::map< int,int > const &)", "bool", "ns::C::Accept",
         ["std::function< bool (ns::I &) >", "std::map< int,int > const &"], False),
        ("std::function< void (int) > ns::Make(char const *)", "std::function< void (int) >", "ns::Make",
         ["char const *"], False),
        ("std::tstring const & ns::C::GetName() const", "std::tstring const &", "ns::C::GetName", [], True),
    ]

    def test_parts(self):
        for text, ret, qualified, params, const in self.CASES:
            with self.subTest(text=text):
                d = Decl(text)
                self.assertEqual((d.ret, d.qualified, d.params, d.const), (ret, qualified, params, const))

    def test_prototype_as_the_messages_spell_it(self):
        self.assertEqual(Decl("void ns::C::Set(int, std::tstring const &) const").prototype(),
                         "ns::C::Set(int,std::tstring const &) const")
        self.assertEqual(Decl("ns::C::C()").prototype(), "ns::C::C()")

    def test_refused(self):
        cases = [
            ("void ns::C::Swap", "without parameter list"),
            ("void ns::C::Swap(int,int", "without parameter list"),
            ("void ns::C::Swap(int,)", "empty parameter"),
            ("void ns::C::Swap(std::map< int,int)", "unbalanced"),
            ("void ns::C::Swap(void)", "'()', not '(void)'"),
            ("int Free() const", "only a member can be const"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(TableError) as e:
                    Decl(text)
                self.assertIn(message, str(e.exception))


class TryOrder(unittest.TestCase):
    def test_derived_from_arity_in_declared_order(self):
        cases = [
            ([2, 5, 4, 3], {2: [1], 5: [2], 4: [3], 3: [4]}),
            ([2, 2, 3, 2], {2: [1, 2, 4], 3: [3]}),
            ([1], {1: [1]}),
        ]
        row = Overloaded("F", [])
        for arities, order in cases:
            with self.subTest(arities=arities):
                self.assertEqual(emit.Generator.try_order(row, arities, None), order)

    def test_an_override_is_kept_where_it_differs(self):
        row = Overloaded("F", [])
        self.assertEqual(emit.Generator.try_order(row, [2, 2], {2: [2, 1]}), {2: [2, 1]})

    def test_an_override_that_misses_or_misplaces_a_variant_is_refused(self):
        cases = [
            ([2, 2, 3], {2: [2, 1]}, "never tries variant 3"),
            ([2, 3], {2: [1], 4: [2]}, "puts variant 2 under 4 arguments; it takes 3"),
            ([2, 2], {2: [1, 1]}, "names variant 1 twice"),
            ([2], {2: [2]}, "names position 2"),
            ([2, 3], {2: [1], 3: [2]}, "leave it out"),
        ]
        row = Overloaded("F", [])
        for arities, tried, message in cases:
            with self.subTest(tried=tried):
                with self.assertRaises(TableError) as e:
                    emit.Generator.try_order(row, arities, tried)
                self.assertIn(message, str(e.exception))
                self.assertTrue(str(e.exception).startswith(row.where))


class RowErrors(unittest.TestCase):
    """Each case builds tables with one faulty row; the error names that row."""

    def check(self, build, message):
        marker = {}

        def row(r):
            marker["row"] = r
            return r

        with self.assertRaises(TableError) as e:
            m = build(row)
            generate.validate.check_module(m)
            gen = emit.Generator(m)
            for c in m.classes:
                gen.class_source(c)
            gen.module_source()
        text = str(e.exception)
        self.assertIn(message, text)
        if "row" in marker:  # else the row refused itself while being made
            self.assertTrue(text.startswith(marker["row"].where), text)
        self.assertIn(HERE + ":", text)

    def test_cases(self):
        cases = [
            ("unknown type kind", lambda row: module(types=[row(Type("ns::Flag", kind="flag"))]),
             "unknown type kind 'flag'"),
            ("unknown lifetime", lambda row: module(row(Class("Shape", "ns::Shape", [], lifetime="shared"))),
             "unknown lifetime 'shared'"),
            ("unknown attribute set", lambda row: module(shape(attributes=[row(Attribute("x_", "int", set="copy"))])),
             "unknown attribute set 'copy'"),
            ("unknown parameter type", lambda row: module(shape(methods=[
                row(Method("Take", "void ns::Shape::Take(ns::Other &)"))])), "unknown type 'ns::Other'"),
            ("unknown result type", lambda row: module(shape(methods=[
                row(Method("Get", "ns::Other * ns::Shape::Get() const"))])), "unknown type 'ns::Other'"),
            ("value type where a class is needed", lambda row: module(
                shape(methods=[row(Method("Take", "void ns::Shape::Take(ns::Kind *)"))]),
                types=[Type("ns::Kind", kind="enum")]), "of kind 'enum' where a class is needed"),
            ("duplicate method", lambda row: module(shape(methods=[
                Method("Size", "int ns::Shape::Size() const"), row(Method("Size", "int ns::Shape::Area() const"))])),
             "member 'Size' of class Shape is already defined at "),
            ("method named like an attribute", lambda row: module(shape(
                methods=[Method("size_", "int ns::Shape::Size() const")],
                attributes=[row(Attribute("size_", "int", get="value"))])), "member 'size_'"),
            ("duplicate static", lambda row: module(shape(
                constants=[Constant("Max", 3)], statics=[row(Method("Max", "int ns::Shape::Max()", static=True))])),
             "static member 'Max'"),
            ("duplicate module name", lambda row: module(shape(), functions=[
                row(Method("Shape", "int ns::Count()"))]), "name 'Shape' of module m"),
            ("metamethod without __", lambda row: module(shape(metamethods=[
                row(Method("eq", "bool ns::Shape::Same(ns::Shape const &) const"))])), "does not start with '__'"),
            ("call naming a missing argument", lambda row: module(shape(methods=[
                row(Method("Set", "void ns::Shape::Set(int)", call="{self}->Set({0}, {1})"))])),
             "names an argument that the declaration 'void ns::Shape::Set(int)' does not give"),
            ("const free function", lambda row: module(shape(methods=[
                row(Method("Count", "int ns::Count() const"))])), "only a member of a bound class can be const"),
            ("overload missing a variant", lambda row: module(shape(methods=[row(Overloaded("Set", [
                Variant("void ns::Shape::Set(int)"), Variant("void ns::Shape::Set(int,int)")], tried={2: [1]}))])),
             "never tries variant 2"),
            ("variant with an unknown type", lambda row: module(shape(methods=[Overloaded("Set", [
                Variant("void ns::Shape::Set(int)"), row(Variant("void ns::Shape::Set(ns::Other *)"))])])),
             "unknown type 'ns::Other'"),
            ("unbound base", lambda row: module(row(Class("Shape", "ns::Shape", [], bases=["ns::Item *"]))),
             "base 'ns::Item *' of class Shape is bound by no class"),
            ("constructor of another class", lambda row: module(row(Class(
                "Shape", "ns::Shape", [], constructor="ns::Item::Item()"))), "constructor of ns::Shape"),
            ("viewed attribute of a value", lambda row: module(shape(attributes=[row(Attribute("n_", "int"))])),
             "its spelling names a class"),
            ("constant of unknown kind", lambda row: module(constants=[row(Constant("On", True))]),
             "value of unknown kind"),
            ("row of the wrong kind", lambda row: module(row(shape(methods=[Constant("Max", 3)]))),
             "the methods of Shape hold"),
            ("variable named like a constant", lambda row: module(
                constants=[Constant("Max", 3)], variables=[row(Variable("Max", "int ns::Max"))]),
             "name 'Max' of module m"),
            ("static variable named like a static", lambda row: module(shape(
                statics=[Method("Max", "int ns::Shape::Limit()")],
                variables=[row(Variable("Max", "int ns::Shape::Max"))])),
             "static member 'Max' of class Shape"),
            ("variable without a type", lambda row: module(variables=[row(Variable("Max", "ns::Max"))]),
             "not as a type and a qualified name"),
            ("variable of an unknown type", lambda row: module(variables=[row(Variable("Max", "ns::Other ns::Max"))]),
             "unknown type 'ns::Other'"),
            ("variant of the wrong kind", lambda row: module(shape(methods=[row(Overloaded("Set", [
                Method("Set", "void ns::Shape::Set(int)")]))])), "which is no Variant row"),
            ("number out-parameter without its pointee", lambda row: module(shape(methods=[
                row(Method("Hit", "bool ns::Shape::Hit(float &)"))])), "without a pointee row for 'float'"),
            ("pointee of no number", lambda row: module(types=[row(Type("ns::Item", kind="pointee"))]),
             "pointee 'ns::Item' is no number type"),
            ("field view of a value", lambda row: module(shape(methods=[
                row(Method("Count", "int ns::Shape::Count()", field="count_"))])), "returning a reference"),
            ("field view with a call", lambda row: module(shape(methods=[
                row(Method("Item", "ns::Item & ns::Shape::Item()", field="item_", call="{self}->Item()"))])),
             "takes no call"),
            ("field view indexed by no int", lambda row: module(shape(methods=[
                row(Method("Item", "ns::Item & ns::Shape::Item(float)", field="items_"))])), "one int index"),
            ("array attribute copied by assignment", lambda row: module(shape(attributes=[
                row(Attribute("items_", "ns::Item [4]", set="assign"))])), "set by 'array'"),
            ("array setter of a single member", lambda row: module(shape(attributes=[
                row(Attribute("item_", "ns::Item", set="array"))])), "is spelled 'T [n]'"),
            ("array setter with statements of its own", lambda row: module(shape(attributes=[
                row(Attribute("items_", "ns::Item [4]", set="array", assign="{self}->Fill({value});"))])),
             "takes no assign"),
            ("reference spent on a number", lambda row: module(shape(methods=[
                row(Method("Drop", "void ns::Shape::Drop(int)", spends=2))])), "spends names argument 2, which is no"),
            ("reference added past the arguments", lambda row: module(shape(methods=[
                row(Method("Keep", "void ns::Shape::Keep()", adds=2))])), "adds names argument 2"),
            ("reference position of the wrong kind", lambda row: module(shape(methods=[
                row(Method("Keep", "void ns::Shape::Keep()", adds="self"))])), "arguments are counted from 1"),
            ("view result of a number", lambda row: module(shape(methods=[
                row(Method("Count", "int ns::Shape::Count()", result="view"))])),
             "only an object pointer result of a member can be a view"),
            ("view result without an object", lambda row: module(shape(statics=[
                row(Method("Make", "ns::Item * ns::Shape::Make()", static=True, result="view"))])),
             "only an object pointer result of a member can be a view"),
            ("kept argument that is a number", lambda row: module(shape(methods=[
                row(Method("Part", "ns::Item * ns::Shape::Part(int)", keeps=2))])),
             "keeps names argument 2, which is no"),
            ("kept argument of a call without result", lambda row: module(shape(methods=[
                row(Method("Keep", "void ns::Shape::Keep()", keeps=1))])), "keeps needs a result"),
            ("counted result of a class without counts", lambda row: module(shape(methods=[
                row(Method("Make", "ns::Shape * ns::Shape::Make()", result="counted"))])),
             "a counted result needs a class of lifetime 'release'"),
            ("counted number", lambda row: module(shape(methods=[
                row(Method("Size", "int ns::Shape::Size() const", result="counted"))])),
             "only an object pointer result can be counted"),
            ("unknown result kind", lambda row: module(shape(methods=[
                row(Method("Make", "ns::Shape * ns::Shape::Make()", result="owned"))])), "unknown result 'owned'"),
            ("nil refused for a number", lambda row: module(shape(methods=[
                row(Method("Set", "void ns::Shape::Set(int)", nonnull=(2,)))])), "nonnull names argument 2"),
            ("out-value without its record", lambda row: module(shape(methods=[
                row(Method("Get", "bool ns::Shape::Get(float &)"))])), "needs a Type row of its out-value"),
            ("result pushed by a call that is missing", lambda row: module(shape(methods=[
                row(Method("Read", "int ns::Shape::Read(int)", result="lua"))])), "needs a call that pushes"),
            ("a constructor keeping a number alive", lambda row: module(Class(
                "Shape", "ns::Shape", [], constructor=row(Variant("ns::Shape::Shape(int)", keeps=1)))),
             "keeps names argument 1, which is no object"),
            ("attribute assign without a setter", lambda row: module(shape(attributes=[
                row(Attribute("n_", "int", get="value", assign="{self}->Set({value});"))])), "has an assign but no set"),
            ("attribute assign naming more", lambda row: module(shape(attributes=[
                row(Attribute("n_", "int", get="value", set="store", assign="{self}->Set({other});"))])),
             "names more than {self} and {value}"),
            ("string out-parameter without a string class", lambda row: module(shape(methods=[
                row(Method("Get", "bool ns::Shape::Get(std::string &)"))])), "needs a bound string class"),
        ]
        for name, build, message in cases:
            with self.subTest(name):
                self.check(build, message)

    def test_an_imported_binding_is_not_listed_again(self):
        core = Module("core", classes=[Class("Item", "ns::Item", ["Item.h"])])
        own = Type("ns::Item")
        with self.assertRaises(TableError) as e:
            emit.Generator(Module("ext", classes=[], types=[own], imports=[core]))
        self.assertIn("already bound by module core", str(e.exception))
        self.assertTrue(str(e.exception).startswith(own.where))


class Emitted(unittest.TestCase):
    def test_wide_signature_gets_a_buffer_of_its_size(self):
        params = ",".join(["double"] * 10)
        c = shape(methods=[Method("Render", "void ns::Shape::Render(%s)" % params)])
        text = emit.Generator(module(c)).class_source(c)
        self.assertIn("Value a[11];", text)
        self.assertIn("lua_gettop(L) == 11", text)

    def test_rows_are_checked_against_the_declared_types(self):
        c = shape(methods=[Method("Size", "int ns::Shape::Size() const"),
                           Method("Take", "void ns::Shape::Take(ns::Item const &,std::tstring const &)"),
                           Method("Make", "ns::Shape * ns::Shape::Make(int)", static=True),
                           Method("Area", "int ns::Shape::Size() const", call="{self}->Size() * 2")],
                  attributes=[Attribute("n_", "int", get="value")])
        text = emit.Generator(module(c, types=[Type("ns::Item"), Type("std::tstring", "string",
                                                                          cpp="std::string")])).class_source(c)
        for cast in ["static_cast<int (ns::Shape::*)() const>(&ns::Shape::Size)",
                     "static_cast<void (ns::Shape::*)(ns::Item const &, std::string const &)>(&ns::Shape::Take)",
                     "static_cast<ns::Shape * (*)(int)>(&ns::Shape::Make)",
                     "static_cast<int ns::Shape::*>(&ns::Shape::n_)"]:
            self.assertIn(cast, text)
        self.assertIn("->Size() * 2", text)

    def test_a_module_function_may_mix_member_and_static_candidates(self):
        f = Overloaded("Shape_Distance", [Variant("double ns::Shape::Distance(double) const", static=False),
                                          Variant("double ns::Shape::Distance(double,double)")])
        text = emit.Generator(module(shape(), functions=[f])).module_source()
        self.assertIn("static_cast<double (ns::Shape::*)(double) const>(&ns::Shape::Distance)", text)
        self.assertIn("static_cast<double (*)(double, double)>(&ns::Shape::Distance)", text)
        self.assertIn('"Shape_Distance", 2, kSig_f_Shape_Distance_1_params', text, "the object is counted")
        self.assertEqual(text.count("case "), 1, "both take two")
        self.assertLess(text.index("return f_Shape_Distance_1(L)"), text.index("return f_Shape_Distance_2(L)"),
                        "in declared order")

    def test_dispatch_skips_by_type_and_keeps_the_tried_order(self):
        c = shape(methods=[Overloaded("Set", [
            Variant("void ns::Shape::Set(ns::Item *)"), Variant("void ns::Shape::Set(float)"),
            Variant("void ns::Shape::Set(int)"), Variant("void ns::Shape::Set(ns::Item **)")],
            tried={2: [2, 4, 3, 1]})])
        text = emit.Generator(module(c, types=[Type("ns::Item"), Type("ns::Item *", cpp="ns::Item*",
                                                                          mangled="_p_p_ns__Item")])).class_source(c)
        text = text[text.index("int m_Set(lua_State* L) {"):]
        calls = [text.index(x) for x in ["return m_Set_2_body(L, a);", "return m_Set_2(L);", "return m_Set_4(L);",
                                         "return m_Set_3_body(L, a);", "return m_Set_1_body(L, a);"]]
        self.assertEqual(calls, sorted(calls), "each candidate's fast and full tests, in the tried order")
        self.assertNotIn("m_Set_4_body", text, "a pointer to a pointer has no unrolled conversion")
        self.assertIn("if ((t2 & (kBitNumber | kBitString)) && (t1 & (kBitUserdata | kBitNil))) {", text)

    def test_references_follow_the_call(self):
        c = Class("Shape", "ns::Shape", ["Shape.h"], lifetime="release", methods=[
            Method("AddRef", "void ns::Shape::AddRef()", adds=1),
            Method("Give", "void ns::Shape::Give(ns::Shape &)", spends=2),
            Method("Make", "ns::Shape * ns::Shape::Make()", result="counted")])
        text = emit.Generator(module(c)).class_source(c)
        self.assertRegex(text, r"AddRef\)\)\(\)\);\n  AddedReference\(L, 1\);\n  return 0;")
        self.assertRegex(text, r"Give\)\)\([^\n]*\);\n  SpentReference\(L, 2\);\n  return 0;")
        self.assertIn("if (r) r->AddRef());", text)
        self.assertIn("kOwned | kHoldsReference);", text)

    def test_helpers_keepers_and_setters_of_their_own(self):
        c = Class("Shape", "ns::Shape", ["Shape.h"], constructor=Variant("ns::Shape::Shape(ns::Item const &)", keeps=1),
                  methods=[Method("Read", "int ns::Shape::Read(char *,int)", call="Helper(L, {self}, 2, a[2].i)",
                                  result="lua")],
                  attributes=[Attribute("n_", "int", get="value", set="store", assign="{self}->Set({value});")])
        text = emit.Generator(module(c)).class_source(c)
        self.assertIn("kOwned);\n  KeepAlive(L, -1, 1);\n  return 1;", text)
        self.assertIn("return Helper(L, static_cast<ns::Shape*>(a[0].p), 2, a[2].i);", text)
        self.assertIn("MORVEXLUA_CALL(L, static_cast<ns::Shape*>(a[0].p)->Set(static_cast<int>(a[1].i)););", text)

    def test_only_plain_copies_are_open_to_byte_members(self):
        m = module(functions=[Method("MakeVector", "ns::Vec ns::MakeVector()"),
                              Method("MakeHandle", "ns::Handle ns::MakeHandle()")],
                   types=[Type("ns::Vec", plain=True), Type("ns::Handle")])
        text = emit.Generator(m).module_source()
        vector = text[text.index("int f_MakeVector("):text.index("int f_MakeHandle(")]
        handle = text[text.index("int f_MakeHandle("):]
        self.assertIn("alignof(ns::Vec), Type(L, k_p_ns__Vec), kPlainBytes);", vector)
        self.assertNotIn("kPlainBytes", handle[:handle.index("\n}")])

    def test_a_string_class_holds_string_out_parameters(self):
        text_class = Class("string", "std::string", ["string"], pretty="std::string *|std::tstring *", methods=[
            Method("size", "std::string::size_type std::string::size() const"),
            Method("assign", "void std::string::assign(char const *)", call="{self}->assign({0})", nonnull=(2,))])
        c = shape(methods=[Method("Name", "bool ns::Shape::Name(std::tstring &)"),
                           Method("Rename", "void ns::Shape::Rename(std::tstring const &)")])
        m = module(text_class, c, types=[Type("std::tstring", "string", cpp="std::string"),
                                        Type("std::string::size_type", "unsigned", bits=64)])
        gen = emit.Generator(m)
        shape_text, string_text = gen.class_source(c), gen.class_source(text_class)
        self.assertIn('{Kind::Reference, "std::tstring &", k_p_std__string,', shape_text)
        self.assertIn('{Kind::String, "std::tstring const &", -1,', shape_text, "a const reference is a value")
        self.assertIn("static_cast<bool (ns::Shape::*)(std::string &)>(&ns::Shape::Name)", shape_text)
        self.assertIn('{Kind::CString, "char const *", -1, 0, true, false}', string_text, "nil refused")
        self.assertIn('{"_p_std__string", "std::string *|std::tstring *", &kClass_string}', gen.module_source())

    def test_enumerators_are_expressions_of_the_core(self):
        m = module(constants=EnumConstants("Kind_", "ns::Kind", ["A", "B"]) + [Constant("Limit", 8)])
        text = emit.Generator(m).module_source()
        self.assertIn('{"Kind_B", static_cast<double>(ns::Kind::B), nullptr}', text)
        self.assertIn('{"Limit", 8.0, nullptr}', text)

    def test_read_only_variables_get_the_immutable_setter(self):
        c = shape(variables=[Variable("Max", "float ns::Shape::Max")])
        m = module(c, variables=[Variable("Shape_Max", "float ns::Shape::Max"),
                                 Variable("Limit", "int ns::Limit", value="ns::Limit()")])
        gen = emit.Generator(m)
        cls, mod = gen.class_source(c), gen.module_source()
        self.assertIn('{"Max", v_Max, ImmutableVariable, nullptr}', cls)
        self.assertIn("{\"Shape\", kStatics, kStaticVariables, kConstants, nullptr}", cls)
        self.assertIn('{"Shape_Max", v_Shape_Max, ImmutableVariable, nullptr}', mod)
        self.assertIn("kFunctions, kVariables, kConstants", mod)
        for text in (cls, mod):
            self.assertIn('"ns::Shape::Max", "', text, "the count message names the variable")
            self.assertIn("static_cast<double>(ns::Shape::Max)", text)
        self.assertIn("static_cast<double>(ns::Limit())", mod)

    def test_a_class_source_depends_on_its_own_table_only(self):
        def sources(extra):
            a = Class("A", "ns::A", ["A.h"], methods=[Method("Get", "ns::Item * ns::A::Get() const")] + extra)
            b = Class("B", "ns::B", ["B.h"], bases=["ns::A *"],
                      methods=[Method("Get", "ns::Item * ns::B::Get() const"), Method("Put", "void ns::B::Put(int)")])
            m = Module("m", classes=[a, b], types=[Type("ns::Item"), Type("ns::Late")])
            gen = emit.Generator(m)
            return gen.class_source(a), gen.class_source(b), gen.module_source()

        before = sources([])
        after = sources([Method("Swap", "void ns::A::Swap(int,int)"), Method("Late", "ns::Late & ns::A::Late()")])
        self.assertNotEqual(before[0], after[0])
        self.assertEqual(before[1], after[1], "the other class's source")
        self.assertEqual(before[2], after[2], "the module source")

    def test_number_pointers_cross_as_objects_of_their_pointee(self):
        c = shape(methods=[Method("Hit", "bool ns::Shape::Hit(float &,int)"), Method("Data", "float * ns::Shape::Data()"),
                           Method("Mask", "unsigned char & ns::Shape::Mask()")])
        m = module(c, types=[Type("float", kind="pointee", pretty="FLOAT *|float *"),
                             Type("unsigned char", kind="pointee")])
        gen = emit.Generator(m)
        text = gen.class_source(c)
        self.assertIn('{Kind::Reference, "float &", k_p_float, 0, false, false}', text)
        self.assertIn('{Kind::Int, "int", -1, 0, false, false}', text, "the number itself stays a value")
        self.assertIn("*static_cast<float*>(a[1].p)", text)
        self.assertIn("PushObject(L, r, Type(L, k_p_float), 0);", text)
        self.assertIn("PushView(L, r, Type(L, k_p_unsigned_char), 1);", text)
        self.assertIn('{"_p_float", "FLOAT *|float *", nullptr}', gen.module_source())

    def test_numbers_by_const_reference_cross_as_values(self):
        c = shape(methods=[Method("SetKind", "void ns::Shape::SetKind(ns::Kind const &)"),
                           Method("GetKind", "ns::Kind const & ns::Shape::GetKind() const"),
                           Method("Scale", "void ns::Shape::Scale(float const &)")])
        m = module(c, types=[Type("ns::Kind", kind="enum")])
        text = emit.Generator(m).class_source(c)
        self.assertIn('{Kind::Int, "ns::Kind const &", -1, 0, false, false}', text)
        self.assertIn("static_cast<ns::Kind>(a[1].i)", text)
        self.assertIn('{Kind::Float, "float const &", -1, 0, false, false}', text)
        self.assertIn("r = static_cast<double>(static_cast<long long>(", text, "the referenced code is pushed")
        self.assertNotIn("PushView", text)

    def test_a_pointer_into_the_object_called_on_is_its_view(self):
        c = shape(methods=[Method("Part", "ns::Item * ns::Shape::Part(int)", result="view"),
                           Method("Other", "ns::Item * ns::Shape::Other()")])
        text = emit.Generator(module(c)).class_source(c)
        self.assertEqual(1, text.count("PushView(L, r, Type(L, k_p_ns__Item), 1);"))
        self.assertEqual(1, text.count("PushObject(L, r, Type(L, k_p_ns__Item), 0);"))

    def test_a_result_that_refers_to_its_object_keeps_it(self):
        c = shape(methods=[Method("Walk", "ns::Shape ns::Shape::Walk() const", keeps=1)])
        text = emit.Generator(module(c)).class_source(c)
        self.assertIn("PushObject(L, r, Type(L, k_p_ns__Shape), kOwned);\n  }\n  KeepAlive(L, -1, 1);\n  return 1;", text)
        # A plain value is copied into its own block instead, kept alike.
        self.assertIn("if constexpr (std::is_trivially_destructible_v<ns::Shape>) {\n"
                      "    void* storage = PushCopyStorage(L, sizeof(ns::Shape), alignof(ns::Shape), "
                      "Type(L, k_p_ns__Shape));\n    MORVEXLUA_CALL(L, new (storage) ns::Shape(", text)

    def test_field_views_name_the_member_and_check_the_index(self):
        c = shape(methods=[Method("GetItem", "ns::Item & ns::Shape::GetItem(int)", field="items_"),
                           Method("GetAll", "ns::Item & ns::Shape::GetAll()", field="all_")])
        text = emit.Generator(module(c)).class_source(c)
        self.assertIn("static_cast<ns::Item (ns::Shape::*)[std::extent_v<decltype(ns::Shape::items_)>]>"
                      "(&ns::Shape::items_))[static_cast<int>(a[1].i)]", text)
        self.assertIn("if (a[1].i < 0 || a[1].i >= static_cast<long long>(std::extent_v<decltype(ns::Shape::items_)>"
                      "))", text)
        self.assertIn('"ns::Shape::GetItem", 2', text, "the message names the member and the index argument")
        self.assertLess(text.index("a[1].i < 0"), text.index("PushView"), "checked before the view is made")
        self.assertIn("static_cast<ns::Item ns::Shape::*>(&ns::Shape::all_)", text)
        self.assertNotIn("&ns::Shape::GetItem", text, "nothing is called")

    def test_a_getter_body_takes_the_context_its_type_indices_follow(self):
        c = shape(attributes=[Attribute("item_", "ns::Item", get="view"), Attribute("items_", "ns::Item [4]")])
        text = emit.Generator(module(c)).class_source(c)
        body = text[text.index("int in_item_(lua_State* L, ModuleContext* ctx) {"):]
        body = body[:body.index("\n}")]
        self.assertIn("FastObject(L, 1, ctx, k_p_ns__Shape, a[0]))) Prepare(L, kSig_get_item_, a, ctx);", body)
        self.assertIn("PushView(L, r, Type(L, ctx, k_p_ns__Item), 1);", body)
        self.assertNotIn("ModuleContext* ctx = nullptr;", body)
        self.assertIn("int get_item_(lua_State* L) { return in_item_(L, nullptr); }", text)
        self.assertIn('{"item_", get_item_, nullptr, in_item_},', text)
        self.assertIn('{"items_", get_items_, nullptr, nullptr},', text, "an array member has no body of its own")

    def test_array_attributes_view_the_first_element_and_copy_from_a_view_of_their_own(self):
        c = shape(attributes=[Attribute("items_", "ns::Item [4]", set="array")])
        text = emit.Generator(module(c)).class_source(c)
        member = "static_cast<ns::Item (ns::Shape::*)[4]>(&ns::Shape::items_)"
        self.assertIn("ns::Item* r = &(static_cast<ns::Shape*>(a[0].p)->*%s)[0];" % member, text)
        self.assertIn('{Kind::Pointer, "ns::Item [4]", k_p_ns__Item, 0, true, false}', text, "nil refused")
        self.assertIn("void* owner = ViewOwner(L, 2, Type(L, k_p_ns__Shape));", text)
        self.assertIn("if (!owner || &(static_cast<ns::Shape*>(owner)->*%s)[0] != a[1].p)" % member, text)
        self.assertIn('"Shape_items__set", 2, "ns::Item [4]", DescribeValueType(L, 2)', text)
        self.assertIn("std::copy_n(static_cast<ns::Item*>(a[1].p), 4, &(static_cast<ns::Shape*>(a[0].p)->*%s)[0])"
                      % member, text)

    def test_a_dispatcher_takes_a_candidate_whose_unrolled_tests_pass(self):
        c = shape(methods=[Overloaded("Set", [Variant("void ns::Shape::Set(ns::Item const &,float)"),
                                              Variant("void ns::Shape::Set(unsigned int,float)")])])
        text = emit.Generator(module(c, types=[Type("ns::Item")])).class_source(c)
        self.assertIn("int m_Set_1(lua_State* L) {", text, "the candidate still checks when called itself")
        text = text[text.index("int m_Set(lua_State* L) {"):]
        fast = ("if (FastNumber(L, 3, a[2]) && FastObject(L, 2, ctx, k_p_ns__Item, a[1]) && "
                "FastObject(L, 1, ctx, k_p_ns__Shape, a[0])) return m_Set_1_body(L, a);")
        self.assertIn(fast, text)
        self.assertLess(text.index(fast), text.index("return m_Set_1(L);"), "the full tests after the unrolled ones")
        self.assertLess(text.index("return m_Set_1(L);"), text.index("return m_Set_2(L);"),
                        "candidates keep their order")
        self.assertNotIn("m_Set_2_body", text, "an unsigned argument has no unrolled test")

    def test_up_casts_reach_through_imported_classes(self):
        core = Module("core", classes=[Class("Root", "ns::Root", ["Root.h"]),
                                       Class("Mid", "ns::Mid", ["Mid.h"], bases=["ns::Root *"])])
        ext = Module("ext", classes=[Class("Leaf", "ns::Leaf", ["Leaf.h"], bases=["ns::Mid *"])], imports=[core])
        text = emit.Generator(ext).module_source()
        self.assertIn("static_cast<ns::Mid*>(static_cast<ns::Leaf*>(p))", text)
        self.assertIn("static_cast<ns::Root*>(static_cast<ns::Leaf*>(p))", text)
        self.assertIn("static_cast<ns::Root*>(static_cast<ns::Mid*>(p))", text, "the imported class's own")
        self.assertIn('{"_p_ns__Root", "ns::Root *", nullptr}', text, "imported classes are not this module's")
        self.assertIn('{"_p_ns__Leaf", "ns::Leaf *", &kClass_Leaf}', text)
        self.assertIn("#include <Root.h>", text)

    def test_a_holder_accepts_the_holders_of_first_base_descendants(self):
        root = Class("Root", "ns::Root", ["Root.h"])
        first = Class("First", "ns::First", ["First.h"], bases=["ns::Root *"])
        leaf = Class("Leaf", "ns::Leaf", ["Leaf.h"], bases=["ns::First *"])
        second = Class("Second", "ns::Second", ["Second.h"], bases=["ns::Other *", "ns::Root *"])
        other = Class("Other", "ns::Other", ["Other.h"])
        holder = Type("ns::Root *", cpp="ns::Root*", pretty="ns::Root **", mangled="_p_p_ns__Root", holds=True)
        text = emit.Generator(Module("m", classes=[root, first, leaf, other, second], types=[holder])).module_source()
        for name in ("First", "Leaf"):
            self.assertIn('{"_p_p_ns__%s", "ns::%s **", nullptr}' % (name, name), text)
            self.assertIn("void* up__p_p_ns__%s__p_p_ns__Root(void* p) {\n  return p;\n}" % name, text)
        self.assertIn('"ns::Root does not start ns::Leaf"', text, "a vtable before the base fails the build")
        self.assertNotIn("_p_p_ns__Second", text, "its Root part is not at its start")
        self.assertNotIn("_p_p_ns__Other", text)
        self.assertIn("kCasts, 7,", text, "five class up-casts and two holders")
        with self.assertRaises(TableError) as e:
            emit.Generator(Module("m", classes=[other], types=[
                Type("ns::Root *", cpp="ns::Root*", mangled="_p_p_ns__Root", holds=True), Type("ns::Root")]))
        self.assertIn("holds no bound class", str(e.exception))


class Folders(unittest.TestCase):
    """The generator run on table folders: each class table is named after
    its class and listed by the module table."""

    def run_generator(self, files, imported=None):
        loaded = set(sys.modules)
        path = list(sys.path)
        try:
            with tempfile.TemporaryDirectory() as root:
                own = os.path.join(root, "own")
                os.mkdir(own)
                for name, text in files.items():
                    with open(os.path.join(own, name), "w") as f:
                        f.write(textwrap.dedent(text))
                args = ["generate.py"]
                if imported:
                    other = os.path.join(root, "other")
                    os.mkdir(other)
                    for name, text in imported.items():
                        with open(os.path.join(other, name), "w") as f:
                            f.write(textwrap.dedent(text))
                    args += ["--import", other]
                args += [os.path.join(own, "m.py"), os.path.join(root, "out")]
                err = io.StringIO()
                with contextlib.redirect_stderr(err):
                    status = generate.main(args)
                written = sorted(os.listdir(os.path.join(root, "out"))) if status == 0 else []
                return status, err.getvalue(), written
        finally:
            for name in set(sys.modules) - loaded:
                del sys.modules[name]
            sys.path[:] = path

    MODULE = """
        from bindgen import Module
        import Thing
        MODULE = Module("m", classes=[Thing.CLASS])
        """
    THING = """
        from bindgen import Class
        CLASS = Class("Thing", "ns::Thing", ["Thing.h"])
        """

    def test_one_source_per_table_file(self):
        status, err, written = self.run_generator({"m.py": self.MODULE, "Thing.py": self.THING,
                                                   "ThingTypes.py": "TYPES = []\n"})
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(written, ["m_Thing.cpp", "m_module.cpp"])
        self.assertEqual(generate.output_names("m", generate.class_tables_of(["m.py", "Thing.py", "ThingTypes.py"],
                                                                            "m")), ["m_module.cpp", "m_Thing.cpp"])

    def test_a_class_named_like_a_standard_module(self):
        status, err, written = self.run_generator({
            "m.py": "from bindgen import Module\nimport string_\nMODULE = Module('m', classes=[string_.CLASS])\n",
            "string_.py": "from bindgen import Class\nCLASS = Class('string', 'ns::Text', ['Text.h'])\n"})
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(written, ["m_module.cpp", "m_string_.cpp"])

    def test_refused_folders(self):
        cases = [
            ("class table named otherwise", {"m.py": self.MODULE.replace("Thing", "Other"),
                                              "Other.py": self.THING}, None, "a class table is named after its class"),
            ("class not listed", {"m.py": "from bindgen import Module\nMODULE = Module('m', classes=[])\n",
                                  "Thing.py": self.THING}, None, "Thing.py:3: class Thing is not listed"),
            ("file without a class", {"m.py": self.MODULE, "Thing.py": self.THING, "Helpers.py": "X = 1\n"}, None,
             "Helpers.py defines no CLASS"),
            ("class named like a standard module, outside its own file", {
                "m.py": "from bindgen import Module\nimport string_\nMODULE = Module('m', classes=[string_.CLASS])\n",
                "string_.py": "from bindgen import Class\nCLASS = Class('text', 'ns::Text', [])\n"}, None,
             "a class table is named after its class"),
            ("file name in both folders", {"m.py": self.MODULE, "Thing.py": self.THING}, {"Thing.py": self.THING},
             "table file Thing.py is in both"),
        ]
        for name, files, imported, message in cases:
            with self.subTest(name):
                status, err, _ = self.run_generator(files, imported)
                self.assertEqual(status, 1)
                self.assertIn(message, err)


if __name__ == "__main__":
    unittest.main()
