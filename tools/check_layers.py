#!/usr/bin/env python3
"""Fails when a source folder includes a header from a folder it must not depend on.

Dependencies point down only: app -> gameplay -> screens -> services -> level/framework -> engine.
Only src/platform/* may include the window, GL or browser headers.

Usage: check_layers.py [SRC_DIR]   (default: the repository's src/)
Prints one line per offending include and exits 1 if there is any.
"""

import os
import re
import sys

GAME_FOLDERS = {"framework", "level", "services", "gameplay", "screens", "app"}

# Folder under src/ -> first path components of project headers it must not include.
FORBIDDEN = {
    "engine": GAME_FOLDERS | {"platform"},
    "framework": {"gameplay", "screens", "app"},
    "level": {"gameplay", "screens", "app"},
    "services": {"gameplay", "screens", "app"},
    "screens": {"gameplay", "app"},
    "gameplay": {"app"},
}

PLATFORM_HEADER = re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|EGL/|KHR/|glad/|emscripten[/.])")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def resolve(src_dir, including_file, quote, header):
    """The header's path relative to src/ when it is a project header, else the header as written."""
    if quote == '"':
        beside = os.path.normpath(os.path.join(os.path.dirname(including_file), header))
        if os.path.isfile(beside):
            rel = os.path.relpath(beside, src_dir)
            if not rel.startswith(".."):
                return rel.replace(os.sep, "/")
    return header


def violations_in(src_dir, path):
    rel = os.path.relpath(path, src_dir).replace(os.sep, "/")
    folder = rel.split("/")[0]
    forbidden = FORBIDDEN.get(folder, set())
    found = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            header = resolve(src_dir, path, m.group(1), m.group(2))
            top = header.split("/")[0]
            if top in forbidden:
                found.append(f"{rel}:{number}: {folder} must not include {top}: {header}")
            elif PLATFORM_HEADER.match(header) and folder != "platform":
                found.append(f"{rel}:{number}: only src/platform may include platform headers: {header}")
    return found


def check(src_dir):
    found = []
    for root, dirs, files in os.walk(src_dir):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                found += violations_in(src_dir, os.path.join(root, name))
    return found


def main(argv):
    default = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src")
    src_dir = os.path.abspath(argv[1] if len(argv) > 1 else default)
    if not os.path.isdir(src_dir):
        print(f"check_layers: no such folder: {src_dir}", file=sys.stderr)
        return 2
    found = check(src_dir)
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
