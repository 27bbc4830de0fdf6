#!/usr/bin/env python3
"""Mutation testing of the Python package, for want of mutmut or
cosmic-ray (neither is in Debian, and PyPI is not reachable here): each
mutant is one small change of python/backstory/__init__.py, made on its
syntax tree, and the package's tests (tests/python) run against it; a
mutant that no test fails has survived.

The changes: a comparison turned (< and <=, > and >=, == and !=, in and
not in, is and is not), and and or swapped, a not dropped, + and -
swapped, a whole number off by one, True and False swapped, and a raise
turned into a pass.

    python.py PYTHON LAB LIBRARY WORK   (make mutate; PYTHON with venv,
    setuptools and wheel, as /usr/bin/python3 on Debian)

Prints each survivor with its line and the score, killed of all.
"""
import ast
import concurrent.futures
import copy
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SOURCE = os.path.join(ROOT, "python", "backstory", "__init__.py")
TURNED = {ast.Lt: ast.LtE, ast.LtE: ast.Lt, ast.Gt: ast.GtE, ast.GtE: ast.Gt, ast.Eq: ast.NotEq,
          ast.NotEq: ast.Eq, ast.In: ast.NotIn, ast.NotIn: ast.In, ast.Is: ast.IsNot, ast.IsNot: ast.Is}


def mutants(tree):
    """(line, what, mutated tree) for every change the tree allows."""
    found = []
    nodes = list(ast.walk(tree))
    for index, node in enumerate(nodes):
        changes = []
        if isinstance(node, ast.Compare):
            for i, op in enumerate(node.ops):
                if type(op) in TURNED:
                    changes.append((f"{type(op).__name__} to {TURNED[type(op)].__name__}",
                                    lambda n, i=i: n.ops.__setitem__(i, TURNED[type(n.ops[i])]())))
        elif isinstance(node, ast.BoolOp):
            changes.append(("and and or swapped",
                            lambda n: setattr(n, "op", ast.Or() if isinstance(n.op, ast.And) else ast.And())))
        elif isinstance(node, ast.BinOp) and isinstance(node.op, (ast.Add, ast.Sub)):
            changes.append(("+ and - swapped",
                            lambda n: setattr(n, "op", ast.Sub() if isinstance(n.op, ast.Add) else ast.Add())))
        elif isinstance(node, ast.Constant) and type(node.value) is int:
            changes.append((f"{node.value} to {node.value + 1}", lambda n: setattr(n, "value", n.value + 1)))
        elif isinstance(node, ast.Constant) and type(node.value) is bool:
            changes.append((f"{node.value} to {not node.value}", lambda n: setattr(n, "value", not n.value)))
        elif isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.Not):
            changes.append(("not dropped", None))
        elif isinstance(node, ast.Raise) and node.exc is not None:
            changes.append(("raise to pass", None))
        for what, change in changes:
            mutated = copy.deepcopy(tree)
            target = list(ast.walk(mutated))[index]
            if change is not None:
                change(target)
            else:
                replace(mutated, target, ast.Pass() if isinstance(target, ast.Raise) else target.operand)
            found.append((node.lineno, what, mutated))
    return found


def replace(tree, old, new):
    for parent in ast.walk(tree):
        for field, value in ast.iter_fields(parent):
            if value is old:
                setattr(parent, field, new)
            elif isinstance(value, list):
                for i, item in enumerate(value):
                    if item is old:
                        value[i] = new


def main():
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    python = sys.argv[1]
    lab, library, work = (os.path.abspath(a) for a in sys.argv[2:])
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    # One environment with the package installed, for its metadata; each
    # mutant's package comes first on the path.
    venv = os.path.join(work, "venv")
    subprocess.run([python, "-m", "venv", "--system-site-packages", venv], check=True)
    package = os.path.join(work, "package")
    shutil.copytree(os.path.join(ROOT, "python"), package)
    subprocess.run([os.path.join(venv, "bin", "pip"), "install", "--quiet", "--no-build-isolation", "--no-index",
                    package], check=True, env=dict(os.environ, PIP_DISABLE_PIP_VERSION_CHECK="1"))
    with open(SOURCE, encoding="utf-8") as f:
        tree = ast.parse(f.read())
    env = dict(os.environ, BACKSTORY_LAB=lab, BACKSTORY_LIBRARY=library)

    def tests(number, source):
        folder = os.path.join(work, f"mutant-{number}", "backstory")
        os.makedirs(folder)
        shutil.copy(os.path.join(ROOT, "python", "backstory", "py.typed"), folder)
        with open(os.path.join(folder, "__init__.py"), "w", encoding="utf-8") as f:
            f.write(source)
        try:
            run = subprocess.run([os.path.join(venv, "bin", "python"), "-m", "unittest", "discover", "-s",
                                  os.path.join(ROOT, "tests", "python"), "-t", os.path.join(ROOT, "tests", "python")],
                                 cwd=work, env=dict(env, PYTHONPATH=os.path.dirname(folder)),
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)
            failed = run.returncode != 0
        except subprocess.TimeoutExpired:
            failed = True  # a mutant that never ends is caught, as by a timeout
        shutil.rmtree(os.path.dirname(folder))
        return failed

    if tests(0, ast.unparse(tree)):
        raise SystemExit("the tests fail on the unchanged package")
    found = mutants(tree)
    with concurrent.futures.ThreadPoolExecutor(max_workers=max(1, (os.cpu_count() or 2) // 2)) as pool:
        killed = list(pool.map(lambda m: tests(m[0] + 1, ast.unparse(m[1][2])), enumerate(found)))
    for (line, what, _), dead in zip(found, killed, strict=True):
        if not dead:
            print(f"survived: python/backstory/__init__.py:{line}: {what}")
    print(f"python: {sum(killed)} of {len(found)} mutants killed ({100 * sum(killed) / len(found):.0f} %)")


if __name__ == "__main__":
    main()
