#!/usr/bin/env python3
"""Groups a target's sources into unity sources (see wr_unity_by_folder in CompileUnits.cmake).

    unity_groups.py <project root> <output folder> <size> [--depth <n>] <source>...
                                                                     (sources relative to the project root)

Sources are grouped by folder, in name order, at most <size> to a group; with --depth, by the folder of that many
path components from the root, so that the sources of its sub-folders share groups (a test area's many small
folders would otherwise each make a unit that repeats the same headers for one or two sources). In one unit the sources share their
anonymous namespaces and file scope, so a source joins a group only if none of the names it declares there
(classes, aliases, functions, variables, macros) is declared there by a member already; otherwise it opens a
new group; and it joins only a group whose members have the same `using namespace` directives at file scope
as itself, which would reach the sources after them. Each unit includes its members by their path from the project root, so that it reads the same in
every clone. Prints "UNIT <file>" for each unit written and "MEMBER <source>" for each source in one; a source
in no unit (alone in its folder) is compiled on its own.
"""
import os
import re
import sys

TEST_MACROS = {"TEST", "TEST_F", "TEST_P", "TYPED_TEST", "TYPED_TEST_P", "TYPED_TEST_SUITE", "TYPED_TEST_SUITE_P",
               "INSTANTIATE_TEST_SUITE_P", "INSTANTIATE_TYPED_TEST_SUITE_P", "REGISTER_TYPED_TEST_SUITE_P",
               "GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST",
               # Benchmark registrations name a variable of their own, made unique by the compiler's counter.
               "BENCHMARK", "BENCHMARK_CAPTURE", "WR_MODULE_BENCHMARK"}
KEYWORDS = {"return", "if", "for", "while", "switch", "sizeof", "decltype", "static_assert", "operator", "namespace",
            "void", "int", "float", "double", "bool", "char", "auto", "const", "constexpr", "static", "inline",
            "default", "delete"}
LITERALS = re.compile(r'"(?:\\.|[^"\\])*"|\'(?:\\.|[^\'\\])*\'')
TYPE = re.compile(r"^(?:template\s*<.*>\s*)?(?:class|struct|union|enum(?:\s+class|\s+struct)?)\s+(?:\[\[.*?\]\]\s*)?(\w+)")
ALIAS = re.compile(r"^(?:template\s*<.*>\s*)?using\s+(\w+)\s*=")
# A using-declaration (`using bench::rate;`) brings the name into the scope.
USING = re.compile(r"^using\s+(?!namespace\b)[\w:]*::(\w+)\s*;")
MATCHER = re.compile(r"^(?:MATCHER\w*|ACTION\w*)\s*\(\s*(\w+)")
DECLARED = re.compile(r"(?<![:\w])(~?\w+)\s*(?:\(|=|\{|\[|;)")


def after_template_head(text):
    """The declaration after a leading `template <...>`, or the text as it is."""
    if not text.startswith("template"):
        return text
    depth = 0
    for index, character in enumerate(text):
        if character == "<":
            depth += 1
        elif character == ">":
            depth -= 1
            if depth == 0:
                return text[index + 1:]
    return ""


def file_scope_names(path):
    """The names a source declares in its namespaces' scope (not in classes or functions), and its `using namespace`
    directives there."""
    names = set()
    directives = set()
    scopes = []  # one entry per open brace: True for a namespace
    pending_namespace = False
    in_comment = False
    for raw in open(path, encoding="utf-8", errors="replace"):
        line = raw.rstrip("\n")
        if in_comment:
            if "*/" not in line:
                continue
            line = line.split("*/", 1)[1]
            in_comment = False
        stripped = line.strip()
        macro = re.match(r"#\s*define\s+(\w+)", stripped)
        if macro:
            names.add("#" + macro.group(1))
            continue
        if stripped.startswith("#"):
            continue
        code = LITERALS.sub('""', line).split("//", 1)[0]
        if "/*" in code:
            before, after = code.split("/*", 1)
            if "*/" in after:
                code = before + after.split("*/", 1)[1]
            else:
                code = before
                in_comment = True
        text = code.strip()
        at_namespace_scope = all(scopes)
        if at_namespace_scope and text and not text.startswith(("}", "{", ":", "public", "private", "protected")):
            if re.match(r"^(inline\s+)?namespace\b", text):
                pending_namespace = True
            elif len(code) - len(code.lstrip(" ")) == 4 * max(len(scopes) - 1, 0):
                # A line that starts a declaration (continuations are indented further; the namespace inside the
                # outermost one indents its content by 4).
                declared = None
                for pattern in (TYPE, ALIAS, USING, MATCHER):
                    match = pattern.match(text)
                    if match:
                        declared = match.group(1)
                        if pattern is TYPE and text.endswith(";") and "{" not in text:
                            declared = None  # a forward declaration
                        break
                else:
                    if text.startswith("using namespace"):
                        directives.add(re.sub(r"\s+", " ", text))
                    elif not text.startswith("extern \"C\""):
                        # A function template declared on its template line.
                        # A constructor's initialisers name bases and members, not declarations.
                        head = re.sub(r"\)\s*:\s.*$", ")", after_template_head(text))
                        match = DECLARED.search(head)
                        if match and match.group(1) not in TEST_MACROS and match.group(1) not in KEYWORDS:
                            declared = match.group(1)
                if declared:
                    names.add(declared)
        for character in code:
            if character == "{":
                scopes.append(pending_namespace)
                pending_namespace = False
            elif character == "}" and scopes:
                scopes.pop()
        if text.endswith(";"):
            pending_namespace = False
    return names, frozenset(directives)


def main():
    root, out, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    arguments = sys.argv[4:]
    depth = None
    if arguments[:1] == ["--depth"]:
        depth = int(arguments[1])
        arguments = arguments[2:]
    sources = sorted(arguments)
    folders = {}
    for source in sources:
        folder = os.path.dirname(source)
        if depth is not None:
            folder = "/".join(folder.split("/")[:depth])
        folders.setdefault(folder, []).append(source)

    os.makedirs(out, exist_ok=True)
    written = set()
    for folder, members in sorted(folders.items()):
        if len(members) < 2:
            continue
        groups = []  # [names, sources, using-directives]
        for source in members:
            names, directives = file_scope_names(os.path.join(root, source))
            for group in groups:
                if group[2] == directives and len(group[1]) < size and not names & group[0]:
                    group[0].update(names)
                    group[1].append(source)
                    break
            else:
                groups.append([set(names), [source], directives])
        key = re.sub(r"\W", "_", folder)
        for index, (_, group, _) in enumerate(groups):
            if len(group) < 2:
                continue
            unit = os.path.join(out, "%s_%d.cpp" % (key, index))
            text = "// Generated by cmake/unity_groups.py.\n" + "".join('#include "%s"\n' % s for s in group)
            if not os.path.exists(unit) or open(unit).read() != text:
                with open(unit, "w") as f:
                    f.write(text)
            written.add(os.path.abspath(unit))
            print("UNIT " + os.path.abspath(unit))
            for source in group:
                print("MEMBER " + source)
    for stale in os.listdir(out):
        path = os.path.abspath(os.path.join(out, stale))
        if path not in written:
            os.remove(path)


if __name__ == "__main__":
    main()
