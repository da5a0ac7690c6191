#!/usr/bin/env python3
"""Keeps the QML modules a tree that follows the libraries.

Each QML module is built from a library (`zefo_add_client_subsystem(<target> <uri>)` or
`qt_add_qml_module(<target> URI <uri>)`) whose CMakeLists sits above its QML files. A view may
import its own module and the modules of the libraries its library links (directly or
further down); importing any other project module points up the tree or sideways, and the
engine then loads modules in a circle. Prints each offending import and exits 1 when there is
one, or when the libraries themselves link in a circle.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDERS = ("client", "host")

MODULE = re.compile(r"(?:zefo_add_client_subsystem\(\s*|qt_add_qml_module\(\s*)"
                    r"(\w+)\s+(?:URI\s+)?(Zefo(?:\.\w+)+)")
LINKS = re.compile(r"target_link_libraries\(\s*(\w+)([^)]*)\)")
IMPORT = re.compile(r"^\s*import\s+(Zefo(?:\.\w+)+)", re.MULTILINE)


def read_modules():
    """Module folders by target, their URIs, and each target's linked project libraries."""
    folders, uris, links = {}, {}, {}
    for folder in FOLDERS:
        for cmake in sorted((ROOT / folder).rglob("CMakeLists.txt")):
            text = cmake.read_text(encoding="utf-8")
            for target, uri in MODULE.findall(text):
                folders[target] = cmake.parent
                uris[target] = uri
            for target, rest in LINKS.findall(text):
                links.setdefault(target, set()).update(re.findall(r"\bzefo_\w+", rest))
    return folders, uris, links


def below(target, links):
    """Every library that `target` links, directly or through another one."""
    seen, todo = set(), list(links.get(target, ()))
    while todo:
        name = todo.pop()
        if name not in seen:
            seen.add(name)
            todo.extend(links.get(name, ()))
    return seen


def owner(path, folders):
    """The module whose folder holds `path` most closely."""
    best = None
    for target, folder in folders.items():
        if folder in path.parents and (best is None or folders[best] in folder.parents):
            best = target
    return best


def main():
    folders, uris, links = read_modules()
    target_of = {uri: target for target, uri in uris.items()}
    found = 0
    for target in sorted(folders):
        if target in below(target, links):
            print(f"{target} links itself through its own libraries")
            found += 1
    for target, folder in sorted(folders.items()):
        allowed = {uris[target]} | {uris[t] for t in below(target, links) if t in uris}
        for path in sorted(folder.rglob("*.qml")):
            if owner(path, folders) != target:
                continue
            text = path.read_text(encoding="utf-8")
            for match in IMPORT.finditer(text):
                uri = match.group(1)
                if uri in target_of and uri not in allowed:
                    line = text.count("\n", 0, match.start()) + 1
                    print(f"{path.relative_to(ROOT)}:{line}: {uris[target]} imports {uri}, "
                          f"whose library {target_of[uri]} is not below {target}")
                    found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
