#!/usr/bin/env python3
"""No program of the suite holds two different definitions of one name.

A class of the global namespace defined in two libraries that end up in one
program (two ::WaitCursor, say) has inline members of one symbol: which
definition runs depends on the link, the other library's code runs the
wrong one. Likewise a function that two libraries of one program export.

    namesakes_test.py <program-libraries.txt> <source folder>

The list (made by the build) holds, a line each: program, a library's source
folder, its file, the static libraries a shared one holds, and its kind.
"""
import collections
import functools
import os
import re
import subprocess
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".c")
# Not part of any program: tests, benchmarks, fuzz targets.
LEFT_OUT = re.compile(r"(^|/)(tests|bench|fuzz)(/|$)")

CLASS_HEAD = re.compile(
    r"^(?:template\s*<.*>\s*)?(?:class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\s*\([^)]*\)\s*)?"
    r"(\w+)\s*(?:final\s*)?(?::(?!:).*)?$", re.S)
NAMESPACE_HEAD = re.compile(r"(?:^|\s)(?:inline\s+)?namespace(?:\s+[\w:]+)?\s*$", re.S)
EXTERN_HEAD = re.compile(r"^extern\s*\"\"\s*$", re.S)
DIGIT_SEPARATOR = re.compile(r"(?<=[0-9a-fA-F])'(?=[0-9a-fA-F])")


def without_comments_and_literals(text):
    """The text with comments, string and character literals and
    preprocessor lines blanked (a string keeps its quotes)."""
    # A number's digit separators (1'000'000) would open a character literal.
    text = DIGIT_SEPARATOR.sub("", text)
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c == "#":
            # A directive, with its continued lines.
            while i < n and not (text[i] == "\n" and text[i - 1] != "\\"):
                i += 1
            continue
        if c in " \t":
            out.append(c)
            i += 1
            continue
        line_start = c == "\n"
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
            out.append(" ")
        elif c == "R" and text.startswith('R"', i):
            open_paren = text.find("(", i)
            delimiter = text[i + 2:open_paren]
            end = text.find(")" + delimiter + '"', open_paren)
            i = n if end < 0 else end + len(delimiter) + 2
            out.append('""')
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            i = j + 1
            out.append(c * 2)
        else:
            out.append(c)
            i += 1
    return "".join(out)


def global_classes(path):
    """The classes, structs and unions the file defines in the global
    namespace (not in a namespace, not inside a class or a function)."""
    with open(path, encoding="utf-8", errors="replace") as f:
        text = without_comments_and_literals(f.read())
    found = []
    scopes = []  # per open brace: True when it keeps the global namespace
    head_start = 0
    for match in re.finditer(r"[{};]", text):
        mark = match.group()
        head = text[head_start:match.start()].strip()
        head_start = match.end()
        if mark == ";":
            continue
        if mark == "}":
            if scopes:
                scopes.pop()
            continue
        at_global = all(scopes)
        if EXTERN_HEAD.match(head):
            scopes.append(at_global)
            continue
        if NAMESPACE_HEAD.search(head):
            scopes.append(False)
            continue
        klass = CLASS_HEAD.match(head)
        if klass and at_global:
            found.append(klass.group(1))
        scopes.append(False)
    return found


@functools.lru_cache(maxsize=None)
def exported_functions(library):
    """The functions the library defines for others: a shared library's
    exported ones, a static library's external ones."""
    shared = not library.endswith(".a")
    command = ["nm", "-C", "--defined-only"] + (["-D"] if shared else ["-g"]) + [library]
    listed = subprocess.run(command, capture_output=True, text=True, check=False).stdout
    functions = set()
    for line in listed.splitlines():
        parts = line.split(" ", 2)
        if len(parts) == 3 and parts[1] == "T":
            functions.add(parts[2])
    return frozenset(functions)


def main():
    listing, source = sys.argv[1], os.path.realpath(sys.argv[2])
    programs = collections.defaultdict(list)  # program: [(folder, file, contained, kind)]
    folders = set()
    with open(listing, encoding="utf-8") as f:
        for line in f:
            fields = line.rstrip("\n").split("\t")
            if len(fields) < 3:
                continue
            program, folder, library = fields[:3]
            contained = [c for c in (fields[3].split(",") if len(fields) > 3 else []) if c]
            kind = fields[4] if len(fields) > 4 else ""
            folder = os.path.realpath(folder)
            programs[program].append((folder, library, contained, kind))
            folders.add(folder)

    # Each source file belongs to the library of the deepest folder that
    # holds it.
    definitions = collections.defaultdict(set)  # (folder, class): files
    for root, dirs, files in os.walk(source):
        relative = os.path.relpath(root, source)
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build" and not d.startswith("build-")]
        if LEFT_OUT.search(relative):
            dirs[:] = []
            continue
        owner = None
        walk = os.path.realpath(root)
        while walk.startswith(source):
            if walk in folders:
                owner = walk
                break
            walk = os.path.dirname(walk)
        if owner is None:
            continue
        for name in files:
            if name.endswith(SOURCE_SUFFIXES):
                path = os.path.join(root, name)
                for klass in global_classes(path):
                    definitions[(owner, klass)].add(os.path.relpath(path, source))

    problems = []
    for program, libraries in sorted(programs.items()):
        program_folders = {folder for folder, _, _, _ in libraries}
        classes = collections.defaultdict(set)
        for (folder, klass), files in definitions.items():
            if folder in program_folders:
                classes[klass] |= files
        for klass, files in sorted(classes.items()):
            if len(files) > 1:
                problems.append(f"{program}: class {klass} is defined in {', '.join(sorted(files))}")

        exporters = collections.defaultdict(set)
        for _, library, contained, kind in libraries:
            # The program itself: its static libraries are read. A module is
            # loaded on its own (RTLD_LOCAL): what it exports is asked of
            # it alone.
            if kind not in ("STATIC_LIBRARY", "SHARED_LIBRARY"):
                continue
            held = set()
            if kind == "SHARED_LIBRARY":
                for static in contained:
                    held |= exported_functions(static)
            for function in exported_functions(library) - held:
                exporters[function].add(os.path.basename(library))
        for function, owners in sorted(exporters.items()):
            if len(owners) > 1:
                problems.append(f"{program}: {function} is defined in {', '.join(sorted(owners))}")

    for problem in problems:
        print(problem)
    print("FAIL" if problems else "PASS")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
