#!/usr/bin/env python3
"""backstory-lab --where finds exactly the seeds whose JSON Lines character
meets the same conditions, in the same order, on one thread and on several,
over a range of seeds that goes past 4294967295 and on from 0; and the
stories it prints are byte for byte those of --seed.
    where_test.py LAB"""
import json
import subprocess
import sys

lab = sys.argv[1]
SEEDS = 1 << 32
first, count = SEEDS - 4000, 9000  # 4000 seeds before the last, then 5000 from 0


def run(*args, check=True):
    done = subprocess.run([lab, *args], capture_output=True)
    if check and done.returncode != 0:
        sys.exit(f"{args}: status {done.returncode}: {done.stderr.decode()}")
    return done


def characters():
    """The JSON Lines of the range, in seed order, the wrap included."""
    lines = []
    for start, n in ((first, SEEDS - first), (0, count - (SEEDS - first))):
        out = run("--seed", str(start), "--count", str(n), "--format", "jsonl").stdout.decode("ascii")
        lines += [json.loads(line) for line in out.splitlines()]
    assert len(lines) == count
    return lines


records = characters()


def value(c, key):
    for part in key.split("."):
        c = c.get(part) if isinstance(c, dict) else None
    return c


def some(key):
    """A value of the fact that the range holds, as the JSON gives it."""
    return next(value(r["character"], key) for r in records if value(r["character"], key) is not None)


# (condition as written, test of the JSON character), for every fact and
# every operator; words in another case where case is ignored.
NUMBERS = {"=": lambda a, b: a == b, "!=": lambda a, b: a != b, "<": lambda a, b: a < b,
           "<=": lambda a, b: a <= b, ">": lambda a, b: a > b, ">=": lambda a, b: a >= b}
cases = []
for key in ("name", "father.name", "mother.name"):
    name = some(key)
    cases.append((f"{key}={name.upper()}", lambda c, k=key, v=name: value(c, k) == v))
    cases.append((f"{key}!={name}", lambda c, k=key, v=name: value(c, k) != v))
words = {"sex": "female", "race": "dwarf", "world": "of total anarchy", "father.standing": "average",
         "father.trade": "slayer", "mother.standing": "loving", "mother.trade": "housewife", "trade": "slayer",
         "alignment": "chaotic evil", "weapon": "swords", "wealth": "filthy rich"}
for key, word in words.items():
    cases.append((f"{key}={word.title()}", lambda c, k=key, w=word: value(c, k) == w))
    cases.append((f"{key}!={word}", lambda c, k=key, w=word: value(c, k) != w))
numbers = {"brothers": 3, "sisters": 0, "age": 100, "heightInches": 60, "weightLbs": 200, "sons": 2,
           "daughters": 0, "gold": 1000}
for key, number in numbers.items():
    for op, test in NUMBERS.items():
        cases.append((f"{key}{op}{number}", lambda c, k=key, n=number, t=test: t(value(c, k), n)))
cases += [("married", lambda c: c["married"]), ("married=no", lambda c: not c["married"]),
          ("married!=yes", lambda c: not c["married"])]

failures = 0


def check(conditions, tests, threads):
    global failures
    expected = [r["seed"] for r in records if all(t(r["character"]) for t in tests)]
    args = [a for c in conditions for a in ("--where", c)]
    done = run(*args, "--seed", str(first), "--within", str(count), "--count", str(SEEDS), "--format", "jsonl",
               "--threads", str(threads), check=False)
    found = [json.loads(line)["seed"] for line in done.stdout.decode("ascii").splitlines()]
    # Fewer found than asked for: status 1 and one line that says so.
    if found != expected or done.returncode != 1 or done.stderr.decode().count("\n") != 1:
        failures += 1
        print(f"--where {conditions} on {threads} threads: {len(found)} found, {len(expected)} expected, "
              f"status {done.returncode}, {done.stderr.decode().strip()}")
    return expected


for condition, test in cases:
    check([condition], [test], 1)
# All must hold; several threads hand the matches over in seed order.
chosen = check(["race=dwarf", "sex=female", "age>=60"],
               [lambda c: c["race"] == "dwarf", lambda c: c["sex"] == "female", lambda c: c["age"] >= 60], 3)
check(["married", "gold>=300", "weapon!=swords"],
      [lambda c: c["married"], lambda c: c["gold"] >= 300, lambda c: c.get("weapon") != "swords"], 7)
assert len(chosen) > 3, "the range holds a few women dwarves of 60 or more"
# Conditions with a pattern left out: the patterns are read for the chosen.
done = run("--where", "race=dwarf", "--not", "not married", "--seed", str(first), "--within", str(count),
           "--count", str(SEEDS), "--format", "jsonl", "--threads", "2", check=False)
expected = [r["seed"] for r in records if r["character"]["race"] == "dwarf" and r["character"]["married"]]
if [json.loads(line)["seed"] for line in done.stdout.decode("ascii").splitlines()] != expected:
    failures += 1
    print("--where race=dwarf --not 'not married' finds other seeds than the married dwarves")

# The stories found are the program's own.
text = run("--where", "race=dwarf", "--where", "sex=female", "--where", "age>=60", "--seed", str(first),
           "--count", "3").stdout
for seed in chosen[:3]:
    story = run("--seed", str(seed)).stdout
    if b"seed %d\r\n" % seed + story not in text:
        failures += 1
        print(f"seed {seed}: the story found is not the story of --seed {seed}")

print(f"{len(cases) + 3} choices over {count} seeds from {first}: {failures} disagreements")
sys.exit(1 if failures else 0)
