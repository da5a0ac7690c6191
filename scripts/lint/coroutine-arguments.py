#!/usr/bin/env python3
"""Refuses braced arguments in awaited calls.

g++ 12 destroys a braced-initialised argument of an awaited coroutine call twice
(`co_await f({.token = t})`, `co_await f(Options{})`): the second destruction over-releases
whatever the object shares and corrupts the heap much later. Build the argument as a named
local first. Prints each offending statement and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
FOLDERS = ("client", "tests", "bench", "tools", "service")


def awaited_statements(text):
    for match in re.finditer(r"\bco_await\b", text):
        depth, end = 0, match.end()
        while end < len(text):
            char = text[end]
            if char in "([{":
                depth += 1
            elif char in ")]}":
                depth -= 1
            elif char == ";" and depth <= 0:
                break
            end += 1
        yield match.start(), text[match.start():end]


def braced_argument(statement):
    # A brace right after an opening parenthesis, a comma or a type name inside the call.
    return re.search(r"[(,]\s*(?:[\w:<>]+\s*)?\{", statement) is not None


def main():
    found = 0
    for folder in FOLDERS:
        for path in sorted((ROOT / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h") or not path.is_file():
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            for start, statement in awaited_statements(text):
                if braced_argument(statement) and "[" not in statement.split("{")[0][-3:]:
                    line = text.count("\n", 0, start) + 1
                    print(f"{path.relative_to(ROOT)}:{line}: braced argument in an awaited "
                          f"call: {' '.join(statement.split())[:120]}")
                    found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
