#!/usr/bin/env python3
"""Writes the units the lint reads: the given sources of each target, read as one translation
unit, since the Qt headers they share are most of what clang-tidy and clazy read and match.

    scripts/lint_units.py COMPILE_COMMANDS FOLDER SOURCE...

Sources compiled with the same command (one target's, also where the build compiles them as
unity sources) become FOLDER/unit-<n>.cpp, which includes them in order, and
FOLDER/compile_commands.json compiles each unit with that command, without the precompiled header
and without the object and dependency files. The units' paths are printed one a line, the largest
first, so that checking them a few at a time ends soonest. A source missing from the compile
commands is an error: it would not be linted.
"""
import json
import os
import re
import shlex
import sys

# Flags that name the precompiled header, the object or the dependency file: the first of each
# pair takes the next argument with it.
DROPPED_FLAGS = {"-Winvalid-pch", "-MD", "-MMD"}
DROPPED_PAIRS = {"-o", "-MT", "-MF", "-MQ"}


def unit_command(arguments, source):
    """The compile arguments without the source, the precompiled header and per-object files."""
    kept = []
    skip = False
    for index, argument in enumerate(arguments):
        if skip:
            skip = False
            continue
        if argument in DROPPED_PAIRS:
            skip = True
            continue
        if argument == "-include" and arguments[index + 1].endswith("cmake_pch.hxx"):
            skip = True
            continue
        if argument in DROPPED_FLAGS or argument == source:
            continue
        kept.append(argument)
    return kept


def compiled_sources(entry):
    """The sources an entry compiles: its file, or those its unity source includes."""
    path = os.path.realpath(os.path.join(entry["directory"], entry["file"]))
    if not re.search(r"/Unity/unity_[^/]*$", path):
        return [path]
    with open(path, encoding="utf-8") as unity:
        return [os.path.realpath(included)
                for included in re.findall(r'^#include "([^"]+)"$', unity.read(), re.M)]


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    commands_path, folder, sources = sys.argv[1], sys.argv[2], sys.argv[3:]
    with open(commands_path, encoding="utf-8") as commands_file:
        entries = {source: entry for entry in json.load(commands_file)
                   for source in compiled_sources(entry)}

    groups = {}
    for source in sources:
        path = os.path.realpath(source)
        if path not in entries:
            sys.exit(f"lint: {source} is in no compile command; is it built?")
        entry = entries[path]
        arguments = entry.get("arguments") or shlex.split(entry["command"])
        key = (entry["directory"], tuple(unit_command(arguments, entry["file"])))
        groups.setdefault(key, []).append(path)

    os.makedirs(folder, exist_ok=True)
    units = []
    for number, ((directory, arguments), paths) in enumerate(groups.items(), start=1):
        unit = os.path.realpath(os.path.join(folder, f"unit-{number}.cpp"))
        with open(unit, "w", encoding="utf-8") as unit_file:
            for path in paths:
                unit_file.write(f'#include "{path}" // NOLINT(bugprone-suspicious-include)\n')
        units.append({"directory": directory, "file": unit,
                      "arguments": [*arguments, "-c", unit],
                      "size": sum(os.path.getsize(path) for path in paths)})
    units.sort(key=lambda unit: unit.pop("size"), reverse=True)
    with open(os.path.join(folder, "compile_commands.json"), "w", encoding="utf-8") as out:
        json.dump(units, out, indent=1)
    print("\n".join(unit["file"] for unit in units))


if __name__ == "__main__":
    main()
