#!/usr/bin/env python3
"""Writes the wrappers of one binding module from its tables.

    generate.py MODULE_TABLE OUTPUT_DIR     write the sources
    generate.py --list MODULE_TABLE         print the names of the sources

The module table (a Python file defining MODULE) and the class tables it
imports live in one folder, which is put on the import path.
"""

import importlib.util
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bindgen  # noqa: E402


def load(path):
    sys.path.insert(0, os.path.dirname(os.path.abspath(path)))
    found = importlib.util.spec_from_file_location("module_table", path)
    table = importlib.util.module_from_spec(found)
    found.loader.exec_module(table)
    return table.MODULE


def outputs(module):
    names = ["%s_types.h" % module.name, "%s_module.cpp" % module.name]
    names += ["%s_%s.cpp" % (module.name, c.name) for c in module.classes]
    return names


def write(path, text):
    # Leave unchanged files alone so that the build does not recompile them.
    if os.path.exists(path):
        with open(path) as f:
            if f.read() == text:
                return
    with open(path, "w") as f:
        f.write(text)


def main(argv):
    if len(argv) == 3 and argv[1] == "--list":
        print(";".join(outputs(load(argv[2]))))
        return 0
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    module = load(argv[1])
    out = argv[2]
    os.makedirs(out, exist_ok=True)
    gen = bindgen.Generator(module)
    write(os.path.join(out, "%s_types.h" % module.name), gen.types_header())
    for c in module.classes:
        write(os.path.join(out, "%s_%s.cpp" % (module.name, c.name)), gen.class_source(c))
    write(os.path.join(out, "%s_module.cpp" % module.name), gen.module_source())
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
