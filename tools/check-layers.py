#!/usr/bin/env python3
"""Fails, naming each file:line, when an include runs against the layers of the house.

The rules, on the file an include resolves to:
  common/ and platform/ include neither core/ nor console/;
  core/ never includes console/, and the core's unit/ and layout/ never include its manager/ (the manager
  holds the units and layouts; they reach its product table and services through model/productlookup.h and
  layout/scenehost.h);
  console/widgets/ includes none of console/window/, console/editing/, console/control/;
  console/editing/ and console/control/ never include console/window/, except the lines allowed below.
A rule holds for everything a file reaches through the project headers it includes, not only for its own lines:
a header that pulls in a forbidden one breaks the rule where it is used. Such a file is named at its include with
the chain of headers to the forbidden one, and the header that makes the last include is named on its own line.

The files read are every tracked file the compiler would take as C or C++ by its name (.c .cc .cpp .cxx .c++
.C .h .hh .hpp .hxx .h++ .H .inl .ipp .tpp and the rest of C_FAMILY), wherever it is in the tree, the designer
forms, and any other file that one of them includes.

Each include is resolved as the compiler resolves it: quoted or angle form, any spacing, comments and line
splices as the preprocessor sees them (an include under #if is read whatever the condition: a check that
guessed at conditions could be walked around); a quoted name is looked up beside the including file first, then
in the include roots of its target; an angle name only in the roots; "ui_x.h" is the designer form x.ui (beside the
file or in the forms' search path), whose custom widget headers it includes. A name those places do not answer,
but that names a tracked file from some folder of the tree ("window/mainwindow.h" from src/console/), is read as
that file: a root the check was not told of would make the compiler take it. A name that reaches no tracked file
from anywhere (Qt, the system, generated ui_*.h and *.moc without a form) is not read further.
A project header has one name, from its root ("core/unit/qxidev.h", "support/fakeunit.h"): a name with "." or
".." segments, one that only resolves beside the including file, or one found only from another folder is a
second way in and fails. Only the generated ui_*.h and *.moc keep bare names, and bench/ names its own few
headers bare.

The roots below are those the CMakeLists give. The check fails on every CMake statement (in a CMakeLists.txt,
a .cmake file or the presets) that could add a root or a forced include other than the ones it was written
against, since the compiler would then resolve names differently: the include-directories commands and
properties, CMAKE_INCLUDE_CURRENT_DIR, precompiled headers, and -I, -iquote, -isystem, -include and their kin in
any flags or options. A statement is read as CMake reads it, over as many lines as it takes and without its
comments, and is named with the line it starts on.
Why a check and not a library per layer: only src/ is on the include path, and a quoted include is looked up
beside the including file first, so no split of the include roots could refuse "../manager/qxidevmgr.h" or a
name through src/; splitting qxicore and qxiconsole by folder would also recut the whole build.

Only tracked files are read (git ls-files), like check-vocabulary.sh. An optional argument names the work tree
to read (the tests plant a line in a tree of their own).
"""
import bisect
import os
import re
import subprocess
import sys
from collections import deque

# Path prefix of a source -> (include roots in search order, designer forms' search path) of the target that
# compiles it. src/CMakeLists.txt puts src/ on qxicore's path and every target links it; tests/ (and
# tests/fuzz/) add tests/ before it, each bench adds bench/ before both; src/console/CMakeLists.txt gives uic
# the four folders of the forms; the one tool built from tools/ links no library and has no root.
TARGETS = (
    ("tools/", (), ()),
    ("bench/", ("bench", "tests", "src"), ()),
    ("tests/", ("tests", "src"), ()),
    ("src/console/", ("src",),
     ("src/console/window", "src/console/editing", "src/console/control", "src/console/widgets")),
    ("src/", ("src",), ()),
)

# The statements of the CMakeLists that set include roots, as this check knows them (file, statement with its
# spaces collapsed, as cmake_commands gives it).
KNOWN_ROOT_LINES = {
    ("src/CMakeLists.txt", "target_include_directories(qxicore PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})"),
    ("src/console/CMakeLists.txt",
     'set_target_properties(qxiconsole PROPERTIES AUTOUIC_SEARCH_PATHS "${QXICONSOLE_DIRS}")'),
    ("tests/CMakeLists.txt", "target_include_directories(qxitestsupport PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})"),
    ("tests/fuzz/CMakeLists.txt",
     "target_include_directories(qxifuzzsupport PUBLIC ${CMAKE_SOURCE_DIR}/tests)"),
    ("bench/CMakeLists.txt", "target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})"),
}
# Every way a CMake file can add a place headers are found in, or a header every source includes unasked:
# the include-directories commands and properties (target, interface, directory and the CMAKE_ defaults), the
# current-folder switches, the forms' search path, precompiled headers, and the compiler's own options in any
# flags, options or properties (short and long forms).
ROOT_STATEMENT = re.compile(
    r"(?i:include_directories|precompile_headers)"
    r"|INCLUDE_DIRECTORIES|CMAKE_INCLUDE_CURRENT_DIR|AUTOUIC_SEARCH_PATHS|AUTOUIC_OPTIONS|PRECOMPILE_HEADERS"
    r"|(?<![\w-])-(?:I|isystem|iquote|idirafter|iprefix|iwithprefix|isysroot|include|imacros)"
    r"|(?<![\w-])--(?:include|imacros|sysroot)")

# (including file, header from its root): a dialog that is handed the main window itself and needs its
# declaration. Each entry says in a comment above it which dialog it is and why it needs that header.
ALLOWED = {
}

# What the compiler takes as C or C++ by its name, wherever it is in the tree, and the designer forms (their
# custom widgets are includes). A file of any other name is read too once a checked file includes it.
C_FAMILY = re.compile(r".*\.(c|i|ii|cc|cp|cxx|cpp|CPP|c\+\+|C|h|hh|H|hp|hxx|hpp|HPP|h\+\+|tcc|inl|ipp|tpp|inc)$")
CHECKED = re.compile(C_FAMILY.pattern + r"|src/.*\.ui$")

# Comments become spaces (keeping their newlines), literals stay whole so that "//" in a string is no comment.
LEXEMES = re.compile(r'//[^\n]*|/\*.*?\*/|R"([^()\\\s]{0,16})\(.*?\)\1"|"(?:\\.|[^"\\\n])*"'
                     r"|'(?:\\.|[^'\\\n])*'", re.S)
DIRECTIVE = re.compile(r"^[ \t\f\v]*(?:#|%:)[ \t\f\v]*(?:include_next|include|import)\b[ \t\f\v]*(.*)$", re.M)
FORM_HEADER = re.compile(r'<header(?:\s+location="(\w*)")?\s*>\s*([^<\s]+)\s*</header>')


class Include:
    """One include line: where it is, how it is written, and the tracked file it reaches (or None)."""

    def __init__(self, line, name, quoted, shown):
        self.line, self.name, self.quoted, self.shown = line, name, quoted, shown
        self.target = None   # tracked file reached
        self.beside = False  # found beside the including file, not through a root
        self.form = False    # ui_x.h standing for the form x.ui
        self.unreadable = False


def target_of(path):
    for prefix, roots, forms in TARGETS:
        if path.startswith(prefix):
            return roots, forms
    return ("src",), ()


def under(path, folder):
    return path.startswith(folder + "/")


def broken_rule(file, header):
    """The layer rule that file breaks by reaching header, or None."""
    if under(file, "src/common") or under(file, "src/platform"):
        if under(header, "src/core") or under(header, "src/console"):
            return "common and platform include neither core nor console"
    elif under(file, "src/core"):
        if under(header, "src/console"):
            return "the core never includes the console"
        if (under(file, "src/core/unit") or under(file, "src/core/layout")) and under(header, "src/core/manager"):
            return "units and layouts never include the manager that holds them"
    elif under(file, "src/console/widgets"):
        if any(under(header, "src/console/" + f) for f in ("window", "editing", "control")):
            return "the shared widgets include none of window, editing and control"
    elif under(file, "src/console/editing") or under(file, "src/console/control"):
        if under(header, "src/console/window"):
            return "the dialogs never include the main window's folder"
    return None


def root_name(path, roots):
    """The header's name from the first of the roots that holds it."""
    for r in roots:
        if under(path, r):
            return path[len(r) + 1:]
    return None


def source_lines(text):
    """(line, argument) of every include directive, numbered as in the file."""
    # Line splices go first, as in the preprocessor; each one moves the later lines down by one.
    parts = text.split("\\\n")
    spliced = "".join(parts)
    splices, pos = [], 0
    for p in parts[:-1]:
        pos += len(p)
        splices.append(pos)
    clean = LEXEMES.sub(lambda m: m.group(0) if m.group(0)[0] in "\"'R" else
                        " " + "\n" * m.group(0).count("\n"), spliced)
    starts = [0] + [m.end() for m in re.finditer("\n", spliced)] if splices else None
    found = []
    for m in DIRECTIVE.finditer(clean):
        line = clean.count("\n", 0, m.start()) + 1
        if splices:
            line += bisect.bisect_right(splices, starts[line - 1])
        found.append((line, m.group(1)))
    return found


def parse_argument(line, arg):
    arg = arg.strip()
    m = re.match(r'"([^"]*)"|<([^>]*)>', arg)
    if not m:
        inc = Include(line, arg, False, "#include " + arg)
        inc.unreadable = True
        return inc
    if m.group(1) is not None:
        return Include(line, m.group(1), True, '#include "%s"' % m.group(1))
    return Include(line, m.group(2), False, "#include <%s>" % m.group(2))


def resolve(file, inc, tracked, generated=False):
    roots, forms = target_of(file)
    if os.path.isabs(inc.name):
        # a path into the work tree from outside it is a name like any other
        p = os.path.relpath(os.path.realpath(inc.name), os.path.realpath("."))
        if p in tracked:
            inc.target = p
        return
    places = [] if generated or not inc.quoted else [(os.path.dirname(file), True)]
    places += [(r, False) for r in roots]
    for base, beside in places:
        p = os.path.normpath(os.path.join(base, inc.name))
        if p in tracked:
            inc.target, inc.beside = p, beside
            return
    m = re.fullmatch(r"ui_(\w+)\.h", inc.name)
    if m and inc.quoted:
        for base in (os.path.dirname(file),) + forms:
            p = os.path.join(base, m.group(1) + ".ui")
            if p in tracked:
                inc.target, inc.form = p, True
                return
    # A name no known place answers but some folder of the tree does: a root the check was not told of (the
    # current folder, a flag) would make the compiler take that file, so the name is read as that header. Of
    # several such files, one that breaks a rule is named.
    found = tracked.by_tail.get(os.path.normpath(inc.name), ())
    if found:
        inc.target = next((p for p in found if broken_rule(file, p)), found[0])


class TrackedFiles(set):
    """The tracked files, and each of them under every tail of its path ("qxidev.h", "unit/qxidev.h",
    "core/unit/qxidev.h", "src/core/unit/qxidev.h"): the names some folder of the tree would answer."""

    def __init__(self, paths):
        super().__init__(paths)
        self.by_tail = {}
        for path in sorted(self):
            segments = path.split("/")
            for i in range(len(segments)):
                self.by_tail.setdefault("/".join(segments[i:]), []).append(path)


def includes_of(path, tracked):
    try:
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
    except OSError:
        return []
    if path.endswith(".ui"):
        # uic writes each custom widget's header into ui_x.h, which lives in the build folder: only the roots
        # find it.
        incs = []
        for m in FORM_HEADER.finditer(text):
            inc = Include(text.count("\n", 0, m.start()) + 1, m.group(2), m.group(1) != "global",
                          "<header>%s</header>" % m.group(2))
            resolve(path, inc, tracked, generated=True)
            incs.append(inc)
        return incs
    incs = [parse_argument(line, arg) for line, arg in source_lines(text)]
    for inc in incs:
        if not inc.unreadable:
            resolve(path, inc, tracked)
    return incs


def spelling_fault(file, inc, roots):
    """What is wrong with how an include names its file, or None."""
    if inc.unreadable:
        return "an include the check cannot read: name the header in quotes or angle brackets"
    name = inc.name
    if inc.form:
        return None
    if inc.quoted and "/" not in name:
        if re.fullmatch(r"ui_.*\.h|.*\.moc", name) and inc.target is None:
            return None
        if file.startswith("bench/"):
            return None if inc.target and under(inc.target, "bench") else \
                "a bench includes a header of another folder by its bare name"
        return "an include names its folder from src/ (or tests/ for the test peers and fixtures)"
    if inc.target is None:
        if inc.quoted:
            return "names no tracked file beside it or from its roots (%s)" % ", ".join(r + "/" for r in roots)
        return None
    canonical = root_name(inc.target, roots)
    if canonical is None or name != canonical or (inc.beside and os.path.dirname(file) not in roots):
        if canonical is None:
            return "a second way in: that header is under none of this file's include roots"
        root = roots[[under(inc.target, r) for r in roots].index(True)]
        return "a second way in: that header's one name is \"%s\" from %s/" % (canonical, root)
    if not inc.quoted and not file.endswith(".ui"):
        return "a project header in angle brackets: the project's own headers are included in quotes"
    return None


def record_reached(file, inc, edges, through):
    """Records in through each include, in the headers that file reaches through inc, that breaks a rule for
    file, keyed (file, header, line) and with the chain of headers that leads there. Breadth first, so the
    chain named is a shortest one; a forbidden header ends its branch."""
    parent = {inc.target: None}  # header -> (the header that reached it, the line there that did)
    queue = deque([inc.target])
    while queue:
        here = queue.popleft()
        for step in edges(here):
            if step.target is None:
                continue
            rule = broken_rule(file, step.target)
            if not rule:
                if step.target not in parent:
                    parent[step.target] = (here, step.line)
                    queue.append(step.target)
            elif (file, here, step.line) not in through:
                through[(file, here, step.line)] = (inc, step, rule, chain(parent, here, step.line))


def chain(parent, here, line):
    """Each header from the first one reached to here, with the line of it that leads on ("path:line")."""
    hops = []
    while True:
        hops.append("%s:%d" % (here, line))
        if parent[here] is None:
            return hops[::-1]
        here, line = parent[here]


# The tokens of a CMake file: bracket and line comments, bracket and quoted arguments, parentheses, unquoted
# text (with its escapes) and space, as CMake reads them.
CMAKE_TOKEN = re.compile(r'(?P<comment>#\[(?P<c>=*)\[.*?\](?P=c)\]|#[^\n]*)|(?P<arg>\[(?P<b>=*)\[.*?\](?P=b)\]'
                         r'|"(?:\\.|[^"\\])*")|(?P<open>\()|(?P<close>\))|(?P<space>\s+)'
                         r'|(?P<word>(?:\\.|[^\s()#"\\\[]|\[(?!=*\[))+)|(?P<other>.)', re.S)


def cmake_commands(text):
    """(line, command with its arguments, spaces collapsed and comments left out) of each command a CMake file
    runs, a command over several lines as one."""
    found, depth, name, parts, start, last_word = [], 0, None, [], 0, None
    for m in CMAKE_TOKEN.finditer(text):
        kind = m.lastgroup
        if depth == 0:
            if kind == "word":
                last_word = (m.group(0), m.start())
            elif kind == "open" and last_word:
                name, start, depth, parts = last_word[0], last_word[1], 1, []
            elif kind != "space" and kind != "comment":
                last_word = None
            continue
        if kind == "open":
            depth += 1
        elif kind == "close":
            depth -= 1
            if depth == 0:
                found.append((text.count("\n", 0, start) + 1,
                              "%s(%s)" % (name, " ".join("".join(parts).split()))))
                last_word = None
                continue
        parts.append(" " if kind == "comment" else m.group(0))
    return found


def root_statements(tracked):
    """(file, line, statement) of every CMake statement that names a root, a forced include or a compiler option
    that adds one, in the CMakeLists, the .cmake files and the presets."""
    found = set()
    for path in sorted(tracked):
        name = os.path.basename(path)
        if name not in ("CMakeLists.txt", "CMakePresets.json", "CMakeUserPresets.json") and \
                not name.endswith(".cmake"):
            continue
        with open(path, encoding="utf-8", errors="replace") as fh:
            text = fh.read()
        if name.endswith(".json"):
            # The presets hold flags and cache settings as JSON strings: each line that names one counts.
            commands = [(i + 1, " ".join(line.split())) for i, line in enumerate(text.split("\n"))]
        else:
            commands = cmake_commands(text)
        for line, code in commands:
            if ROOT_STATEMENT.search(code):
                found.add((path, line, code))
    return found


def main():
    os.chdir(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    try:
        out = subprocess.run(["git", "ls-files", "-z"], check=True, capture_output=True).stdout
    except (OSError, subprocess.CalledProcessError):
        print("check-layers: not a git work tree, so there are no tracked files to read", file=sys.stderr)
        return 2
    tracked = TrackedFiles(p for p in out.decode("utf-8", "surrogateescape").split("\0") if p and os.path.isfile(p))
    faults = []

    statements = root_statements(tracked)
    stated = {(path, code) for path, _, code in statements}
    for path, line, code in sorted(statements):
        if (path, code) not in KNOWN_ROOT_LINES:
            faults.append((path, line, "%s: an include root or forced include this check does not know: resolve "
                           "names from it in tools/check-layers.py" % code))
    for path, code in sorted(KNOWN_ROOT_LINES - stated):
        if path in tracked:
            faults.append((path, 0, "%s is gone: the include roots changed, update tools/check-layers.py"
                           % code))

    # Two headers with one name under the roots of a target: the compiler takes the first, a reader either.
    for prefix, roots, _ in TARGETS:
        seen = {}
        for path in sorted(tracked):
            if not C_FAMILY.match(path):
                continue
            name = root_name(path, roots)
            if name is None:
                continue
            if name in seen:
                faults.append((path, 0, '"%s" also names %s for the sources of %s' % (name, seen[name], prefix)))
            else:
                seen[name] = path

    graph = {}

    def edges(path):
        if path not in graph:
            graph[path] = [i for i in includes_of(path, tracked) if i.target is None or
                           (path, root_name(i.target, target_of(path)[0])) not in ALLOWED]
        return graph[path]

    checked = [p for p in tracked if CHECKED.match(p)]
    # A file of any other name that a checked file includes is a header all the same, and checked as one.
    reached, queue = set(checked), list(checked)
    while queue:
        for inc in edges(queue.pop()):
            if inc.target and inc.target not in reached:
                reached.add(inc.target)
                queue.append(inc.target)
    checked = sorted(reached)
    through = {}  # (file, header, line of the header) -> first include of file that reaches it, and the chain
    for file in checked:
        roots = target_of(file)[0]
        for inc in edges(file):
            fault = spelling_fault(file, inc, roots)
            if fault:
                faults.append((file, inc.line, "%s: %s" % (inc.shown, fault)))
            if inc.target is None:
                continue
            rule = broken_rule(file, inc.target)
            if rule:
                faults.append((file, inc.line, "%s: %s" % (inc.shown, rule)))
                continue
            if under(file, "src"):  # the tests and benches may reach every layer
                record_reached(file, inc, edges, through)

    users = {}
    for (file, header, _), (inc, step, rule, hops) in sorted(through.items()):
        faults.append((file, inc.line, "%s: %s, through %s > %s" % (inc.shown, rule, " > ".join(hops),
                                                                   step.target)))
        if broken_rule(header, step.target) is None:
            users.setdefault((header, step.line, step.shown, rule), []).append(file)
    for (header, line, shown, rule), files in users.items():
        more = " and %d more" % (len(files) - 1) if len(files) > 1 else ""
        faults.append((header, line, "%s: %s, for %s%s that reach it" % (shown, rule, files[0], more)))

    if faults:
        print("check-layers: include lines against the layers:", file=sys.stderr)
        for path, line, text in sorted(set(faults)):
            print("%s:%d: %s" % (path, line, text) if line else "%s: %s" % (path, text), file=sys.stderr)
        return 1
    print("check-layers: every include of %d tracked sources names its folder and runs down the layers"
          % len(checked))
    return 0


if __name__ == "__main__":
    sys.exit(main())
