#!/usr/bin/env python3
"""Puts one small fault at a time into source files and runs the tests that should notice it.

Each line of the plan file names a source file, how many faults to try in it and the gtest filter of its
tests:

    src/games/puzzle/puzzle_rules.cpp 8 PuzzleRules.*:PuzzleGoal.*

A fault flips a comparison, swaps && and ||, moves a number by one, negates an if or drops a statement.
Faults are picked spread over the file's lines (the same ones on every run; --seed changes them, --lines
narrows them to given lines). Each one is built into pellavan_tests in the build folder and the filter is
run; a fault the tests pass is a survivor. The file is put back after every fault, also when the round is
interrupted. Prints every fault with its outcome, then the survivors.
"""
import argparse
import os
import random
import re
import signal
import subprocess
import sys
import time

COMPARISONS = [(" == ", " != "), (" != ", " == "), (" < ", " <= "), (" <= ", " < "), (" > ", " >= "),
               (" >= ", " > ")]
LOGIC = [(" && ", " || "), (" || ", " && ")]
NUMBER = re.compile(r"(?<![\w.])(\d+)(?![\w.])")
STATEMENT_START = re.compile(r"^\s*(return\b|if\b|for\b|while\b|else\b|case\b|default\b|switch\b|namespace\b|"
                             r"#|//|[{}])")

# A type followed by a name: a declaration, which cannot be dropped.
DECLARATION = re.compile(r"^\s*(struct |const )?[\w:]+(<[^;()]*>)?[\s*&]+\w+\s*[({;=\[]")


def code_part(line):
    """The line with the text of its string literals blanked and its trailing comment cut, so what is found
    in it stands at the same place in the line."""
    text = re.sub(r'"(\\.|[^"\\])*"', lambda m: '"' + "_" * (len(m.group(0)) - 2) + '"', line)
    at = text.find("//")
    return text if at < 0 else text[:at]


def balanced_condition(line):
    """The span of the condition of a one-line `if (...)`, or None."""
    start = line.find("if (")
    if start < 0:
        return None
    depth = 0
    for i in range(start + 3, len(line)):
        depth += {"(": 1, ")": -1}.get(line[i], 0)
        if depth == 0:
            return start + 4, i
    return None


def faults_of(lines):
    """Every fault the file offers, as (line index, description, new line)."""
    faults = []
    previous = ";"
    for index, line in enumerate(lines):
        code = code_part(line)
        stripped = code.strip()
        if not stripped or stripped.startswith("#") or stripped.startswith("static_assert"):
            continue
        for old, new in COMPARISONS + LOGIC:
            at = code.find(old)
            if at >= 0:
                faults.append((index, f"'{old.strip()}' -> '{new.strip()}'", line[:at] + new + line[at + len(old):]))
        for match in NUMBER.finditer(code):
            value = int(match.group(1))
            for changed in (value + 1, value - 1):
                if changed < 0:
                    continue
                new_line = line[:match.start()] + str(changed) + line[match.end():]
                faults.append((index, f"{value} -> {changed}", new_line))
        span = balanced_condition(code)
        if span:
            a, b = span
            faults.append((index, "if negated", line[:a] + "!(" + line[a:b] + ")" + line[b:]))
        starts = previous.endswith((";", "{", "}", ":")) and not DECLARATION.match(code)
        if starts and stripped.endswith(";") and not STATEMENT_START.match(code) and "=" not in stripped.split("(")[0]:
            faults.append((index, "statement dropped", re.match(r"\s*", line).group(0) + ";\n"))
        elif starts and stripped.endswith(";") and re.match(r"\s*[\w.>\-\[\]]+ [-+*/|&]?= ", code):
            faults.append((index, "assignment dropped", re.match(r"\s*", line).group(0) + ";\n"))
        previous = stripped
    return faults


def pick(faults, count, seed):
    """Up to `count` faults, one per line before a second on any line, the same for the same seed."""
    rng = random.Random(seed)
    by_line = {}
    for fault in faults:
        by_line.setdefault(fault[0], []).append(fault)
    for options in by_line.values():
        rng.shuffle(options)
    chosen = []
    round_ = 0
    while len(chosen) < count and any(len(v) > round_ for v in by_line.values()):
        lines = [line for line, v in by_line.items() if len(v) > round_]
        rng.shuffle(lines)
        for line in lines:
            if len(chosen) == count:
                break
            chosen.append(by_line[line][round_])
        round_ += 1
    return sorted(chosen, key=lambda f: f[0])


RUNNING = []


def run(command, timeout):
    """The exit status of `command` in a process group of its own, or "timeout"."""
    process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    RUNNING.append(process)
    try:
        return process.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        stop(process)
        return "timeout"
    finally:
        RUNNING.remove(process)


def stop(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
        process.wait()
    except ProcessLookupError:
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("plan", help="file of lines: source-file count gtest-filter")
    parser.add_argument("--build", default="build")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--lines", help="only these lines (1-based, comma-separated) of a one-file plan")
    parser.add_argument("--list", action="store_true", help="print the faults, build nothing")
    parser.add_argument("--fault", action="append", default=[],
                        help="a fault of one's own instead of the plan's: path:line|old|new|gtest-filter")
    args = parser.parse_args()

    plan = []
    with open(args.plan) as text:
        for entry in text:
            if entry.strip() and not entry.lstrip().startswith("#"):
                path, count, test_filter = entry.split()
                plan.append((path, int(count), test_filter, None))
    if args.fault:
        plan = []
        for fault in args.fault:
            where, old, new, test_filter = fault.split("|")
            path, line = where.rsplit(":", 1)
            plan.append((path, 1, test_filter, (int(line) - 1, old, new)))

    original = {}

    def restore(*_):
        for path, content in original.items():
            with open(path, "w") as out:
                out.write(content)
        original.clear()

    def interrupted(signum, _frame):
        for process in list(RUNNING):
            stop(process)
        restore()
        sys.exit(128 + signum)

    signal.signal(signal.SIGINT, interrupted)
    signal.signal(signal.SIGTERM, interrupted)

    survivors = []
    try:
        for path, count, test_filter, own in plan:
            with open(path) as source:
                content = source.read()
            lines = content.splitlines(keepends=True)
            if own:
                index, old, new = own
                if old not in lines[index]:
                    print(f"{path}:{index + 1}: no '{old}' on that line")
                    continue
                chosen = [(index, f"'{old}' -> '{new}'", lines[index].replace(old, new, 1))]
            else:
                faults = faults_of(lines)
                if args.lines:
                    wanted = {int(n) - 1 for n in args.lines.split(",")}
                    faults = [f for f in faults if f[0] in wanted]
                chosen = pick(faults, count, args.seed)
            for index, description, new_line in chosen:
                where = f"{path}:{index + 1}"
                shown = f"{where}  {description}  | {lines[index].strip()}"
                if args.list:
                    print(shown)
                    continue
                original[path] = content
                with open(path, "w") as out:
                    out.write("".join(lines[:index] + [new_line] + lines[index + 1:]))
                began = time.time()
                built = run(["cmake", "--build", args.build, "-j2", "--target", "pellavan_tests"], 900)
                if built != 0:
                    outcome = "does not build"
                else:
                    tested = run([os.path.join(args.build, "pellavan_tests"), "--gtest_filter=" + test_filter], 600)
                    outcome = "SURVIVED" if tested == 0 else "killed"
                    if outcome == "SURVIVED":
                        survivors.append(shown)
                restore()
                print(f"{where}  {description}: {outcome} ({time.time() - began:.0f} s)", flush=True)
    finally:
        restore()
    if not args.list:
        print("\nSurvivors:" if survivors else "\nNo survivors.")
        for survivor in survivors:
            print("  " + survivor)
    return 1 if survivors else 0


if __name__ == "__main__":
    sys.exit(main())
