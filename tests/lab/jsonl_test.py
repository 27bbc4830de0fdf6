#!/usr/bin/env python3
"""The JSON Lines of backstory-lab parse as JSON and agree, field by field,
with the words of the same stories printed as text."""
import json
import re
import subprocess
import sys

lab, first, count = sys.argv[1], sys.argv[2], sys.argv[3]


def run(*args):
    return subprocess.run([lab, *args], check=True, capture_output=True).stdout


text = run("--seed", first, "--count", count).decode("ascii")
lines = run("--seed", first, "--count", count, "--format", "jsonl").decode("ascii").split("\n")
assert lines[-1] == "", "the output ends with a line end"
lines = lines[:-1]

banner = text[: text.index("\r\n\r\n") + 4]
stories = [s for s in text.split(banner) if s]
assert len(stories) == len(lines) == int(count), (len(stories), len(lines))

NUMBERS = {w: n for n, w in enumerate("zero one two three four five six seven eight nine ten eleven twelve".split())}
failures = 0


def expect(seed, what, got, wanted):
    global failures
    if got != wanted:
        failures += 1
        if failures <= 10:
            print(f"seed {seed}: {what} is {got!r} in the JSON, {wanted!r} in the text")


for offset, (line, story) in enumerate(zip(lines, stories, strict=True)):
    record = json.loads(line)
    seed = int(first) + offset
    c = record["character"]
    expect(seed, "seed", record["seed"], seed)
    expect(seed, "text", record["text"], story)
    birth = re.search(r"You were born to be (\w+ \w+), a (male|female) (.+), in a world (.+)\.\r\n", story)
    expect(seed, "name", c["name"], birth[1])
    expect(seed, "sex", c["sex"], birth[2])
    race = birth[3]
    category = ("hybrid" if race.endswith(" hybrid") else "furry" if race.startswith("furry ")
                else "dragon" if race.endswith(" dragon") else race)
    expect(seed, "race", c["race"], category)
    expect(seed, "raceInStory", c.get("raceInStory"), race if race != category else None)
    # A furry's species; of a hybrid, one of its parts (the furry one).
    parts = [p.removeprefix("furry ") for p in race.removesuffix(" hybrid").split("/")]
    expect(seed, "species", "species" in c, "furry " in race)
    if "furry " in race:
        expect(seed, "species among the race's words", c["species"] in parts, True)
    expect(seed, "world", c["world"], birth[4])
    parents = re.search(r"Your father was (\w+ \w+), an? (\S+) (.+), and your mother was (\w+ \w+), an? (\S+) (.+)\.\r\n", story)

    def parent(name, standing, trade):
        job = {"name": name, "standing": standing, "trade": "slayer" if trade.endswith("-slayer") else trade}
        if trade.endswith("-slayer"):
            job["tradeInStory"] = trade
        return job

    expect(seed, "father", c["father"], parent(parents[1], parents[2], parents[3]))
    expect(seed, "mother", c["mother"], parent(parents[4], parents[5], parents[6]))
    if "only child." in story:
        expect(seed, "siblings", (c["brothers"], c["sisters"]), (0, 0))
    siblings = story.split("\r\n")[2]
    expect(seed, "siblings in story", "brothersInStory" in c or "sistersInStory" in c, "innumerable" in siblings)
    for kind in ("sons", "daughters"):
        marriage = story.split("\r\n\r\n")[2]
        expect(seed, kind + "InStory", kind + "InStory" in c, bool(re.search(r"innumerable " + kind[:-1], marriage)))
    trades = re.findall(r"you decided to become an? ([^.]+)\.", story)
    expect(seed, "trade", c["trade"], "slayer" if trades[-1].endswith("-slayer") else trades[-1])
    expect(seed, "tradeInStory", c.get("tradeInStory"), trades[-1] if trades[-1].endswith("-slayer") else None)
    weapon = re.search(r"you preferred (.+?) (?:as |above |for their )", story)
    expect(seed, "weapon", c.get("weapon"), weapon[1] if weapon else None)
    expect(seed, "age", c["age"], int(re.search(r"You are now (\d+) years old", story)[1]))
    expect(seed, "alignment", c["alignment"], re.search(r"You are of (.+) alignment\.", story)[1])
    stature = re.search(r"You are (?:(\d+)')?(\d+)'' (?:high|long), and weigh (\d+) lbs\.", story)
    expect(seed, "heightInches", c["heightInches"], int(stature[1] or 0) * 12 + int(stature[2]))
    expect(seed, "weightLbs", c["weightLbs"], int(stature[3]))
    expect(seed, "married", c["married"], "You are married" in story)
    for kind in ("son", "daughter"):
        words = re.search(r"(\w+) " + kind + r"s?\b(?! beside)", story.split("\r\n\r\n")[2])
        wanted = NUMBERS.get(words[1], None) if words else 0
        if wanted is not None:
            expect(seed, kind + "s", c[kind + "s"], wanted)
    wealth = re.search(r"You are considered (.+) and own (\d+) gold pieces?\.", story)
    expect(seed, "wealth", c["wealth"], wealth[1])
    expect(seed, "gold", c["gold"], int(wealth[2]))

print(f"{len(lines)} stories from seed {first}: {failures} disagreements")
sys.exit(1 if failures else 0)
