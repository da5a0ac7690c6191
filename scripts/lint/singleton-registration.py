#!/usr/bin/env python3
"""Keeps the hand-over of QML singletons in the composition root.

The client's C++-owned QML singletons get their instances in one place, client/app/, so that
a reader finds every singleton QML can see in one file and no subsystem wires itself.
Tests and benchmarks assemble their own partial clients and may hand over instances too.
Prints each offending line and exits 1 when there is one.
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
ALLOWED = ROOT / "client" / "app"
HAND_OVER = re.compile(r"QmlSingleton<[^>]+>::set\(|qmlRegisterSingletonInstance\(")


def main():
    offences = []
    for path in sorted((ROOT / "client").rglob("*")):
        if path.suffix not in (".cpp", ".h") or ALLOWED in path.parents:
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            if HAND_OVER.search(line):
                offences.append(f"{path.relative_to(ROOT)}:{number}: {line.strip()}")
    for offence in offences:
        print(offence)
    if offences:
        print("QML singletons are handed over in client/app/QmlSingletons.cpp only")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
