#!/usr/bin/env python3
"""Where a story's instructions go, section by section, from a callgrind run.

    profile.py PROGRAM CALLGRIND_OUT STORIES [YARDSTICK_CALLGRIND_OUT]

Callgrind (run with --dump-instr=yes) counts the instructions executed at
each address of PROGRAM, and the instructions of each call made from each
address. The program is the project's own optimised build, with debug
information only: link-time optimisation inlines the sections into one
another, but the debug information still says, for every address, which
functions are inlined there, innermost first (addr2line -i). Each
instruction then goes to its owner, the innermost section (or the names, or
the story's frame) around it, and to its kind: a draw, the engine making
outputs, the writer, seeding, a note, or the owner's own work. A function
that is not inlined is split among its callers in proportion to what each
call cost, and inherits their owner and kind unless it has its own.

With --branch-sim=yes, the branches that callgrind's simulated predictor
misses are shared out the same way, and with --cache-sim=yes the fetches
that miss its simulated first-level instruction cache. Given the yardstick's callgrind run, each
section is also set against the yardstick's share of it: the yardstick's
outputs and draws by the draws the section makes, its copy by what the
section writes, its seeding against the seeding.
"""
import argparse
import collections
import re
import subprocess
import sys

OWNERS = {
    "backstory::TellBirth": "birth",
    "backstory::TellBirthOrder": "parents, birth order",
    "backstory::TellChildhood": "childhood, deaths",
    "backstory::TellYouth": "youth",
    "backstory::TellCareerChoice": "career choice",
    "backstory::TellCareerOutcome": "career outcome",
    "backstory::TellPresentAge": "recent event, present age",
    "backstory::TellAlignment": "alignment",
    "backstory::TellWeaponPreference": "weapons",
    "backstory::TellAppearance": "appearance",
    "backstory::TellStature": "stature, looks",
    "backstory::TellLooks": "stature, looks",
    "backstory::TellMarriage": "marriage",
    "backstory::TellWealth": "wealth",
    "backstory::GenerateName": "names",
    "backstory::ResetCharacter": "reset, banner, frame",
    "backstory::WriteBanner": "reset, banner, frame",
    "backstory::TellSections": "reset, banner, frame",
    "backstory::TellTick": "reset, banner, frame",
    "backstory::TellSeed": "reset, banner, frame",
    "backstory::Teller::PrepareSeeds": "the lab's loop",
    "backstory::RunLab": "the lab's loop",
}
ROWS = ["birth", "parents, birth order", "childhood, deaths", "youth", "career choice", "career outcome",
        "recent event, present age", "alignment", "weapons", "appearance", "stature, looks", "marriage",
        "wealth", "names", "reset, banner, frame", "the lab's loop", "outside the stories"]

SEEDING = {"backstory::Teller::PrepareSeeds", "backstory::Teller::Seed", "backstory::Engine::SeedAll",
           "backstory::Engine::Seed"}
# The writer, by what it does: phrases copied in place, numbers written,
# the copies that go out of line, and handing the buffer to the system.
WRITER = {
    "backstory::Teller::WritePhrase": "writer: phrases", "backstory::Teller::WriteChar": "writer: phrases",
    "backstory::Teller::EndLine": "writer: phrases", "backstory::Teller::Reserve": "writer: phrases",
    "backstory::Teller::Commit": "writer: phrases", "backstory::Teller::CopyShort": "writer: phrases",
    "backstory::Teller::CopyEnds": "writer: phrases",
    "backstory::Teller::WriteInt": "writer: numbers",
    "backstory::Teller::Append": "writer: long phrases",
    "backstory::Teller::Flush": "writer: handing over", "backstory::StandardOutput::Take": "writer: handing over",
    "backstory::platform::WriteAll": "writer: handing over",
}
NOTES = {"backstory::Teller::Note", "backstory::Teller::Draft", "backstory::Teller::Settle",
         "backstory::Teller::NoteWords", "backstory::Teller::NoteParagraph", "backstory::Teller::Noted",
         "backstory::Teller::Check", "backstory::NotedWords::NotedWords", "backstory::NotedWords::~NotedWords"}
KINDS = ["own", "draws", "writer", "notes", "outputs", "seeding"]


def kind_of(name):
    if name in SEEDING:
        return "seeding"
    if name in ("backstory::Teller::Random", "backstory::Teller::RandomOf", "backstory::Teller::Ahead",
                "backstory::Teller::Take"):
        return "draws"
    if name in ("backstory::Teller::FillAhead", "backstory::Teller::FillAheadKeeping") or name.startswith(
            "backstory::Engine::"):
        return "outputs"
    if name in WRITER:
        return WRITER[name]
    if name in NOTES:
        return "notes"
    return None


def plain(name):
    """A function's name without its parameters, template arguments and clone suffix."""
    name = re.sub(r" \[clone [^\]]*\]", "", name).replace("(anonymous namespace)::", "")
    depth, cut = 0, len(name)
    for i, c in enumerate(name):
        if c == "(" and depth == 0:
            cut = i
            break
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
    name = name[:cut]
    out, depth = [], 0
    for c in name:
        if c == "<":
            depth += 1
        elif c == ">":
            depth -= 1
        elif depth == 0:
            out.append(c)
    return "".join(out)


def read_callgrind(path, wanted=("Ir",)):
    """Self cost by (function, address), and calls as (caller, site, callee, inclusive cost): the cost
    is the sum of the events named in `wanted` (all zero when callgrind did not count them)."""
    names = {"fn": {}, "cfn": {}}
    self_cost = collections.defaultdict(lambda: collections.defaultdict(int))
    calls = []
    fn = None
    callee = None
    pending_call = False
    last = [0, 0]
    count = 1
    total = None
    picks = []

    def name(kind, text):
        m = re.match(r"\((\d+)\)(?: (.*))?$", text)
        if not m:
            return text
        table = names["fn"]  # fn and cfn share one numbering
        if m.group(2) is not None:
            table[m.group(1)] = m.group(2)
        return table[m.group(1)]

    def position(field, i):
        if field == "*":
            return last[i]
        if field[0] in "+-":
            return last[i] + int(field)
        return int(field, 16) if field.startswith("0x") else int(field)

    with open(path) as f:
        for line in f:
            line = line.rstrip("\n")
            if not line:
                continue
            c = line[0]
            if c.isdigit() or c in "+-*":
                fields = line.split()
                for i in range(count):
                    last[i] = position(fields[i], i)
                address = last[0] if count == 2 else None
                values = fields[count:]
                cost = sum(int(values[i]) for i in picks if i < len(values))
                if pending_call:
                    calls.append((fn, address, callee, cost))
                    pending_call = False
                else:
                    self_cost[fn][address] += cost
                continue
            if line.startswith("events:"):
                events = line.split()[1:]
                picks = [events.index(e) for e in wanted if e in events]
                continue
            if line.startswith("positions:"):
                count = len(line.split()) - 1  # "instr line" with --dump-instr=yes, else "line"
                continue
            key, _, value = line.partition("=")
            if key == "fn":
                fn = name("fn", value)
            elif key == "cfn":
                callee = name("cfn", value)
            elif key == "calls":
                pending_call = True
            elif line.startswith("totals:") or line.startswith("summary:"):
                values = line.split(":")[1].split()
                total = sum(int(values[i]) for i in picks if i < len(values))
    return self_cost, calls, total


def inline_chains(program, addresses):
    """For each address, its functions from the innermost inlined one out."""
    addresses = sorted(addresses)
    text = "\n".join("0x%x" % a for a in addresses) + "\n"
    out = subprocess.run(["addr2line", "-e", program, "-a", "-f", "-i", "-C"], input=text,
                         capture_output=True, text=True, check=True).stdout.splitlines()
    chains, current, i = {}, None, 0
    while i < len(out):
        if re.match(r"^0x[0-9a-f]+$", out[i]):
            current = int(out[i], 16)
            chains[current] = []
            i += 1
            continue
        chains[current].append(plain(out[i]))
        i += 2  # the function, then its file and line
    return chains


def conversions(program):
    """The addresses of the instructions that turn a real into an integer."""
    out = subprocess.run(["objdump", "-d", "--no-show-raw-insn", program], capture_output=True, text=True,
                         check=True).stdout
    found = set()
    for line in out.splitlines():
        m = re.match(r"^\s*([0-9a-f]+):\s+(cvttsd2si)\b", line)
        if m:
            found.add(int(m.group(1), 16))
    return found


def yardstick_parts(path, stories, wanted=("Ir",)):
    """The yardstick's instructions a story, by its functions (all kept out of line)."""
    self_cost, calls, total = read_callgrind(path, wanted)
    parts = collections.defaultdict(float)
    for fn, costs in self_cost.items():
        name = plain(fn)
        cost = sum(costs.values())
        if name.endswith("SeedChains"):
            parts["seeding"] += cost
        elif name.endswith("Draws"):
            parts["outputs and draws"] += cost
        elif name.endswith("Tell") or "memcpy" in name or name.endswith("Hand") or "write" in name.lower():
            parts["writer"] += cost
        elif name.endswith("Reference") or "mersenne" in name:
            parts["its check"] += cost
        else:
            parts["the rest"] += cost
    return {k: v / stories for k, v in parts.items()}, total / stories


def attribute(self_cost, calls, total, chains, converts):
    """The cost by owner and kind, and the draws by owner."""
    outgoing = collections.defaultdict(list)
    incoming = collections.defaultdict(int)  # from other functions: a recursion is inside the outer call
    for caller, site, callee, cost in calls:
        if caller != callee:
            outgoing[caller].append((site, callee, cost))
            incoming[callee] += cost

    table = collections.defaultdict(lambda: collections.defaultdict(float))
    draws = collections.defaultdict(float)
    contexts = collections.defaultdict(lambda: collections.defaultdict(float))

    def visit(fn, owner, kind, weight, stack):
        contexts[fn][(owner, kind)] += weight
        for address, cost in self_cost[fn].items():
            chain = chains.get(address, [])
            o, k = classify(chain, owner, kind)
            table[o][k] += cost * weight
            # A draw ends in one conversion of its real: counting them counts the draws.
            if address in converts and chain and chain[0] in ("backstory::Teller::Random", "backstory::Teller::RandomOf"):
                draws[o] += cost * weight
        for site, callee, cost in outgoing[fn]:
            if callee in stack or incoming[callee] == 0:
                continue
            o, k = classify([plain(callee)] + chains.get(site, []), owner, kind)
            visit(callee, o, k, weight * cost / incoming[callee], stack | {callee})

    for fn in list(self_cost):
        if incoming[fn] == 0:
            visit(fn, "outside the stories", "own", 1.0, frozenset([fn]))

    counted = sum(sum(kinds.values()) for kinds in table.values())
    if total and abs(counted - total) > 0.001 * total:
        print("profile: only %.0f of %d attributed" % (counted, total), file=sys.stderr)
        sys.exit(1)
    return table, draws, contexts


def classify(chain, owner, kind):
    """The owner and kind of an address: its own inlined functions' first, else its caller's."""
    own_kind = next((k for k in map(kind_of, chain) if k is not None), None)
    own_owner = next((OWNERS[n] for n in chain if n in OWNERS), None)
    return own_owner or owner, own_kind or kind


def attribute_samples(samples, self_cost, chains, contexts):
    """Time samples (one instruction address each) by owner and kind. A sample in a function that
    is not inlined is shared among the owners that called it as its instructions were."""
    function_at = {a: fn for fn, costs in self_cost.items() for a in costs}
    table = collections.defaultdict(lambda: collections.defaultdict(float))
    for address, count in samples.items():
        if address >= 0xFFFF800000000000:
            table["the system"]["writer: handing over"] += count
            continue
        fn = function_at.get(address)
        if fn is None:
            table["elsewhere"]["own"] += count
            continue
        reached = contexts[fn]
        weight = sum(reached.values())
        for (owner, kind), w in reached.items():
            o, k = classify(chains.get(address, []), owner, kind)
            table[o][k] += count * w / weight
    return table


def read_samples(path):
    """perf script -F ip: how many samples fell on each address."""
    samples = collections.Counter()
    with open(path) as f:
        for line in f:
            line = line.strip()
            if line:
                samples[int(line.split()[0], 16)] += 1
    return samples


def yardstick_times(path, period_ns, stories):
    """The yardstick's time a story, in ns, by its functions (perf script -F ip,sym)."""
    parts = collections.defaultdict(float)
    with open(path) as f:
        for line in f:
            fields = line.split(None, 1)
            if not fields:
                continue
            name = plain(fields[1].strip()) if len(fields) > 1 else ""
            if int(fields[0], 16) >= 0xFFFF800000000000:
                part = "writer"
            elif name.endswith("SeedChains"):
                part = "seeding"
            elif name.endswith("Draws"):
                part = "outputs and draws"
            elif name.endswith("Tell") or "memcpy" in name or name.endswith("Hand") or "write" in name.lower():
                part = "writer"
            else:
                part = "the rest"
            parts[part] += period_ns / stories
    return parts


def time_tables(table, draws, samples_table, period_ns, sampled, ytimes, rows, writer):
    """The time a story, in ns, by section and kind, and beyond the yardstick's."""
    per = period_ns / sampled
    rows = rows + ["the system", "elsewhere"]
    kinds_total = collections.defaultdict(float)
    for r in rows:
        for k, v in samples_table[r].items():
            kinds_total[k] += v * per
    story = sum(kinds_total.values())
    all_draws = sum(draws[r] for r in rows)
    outputs = kinds_total["outputs"]
    print()
    print("time a story in ns, %d stories sampled every %d us of CPU time (perf, cpu-clock), by section"
          " and kind:" % (sampled, period_ns // 1000))
    print("%-26s %7s %6s %6s %6s %8s %8s %7s %6s" % ("", "own", "draws", "writer", "notes", "outputs",
                                                     "seeding", "total", "share"))
    totals = {}
    for r in rows:
        kinds = samples_table[r]
        row = [kinds.get("own", 0.0) * per, kinds.get("draws", 0.0) * per, writer(kinds) * per,
               kinds.get("notes", 0.0) * per, outputs * draws[r] / all_draws if all_draws else 0.0,
               kinds.get("seeding", 0.0) * per]
        totals[r] = row
        if sum(row) < 0.05 and r in ("the system", "elsewhere"):
            continue
        print("%-26s %7.0f %6.0f %6.0f %6.0f %8.0f %8.0f %7.0f %5.1f%%" % (
            (r,) + tuple(row) + (sum(row), 100 * sum(row) / story)))
    print("%-26s %7.0f %6.0f %6.0f %6.0f %8.0f %8.0f %7.0f %5.1f%%" % (
        "a story", kinds_total["own"], kinds_total["draws"], writer(kinds_total), kinds_total["notes"], outputs,
        kinds_total["seeding"], story, 100.0))
    if not ytimes:
        return
    whole = sum(ytimes.values())
    # The yardstick's outputs and draws by the share of the draws a section makes.
    per_draw = ytimes.get("outputs and draws", 0.0) / all_draws if all_draws else 0.0
    per_written = ytimes.get("writer", 0.0) / writer(kinds_total) if writer(kinds_total) else 0.0
    per_seeded = ytimes.get("seeding", 0.0) / kinds_total["seeding"] if kinds_total["seeding"] else 0.0
    print()
    print("time beyond the yardstick (%.0f ns a story, sampled the same way), by section:" % whole)
    print("%-26s %7s %9s %7s %6s" % ("", "total", "yardstick", "beyond", "share"))
    beyond_all = story - whole
    for r in rows:
        row = totals[r]
        floor = draws[r] * per_draw + row[2] * per_written + row[5] * per_seeded
        if r == "the lab's loop":
            floor += ytimes.get("the rest", 0.0)
        if sum(row) < 0.05 and r in ("the system", "elsewhere"):
            continue
        print("%-26s %7.0f %9.0f %7.0f %5.1f%%" % (r, sum(row), floor, sum(row) - floor,
                                                   100 * (sum(row) - floor) / beyond_all))
    print("%-26s %7.0f %9.0f %7.0f %5.1f%%" % ("a story", story, whole, beyond_all, 100.0))
    print()
    print("the yardstick against telling in sampled time, ns a story: %.0f and %.0f (%.2f times)" % (
        whole, story, story / whole))
    pairs = [("seeding", ytimes.get("seeding", 0.0), kinds_total["seeding"]),
             ("outputs and draws", ytimes.get("outputs and draws", 0.0), outputs + kinds_total["draws"]),
             ("writer", ytimes.get("writer", 0.0), writer(kinds_total))]
    rest = story - sum(t for _, _, t in pairs)
    print("  %-20s %10s %8s %8s" % ("", "yardstick", "telling", "beyond"))
    for name, y, t in pairs + [("everything else", ytimes.get("the rest", 0.0), rest)]:
        print("  %-20s %10.0f %8.0f %8.0f" % (name, y, t, t - y))


def main():
    parser = argparse.ArgumentParser(description="Where a story's instructions and time go.")
    parser.add_argument("program")
    parser.add_argument("callgrind")
    parser.add_argument("stories", type=int)
    parser.add_argument("--yardstick", help="the yardstick's callgrind output")
    parser.add_argument("--samples", help="perf script -F ip of the program")
    parser.add_argument("--sampled", type=int, help="how many stories the samples are of")
    parser.add_argument("--period", type=int, default=50000, help="ns of CPU time between two samples")
    parser.add_argument("--yardstick-samples", help="perf script -F ip,sym of the yardstick")
    args = parser.parse_args()
    program, path, stories, yardstick_out = args.program, args.callgrind, args.stories, args.yardstick
    self_cost, calls, total = read_callgrind(path)
    samples = read_samples(args.samples) if args.samples else {}
    addresses = ({a for costs in self_cost.values() for a in costs} | {site for _, site, _, _ in calls} |
                 {a for a in samples if a < 0xFFFF800000000000})
    chains = inline_chains(program, addresses)
    converts = conversions(program)
    table, draws, contexts = attribute(self_cost, calls, total, chains, converts)
    # The branches the simulated predictor missed, where callgrind counted them (--branch-sim=yes).
    missed = attribute(*read_callgrind(path, ("Bcm", "Bim")), chains, converts)[0]
    # The fetches that missed callgrind's simulated first-level instruction cache (--cache-sim=yes).
    fetched = attribute(*read_callgrind(path, ("I1mr",)), chains, converts)[0]
    per = 1.0 / stories
    rows = [r for r in ROWS if r != "outside the stories"]
    kind_total = collections.defaultdict(float)
    for r in rows:
        for k, v in table[r].items():
            kind_total[k] += v * per
    story = sum(kind_total.values())
    all_draws = sum(draws[r] for r in rows) * per
    outputs = kind_total["outputs"]

    def writer(kinds):
        return sum(v for k, v in kinds.items() if k.startswith("writer"))

    # The outputs are made 32 at a time by whichever draw finds none left:
    # each owner is charged for them by the draws it makes.
    missed_story = sum(sum(missed[r].values()) for r in rows) * per
    fetched_story = sum(sum(fetched[r].values()) for r in rows) * per
    parts, whole, whole_missed, whole_fetched = {}, None, None, None
    if yardstick_out:
        parts, whole = yardstick_parts(yardstick_out, stories)
        _, whole_missed = yardstick_parts(yardstick_out, stories, ("Bcm", "Bim"))
        _, whole_fetched = yardstick_parts(yardstick_out, stories, ("I1mr",))
    print("instructions a story, %d stories from seed 0 (callgrind), by section and kind:" % stories)
    print("%-26s %6s %7s %6s %6s %6s %8s %8s %7s %6s" % ("", "draws", "own", "draws", "writer", "notes",
                                                          "outputs", "seeding", "total", "share"))
    totals = {}
    for r in rows:
        kinds = table[r]
        d = draws[r] * per
        row = [kinds.get("own", 0.0) * per, kinds.get("draws", 0.0) * per, writer(kinds) * per,
               kinds.get("notes", 0.0) * per, outputs * d / all_draws if all_draws else 0.0,
               kinds.get("seeding", 0.0) * per]
        totals[r] = (d, row, sum(row))
        print("%-26s %6.1f %7.0f %6.0f %6.0f %6.0f %8.0f %8.0f %7.0f %5.1f%%" % ((r, d) + tuple(row) + (
            sum(row), 100 * sum(row) / story)))
    print("%-26s %6.1f %7.0f %6.0f %6.0f %6.0f %8.0f %8.0f %7.0f %5.1f%%" % (
        "a story", all_draws, kind_total["own"], kind_total["draws"], writer(kind_total), kind_total["notes"],
        outputs, kind_total["seeding"], story, 100.0))
    print("draws: how many a story makes there. outputs: the engine making them, %d at a time, for"
          " whichever draw finds none left; each section is charged by its draws." % 32)

    if parts:
        # The yardstick's share of each section: its outputs and draws by the
        # draws the section makes, its copy by what the section writes.
        per_draw = parts.get("outputs and draws", 0.0) / all_draws
        per_written = parts.get("writer", 0.0) / writer(kind_total)
        per_seeded = parts.get("seeding", 0.0) / kind_total["seeding"]
        print()
        print("beyond the yardstick (%.0f instructions, %.1f mispredicted branches and %.1f instruction cache"
              " misses a story), by section:" % (whole, whole_missed, whole_fetched))
        print("%-26s %7s %9s %7s %6s %7s %7s" % ("", "total", "yardstick", "beyond", "share", "missed", "I1 miss"))
        beyond_all = story - whole
        for r in rows:
            d, row, total_r = totals[r]
            floor = d * per_draw + row[2] * per_written + row[5] * per_seeded
            if r == "the lab's loop":
                floor += whole - parts.get("outputs and draws", 0.0) - parts.get("writer", 0.0) - parts.get(
                    "seeding", 0.0)
            print("%-26s %7.0f %9.0f %7.0f %5.1f%% %7.1f %7.1f" % (
                r, total_r, floor, total_r - floor, 100 * (total_r - floor) / beyond_all,
                sum(missed[r].values()) * per, sum(fetched[r].values()) * per))
        print("%-26s %7.0f %9.0f %7.0f %5.1f%% %7.1f %7.1f" % ("a story", story, whole, beyond_all, 100.0,
                                                                missed_story, fetched_story))
        print("missed: branches mispredicted there under callgrind's simulated predictor; I1 miss: fetches"
              " that miss its simulated 32 KiB, 8-way instruction cache (the yardstick: %.1f and %.1f)" % (
                  whole_missed, whole_fetched))

    print()
    print("the shared parts, a story:")
    shared = [
        ("engine seeding (PrepareSeeds, SeedRandomWith)", kind_total["seeding"]),
        ("engine outputs (FillAhead, Engine::Fill)", outputs),
        ("draws (Random, inlined at every call)", kind_total["draws"]),
    ]
    for k in sorted(k for k in kind_total if k.startswith("writer")):
        shared.append((k.replace("writer: ", "the writer: "), kind_total[k]))
    for r, label in (("names", "names (GenerateName)"), ("reset, banner, frame", "reset, banner, frame")):
        shared.append((label + ", all but outputs", totals[r][2] - totals[r][1][4]))
    shared.append(("notes (a null test each)", kind_total["notes"]))
    missed_kind = collections.defaultdict(float)
    for r in rows:
        for k, v in missed[r].items():
            missed_kind[k] += v * per
    for name, value in shared:
        print("  %-48s %6.0f %5.1f%%" % (name, value, 100 * value / story))
    print("  mispredicted branches a story: %.1f, of which %s" % (missed_story, ", ".join(
        "%s %.1f" % (k, v) for k, v in sorted(missed_kind.items(), key=lambda kv: -kv[1]) if v >= 0.05)))
    print("  %-48s %6.1f  (%.1f instructions each for the draw, %.1f for its output)" % (
        "draws a story", all_draws, kind_total["draws"] / all_draws, outputs / all_draws))
    own = sum(table[r].get("own", 0.0) for r in ROWS[:13]) * per
    print("  the thirteen sections' own work (no draw, write or output): %.0f, %.1f%%" % (own, 100 * own / story))
    outside = sum(table["outside the stories"].values())
    print("  outside the stories (start-up, arguments, exit): %.0f instructions in all" % outside)

    if parts:
        print()
        print("the yardstick against telling, a story: %.0f and %.0f instructions (%.2f times)" % (
            whole, story, story / whole))
        pairs = [("seeding", parts.get("seeding", 0.0), kind_total["seeding"]),
                 ("outputs and draws", parts.get("outputs and draws", 0.0), outputs + kind_total["draws"]),
                 ("writer", parts.get("writer", 0.0), writer(kind_total))]
        rest = story - sum(t for _, _, t in pairs)
        others = whole - sum(y for _, y, _ in pairs)
        print("  %-20s %10s %8s %8s" % ("", "yardstick", "telling", "beyond"))
        for name, y, t in pairs + [("everything else", others, rest)]:
            print("  %-20s %10.0f %8.0f %8.0f" % (name, y, t, t - y))

    if samples:
        ytimes = {}
        if args.yardstick_samples:
            ytimes = yardstick_times(args.yardstick_samples, args.period, args.sampled)
        time_tables(table, draws, attribute_samples(samples, self_cost, chains, contexts), args.period,
                    args.sampled, ytimes, rows, writer)

if __name__ == "__main__":
    main()
