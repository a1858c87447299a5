#!/usr/bin/env python3
"""Writes the wrappers of one binding module from its tables.

    generate.py [--import TABLE_DIR]... MODULE_TABLE OUTPUT_DIR

MODULE_TABLE is <folder>/<module>.py, defining MODULE. Every other table file
of that folder defines the CLASS named after the file and becomes
<module>_<File>.cpp, except vocabulary files named *Types.py; the module
itself becomes <module>_module.cpp. The build derives the same names from
the file names, so it never runs this to configure. Each --import folder
holds another module's tables, which this module's tables may import; a table
file name is unique across the folders. Only files whose text changes are
written, so that the build recompiles only those.
"""

import argparse
import importlib
import os
import sys

sys.dont_write_bytecode = True  # never write into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from bindgen import TableError  # noqa: E402
import emit  # noqa: E402
import validate  # noqa: E402


def class_tables_of(files, module_name):
    """Stems of the class table files among a module folder's files."""
    return sorted(f[:-3] for f in files if f.endswith(".py") and f[:-3] != module_name and not f.endswith("Types.py"))


def class_name_of(stem):
    """A class named like a Python standard module (string) has its table in
    <name>_.py, so that importing it never finds the standard module."""
    return stem[:-1] if stem.endswith("_") else stem


def output_names(module_name, stems):
    return ["%s_module.cpp" % module_name] + ["%s_%s.cpp" % (module_name, s) for s in stems]


def load(table, imports):
    folder = os.path.dirname(os.path.abspath(table))
    module_name = os.path.basename(table)[:-3]
    folders = [folder] + [os.path.abspath(d) for d in imports]
    where = {}
    for d in folders:
        for f in sorted(os.listdir(d)):
            if f.endswith(".py"):
                if f in where and where[f] != d:
                    raise TableError("table file %s is in both %s and %s: table file names must be unique "
                                     "across a module and the modules it imports" % (f, where[f], d))
                where[f] = d
    sys.path[:0] = folders
    module = importlib.import_module(module_name).MODULE
    validate.check_module(module)
    # Each class table of the folder is one class of the module.
    stems = class_tables_of(os.listdir(folder), module_name)
    classes = []
    for stem in stems:
        path = os.path.join(folder, stem + ".py")
        cls = getattr(importlib.import_module(stem), "CLASS", None)
        if cls is None:
            raise TableError("%s defines no CLASS (a file of types only is named *Types.py)" % path)
        if cls.name != class_name_of(stem):
            raise TableError("%s: class %s is in %s.py; a class table is named after its class" % (
                cls.where, cls.name, stem))
        if not any(c is cls for c in module.classes):
            raise TableError("%s: class %s is not listed in the classes of %s.py" % (
                cls.where, cls.name, module_name))
        classes.append(cls)
    for c in module.classes:
        if not any(c is k for k in classes):
            raise TableError("%s: class %s of module %s is defined by no table file of %s" % (
                c.where, c.name, module.name, folder))
    if module.name != module_name:
        raise TableError("%s: the module table %s.py defines module %s" % (module.where, module_name, module.name))
    return module, stems


def write(path, text):
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--import", dest="imports", action="append", default=[])
    parser.add_argument("table")
    parser.add_argument("out")
    args = parser.parse_args(argv[1:])
    try:
        module, stems = load(args.table, args.imports)
        gen = emit.Generator(module)
        texts = {"%s_module.cpp" % module.name: gen.module_source()}
        for stem in stems:
            cls = next(c for c in module.classes if c.name == class_name_of(stem))
            texts["%s_%s.cpp" % (module.name, stem)] = gen.class_source(cls)
    except TableError as e:
        sys.stderr.write("error: binding tables of %s: %s\n" % (args.table, e))
        return 1
    os.makedirs(args.out, exist_ok=True)
    for name in output_names(module.name, stems):
        write(os.path.join(args.out, name), texts[name])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
