#!/usr/bin/env python3
"""Fails when two sources compiled in one batch could take each other's names.

The libraries compile their sources several at a time (the build system's
unity batches, BUILD/**/unity_*.cxx): one file's file-local names are then
seen by the files after it. A clash of two file-local variables or types, or
of two functions of one signature, stops the compile; what does not is a
file-local function that overloads another's (a helper IsDigit(char) beside
another file's IsDigit(wchar_t), or beside a free function of a header): a
call would silently go to the better match. This check reads every batch and
fails when a file-local function name (static, or in an anonymous namespace)
of one source is also a file-local name of another source of its batch, or
the name of a free function some header declares; and when a source of a
batch opens a namespace for the whole file (`using namespace`) or defines a
macro it leaves defined, which the files after it would see too. Such a
source builds alone (unity-alone.txt at the top) or renames its helper.
  check-unity.py BUILD_DIR [ROOT]
"""
import json
import os
import re
import sys

TOKEN = re.compile(r"[A-Za-z_]\w*|::|\S")
KEYWORDS = {"if", "for", "while", "switch", "return", "sizeof", "alignof", "decltype", "catch",
            "static_assert", "noexcept", "alignas", "operator", "throw", "new", "delete",
            "static_cast", "const_cast", "reinterpret_cast", "dynamic_cast", "typeid"}


def strip(text):
    """The text without comments, literals and preprocessor lines; the macros
    it defines and leaves defined."""
    out = []
    defined = []
    i, n = 0, len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            # A directive, with its continuation lines.
            j = i
            while True:
                k = text.find("\n", j)
                if k < 0:
                    k = n
                if k > 0 and text[k - 1] == "\\":
                    j = k + 1
                    continue
                break
            line = text[i:k]
            m = re.match(r"#\s*define\s+([A-Za-z_]\w*)", line)
            if m:
                defined.append(m.group(1))
            m = re.match(r"#\s*undef\s+([A-Za-z_]\w*)", line)
            if m and m.group(1) in defined:
                defined.remove(m.group(1))
            i = k
            continue
        if c == "\n":
            at_line_start = True
            out.append(c)
            i += 1
            continue
        if c in " \t\r":
            out.append(c)
            i += 1
            continue
        at_line_start = False
        if text.startswith("//", i):
            k = text.find("\n", i)
            i = n if k < 0 else k
            continue
        if text.startswith("/*", i):
            k = text.find("*/", i + 2)
            i = n if k < 0 else k + 2
            out.append(" ")
            continue
        m = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if m:
            end = text.find(")" + m.group(1) + '"', i + m.end())
            i = n if end < 0 else end + len(m.group(1)) + 2
            out.append(' "" ')
            continue
        if c in "\"'":
            # A digit separator is no literal.
            if c == "'" and i > 0 and text[i - 1].isalnum():
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(' "" ')
            continue
        out.append(c)
        i += 1
    return "".join(out), defined


def scan(path):
    """(file-local function names, free function names, opens a namespace for
    the file, macros left defined, identifiers used) of one file."""
    with open(path, encoding="utf-8", errors="replace") as f:
        code, defined = strip(f.read())
    tokens = TOKEN.findall(code)
    local, free = set(), set()
    opens = False
    # Each open brace: "ns", "anon", "extern", "class" or "block"; the named namespaces
    # open, for the names' qualification.
    stack = []
    names = []
    statement = []
    paren = 0
    for t in tokens:
        at_namespace_level = all(kind in ("ns", "anon", "extern") for kind in stack)
        if t == "{":
            kind = "block"
            if "namespace" in statement:
                kind = "anon" if statement[-1] == "namespace" else "ns"
                if kind == "ns":
                    names.append("::".join(statement[statement.index("namespace") + 1:]))
            elif statement[:1] == ["extern"] and len(statement) <= 2:
                kind = "extern"
            elif any(k in statement for k in ("class", "struct", "union", "enum")) and "(" not in statement \
                    and "=" not in statement:
                kind = "class"
            stack.append(kind)
            statement = []
            paren = 0
            continue
        if t == "}":
            if stack and stack.pop() == "ns" and names:
                names.pop()
            statement = []
            paren = 0
            continue
        if t == ";":
            if at_namespace_level and statement[:2] == ["using", "namespace"] and paren == 0:
                opens = True
            statement = []
            paren = 0
            continue
        if t == "(":
            if at_namespace_level and paren == 0 and statement and re.match(r"[A-Za-z_]", statement[-1]) \
                    and statement[-1] not in KEYWORDS and "=" not in statement \
                    and (len(statement) < 2 or statement[-2] != "::") \
                    and not re.match(r"[A-Z0-9_]+$", statement[-1]):
                name = "::".join(names + [statement[-1]])
                inside_anon = "anon" in stack
                if inside_anon or "static" in statement:
                    local.add(name)
                elif len(statement) >= 2:
                    free.add(name)
            paren += 1
        elif t == ")":
            paren = max(0, paren - 1)
        statement.append(t)
    used = set(tok for tok in tokens if re.match(r"[A-Za-z_]", tok))
    return local, free, opens, defined, used


def main():
    build = sys.argv[1]
    root = os.path.abspath(sys.argv[2] if len(sys.argv) > 2 else os.path.join(os.path.dirname(__file__), ".."))
    headers_free = {}
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        if rel.startswith(("build", ".git", "tests")):
            dirs[:] = []
            continue
        for name in files:
            if name.endswith(".h"):
                path = os.path.join(folder, name)
                local, free, _, _, _ = scan(path)
                for f in free | local:
                    headers_free.setdefault(f, path)
    faults = []
    batches = 0
    # The batches the build compiles (a batch file of an earlier set-up may
    # lie beside them); the test programs' batches have their own list.
    with open(os.path.join(build, "compile_commands.json")) as f:
        units = sorted({entry["file"] for entry in json.load(f)})
    for unit in units:
        if not re.search(r"/Unity/unity_\d+_cxx\.cxx$", unit) or \
                os.path.relpath(unit, os.path.abspath(build)).startswith("tests" + os.sep):
            continue
        batches += 1
        with open(unit) as f:
            sources = re.findall(r'#include "([^"]+\.cpp)"', f.read())
        # Generated sources (embedded files) are tables of external names.
        scanned = [(src, scan(src)) for src in sources
                   if not os.path.abspath(src).startswith(os.path.abspath(build) + os.sep)]
        seen = {}
        for position, (src, (local, free, opens, defined, used)) in enumerate(scanned):
            rel = os.path.relpath(src, root)
            after = scanned[position + 1:]
            if opens and after:
                faults.append(f"{rel}: opens a namespace for the whole file (using namespace)")
            for macro in defined:
                if any(macro in other[4] for _, other in after):
                    faults.append(f"{rel}: leaves the macro {macro} defined for the files after it")
            for name in sorted(local):
                if name in seen:
                    faults.append(f"{rel}: the file-local {name} is also file-local in {seen[name]}")
                elif name in headers_free:
                    faults.append(f"{rel}: the file-local {name} overloads the free function of "
                                  f"{os.path.relpath(headers_free[name], root)}")
                seen.setdefault(name, rel)
    for fault in sorted(set(faults)):
        print(fault)
    if faults:
        print(f"{len(set(faults))} sources would share names in their batch: rename the helper, or let the "
              "source build alone (unity-alone.txt)")
        return 1
    print(f"check-unity: {batches} batches, no shared names")
    return 0


if __name__ == "__main__":
    sys.exit(main())
