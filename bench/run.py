#!/usr/bin/env python3
"""Time Lumivex and its peers in one run, and print the tables of docs/performance.md.

Every figure is CPU time, user and system, on one thread. A missed goal is reported, and is no error: this is a
benchmark, not a test.
"""
import argparse
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
from collections import namedtuple
from pathlib import Path

SOURCE = Path(__file__).resolve().parent.parent
TOWNS = {"3 blocks": (3, 0), "10 blocks": (10, 0), "30 blocks": (30, 0), "10 blocks, antialiasing 2": (10, 2)}
# The whole renders against the Embree tracer are timed on the plain towns of every seed. The first seed's towns are
# also the ones of the stages, of POV-Ray and of the antialiased town; a POV-Ray render of every seed would triple
# the bench's length for a ratio that lies far from its goal.
SEEDS = (1, 2, 3)
PLAIN_TOWNS = [name for name, (_, antialias) in TOWNS.items() if antialias == 0]
SAMPLES = ("gallery", "pavilion")
DXF_SIDE = 1000
# Whole renders, from reading the town to the closed file, are timed this many times in turns; the median counts.
WHOLE_RUNS = 5

Peer = namedtuple("Peer", "seconds peak_kb")


def run_peer(command, folder):
    process = subprocess.Popen(command, cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    if status != 0:
        sys.exit(f"{command[0]} failed")
    return Peer(usage.ru_utime + usage.ru_stime, usage.ru_maxrss)


def median(peers):
    middle = len(peers) // 2
    return Peer(sorted(p.seconds for p in peers)[middle], sorted(p.peak_kb for p in peers)[middle])


def load_text():
    return ", ".join(f"{load:.1f}" for load in os.getloadavg())


def seeded(name, seed):
    """The folder, and the row, of a town of another seed than the first."""
    return name if seed == SEEDS[0] else f"{name}, seed {seed}"


def write_terrain(path):
    """Rolling ground of DXF_SIDE x DXF_SIDE four-cornered faces."""

    def corner(number, x, y):
        return f"1{number}\n{x}\n2{number}\n{y}\n3{number}\n{5 * math.sin(x / 17) * math.cos(y / 23):.4f}\n"

    with open(path, "w") as dxf:
        dxf.write("0\nSECTION\n2\nENTITIES\n")
        for x in range(DXF_SIDE):
            for y in range(DXF_SIDE):
                corners = corner(0, x, y) + corner(1, x + 1, y) + corner(2, x + 1, y + 1) + corner(3, x, y + 1)
                dxf.write("0\n3DFACE\n8\nGround\n" + corners)
        dxf.write("0\nENDSEC\n0\nEOF\n")


class Bench:
    def __init__(self, programs, work):
        self.programs, self.work = programs, work
        self.sessions, self.peers, self.wholes, self.yardsticks = {}, {}, {}, {}
        self.yardstick = programs / "bench_yardstick"
        if not self.yardstick.exists():
            print("bench_yardstick was not built: install libembree-dev for its column", file=sys.stderr)
        # An installation of its own, so that nobody's preferences change the preview's size.
        for folder in ("resources", "shaders", "samples"):
            shutil.copytree(SOURCE / folder, work / folder)

    def session(self, name, scene, *heap_limit):
        print(f"Timing {name}", file=sys.stderr)
        command = [self.programs / "bench_session", self.work, scene, *map(str, heap_limit)]
        lines = subprocess.check_output(command, timeout=600)
        self.sessions[name] = {stage["stage"]: stage for stage in map(json.loads, lines.splitlines())}

    def make_town(self, name, blocks, antialias, seed=SEEDS[0]):
        options = ["--blocks", str(blocks), "--antialias", str(antialias), "--seed", str(seed)]
        subprocess.check_output([sys.executable, SOURCE / "bench/make_town.py", self.work / name, *options])

    def town(self, name, blocks, antialias, *heap_limit):
        self.make_town(name, blocks, antialias)
        self.session(name, self.work / name / "town.opt", *heap_limit)

    def measure(self):
        for name, shape in TOWNS.items():
            self.town(name, *shape)
            self.peers[name] = run_peer(["povray", "town.ini"], self.work / name)
            self.whole_renders(name, with_yardstick=shape[1] == 0)
        for seed in SEEDS[1:]:
            for name in PLAIN_TOWNS:
                self.make_town(seeded(name, seed), *TOWNS[name], seed)
                self.whole_renders(seeded(name, seed), with_yardstick=True)
        self.town("quarter heap", *TOWNS["10 blocks"], self.sessions["10 blocks"]["render"]["heap"] // 4)
        for name in SAMPLES:
            self.session(name, self.work / "samples" / f"{name}.opt")
        write_terrain(self.work / "terrain.dxf")
        self.session("DXF", self.work / "terrain.dxf")
        self.peers["DXF"] = run_peer(["assimp", "info", "terrain.dxf"], self.work)

    def whole_renders(self, name, with_yardstick):
        """render_still and the yardstick on the same town, in turns. The yardstick does not antialias."""
        print(f"Timing whole renders of {name}", file=sys.stderr)
        folder, ours, theirs = self.work / name, [], []
        render_still = [self.programs.parent / "tools/render_still", self.work, "town.opt", "whole.tga"]
        for _ in range(WHOLE_RUNS):
            ours.append(run_peer(render_still, folder))
            if with_yardstick and self.yardstick.exists():
                theirs.append(run_peer([self.yardstick, "town.opt", "yardstick.tga"], folder))
        self.wholes[name] = median(ours)
        if theirs:
            self.yardsticks[name] = median(theirs)

    def seconds(self, name, stage):
        return self.sessions[name][stage]["seconds"]

    def goals(self):
        """What is measured, our figure, the one it is held against, their unit, and the ratio aimed for."""
        time, peers, large = self.seconds, self.peers, "30 blocks"
        for name in TOWNS:
            yield f"Render, {name} / POV-Ray", time(name, "render"), peers[name].seconds, "s", 0.25
        wholes, yardsticks, antialiased = self.wholes, self.yardsticks, "10 blocks, antialiasing 2"
        # Against the tracer, each size is held to its slowest seed: the goal is to hold on every town.
        for name in (name for name in TOWNS if name in yardsticks):
            worst = max(self.seeds_of(name), key=lambda town: self.ratio(town, "seconds"))
            label = f"Whole render, {name}, slowest of {len(SEEDS)} seeds / Embree tracer"
            yield label, wholes[worst].seconds, yardsticks[worst].seconds, "s", 1
        smooth = wholes[antialiased].seconds
        yield f"Whole render, {antialiased} / POV-Ray", smooth, peers[antialiased].seconds, "s", 0.1
        if large in yardsticks:
            worst = max(self.seeds_of(large), key=lambda town: self.ratio(town, "peak_kb"))
            ours, theirs = wholes[worst].peak_kb / 1024, yardsticks[worst].peak_kb / 1024
            label = f"Peak memory of the whole render, 30 blocks, largest of {len(SEEDS)} seeds / Embree tracer"
            yield label, ours, theirs, "MB", 1
        yield "Render, 30 blocks / 10 blocks", time(large, "render"), time("10 blocks", "render"), "s", 2
        yield "Launch to finished preview, 30 blocks / POV-Ray", time(large, "launch"), peers[large].seconds, "s", 0.25
        peak_kb = self.sessions[large]["render"]["peak_kb"]
        yield "Peak memory, 30 blocks / POV-Ray", peak_kb / 1024, peers[large].peak_kb / 1024, "MB", 1
        for name in ("3 blocks", "10 blocks", large):
            yield f"Re-shading the ground / recomputing, {name}", time(name, "reshade"), time(name, "recompute"), "s", 0.1
        imported = time("DXF", "launch") + time("DXF", "import")
        yield "Launch and import of a million DXF faces / `assimp info`", imported, peers["DXF"].seconds, "s", 1

    def print_goals(self):
        print("| measure | ours | against | ratio | goal | |\n|---|--:|--:|--:|--:|---|")
        for what, ours, other, unit, goal in self.goals():
            verdict = "met" if ours <= other * goal else "**missed**"
            print(f"| {what} | {ours:.3g} {unit} | {other:.3g} {unit} | {ours / other:.2f} | {goal} | {verdict} |")

        limited, free = "quarter heap", "10 blocks"
        same = len({(self.work / name / "town.tga").read_bytes() for name in (limited, free)}) == 1
        need = self.sessions[free]["render"]["heap"] / 2**20
        print(
            f"\nWith the heap held to {need / 4:.1f} of the {need:.1f} MB that it needs, the 10-block picture is "
            f"{'the same, byte for byte' if same else '**different**'}, and takes "
            f"{self.seconds(limited, 'render'):.2f} s in place of {self.seconds(free, 'render'):.2f} s.\n"
        )

    def seeds_of(self, name):
        return [seeded(name, seed) for seed in SEEDS if seeded(name, seed) in self.yardsticks]

    def ratio(self, name, figure):
        return getattr(self.wholes[name], figure) / getattr(self.yardsticks[name], figure)

    def print_wholes(self):
        print("Whole renders, from reading the town to the closed file, CPU time and peak memory:\n")
        print("| town | Lumivex | Embree tracer | POV-Ray | Lumivex / Embree tracer | Lumivex / POV-Ray |")
        print("|---|--:|--:|--:|--:|--:|")
        rows = [seeded(name, seed) for name in TOWNS for seed in SEEDS if seeded(name, seed) in self.wholes]
        for name in rows:
            ours, pov = self.wholes[name], self.peers.get(name)
            theirs = self.yardsticks.get(name)
            cell = f"{theirs.seconds:.2f} s, {theirs.peak_kb / 1024:.0f} MB" if theirs else "-"
            ratio = f"{ours.seconds / theirs.seconds:.2f}" if theirs else "-"
            pov_cell = f"{pov.seconds:.2f} s, {pov.peak_kb / 1024:.0f} MB" if pov else "-"
            pov_ratio = f"{ours.seconds / pov.seconds:.2f}" if pov else "-"
            print(
                f"| {name} | {ours.seconds:.2f} s, {ours.peak_kb / 1024:.0f} MB | {cell} | {pov_cell} | {ratio} | "
                f"{pov_ratio} |"
            )
        if self.yardsticks:
            times = [self.ratio(name, "seconds") for name in self.yardsticks]
            peaks = [self.ratio(name, "peak_kb") for name in self.yardsticks]
            print(
                f"\nOver the {len(times)} towns of {len(PLAIN_TOWNS)} sizes and {len(SEEDS)} seeds, Lumivex takes "
                f"{min(times):.2f} to {max(times):.2f} of the Embree tracer's time, and {min(peaks):.2f} to "
                f"{max(peaks):.2f} of its peak memory."
            )
        print(flush=True)

    def print_stages(self):
        columns = ("launch", "recompute", "render")
        print("Each stage, with its longest gap between served events:\n")
        print(f"| scene | triangles | {' | '.join(columns)} |\n|---|--:|{'--:|' * len(columns)}")
        for name, stages in self.sessions.items():
            if "render" in stages:
                cells = (f"{stages[c]['seconds']:.2f} s, {stages[c]['gap'] * 1000:.0f} ms" for c in columns)
                print(f"| {name} | {stages['render']['faces']:,} | {' | '.join(cells)} |")

        long_steps = [
            f"- {name}, {stage['stage']}: {seconds * 1000:.0f} ms in `{step}`"
            for name, stages in self.sessions.items()
            for stage in stages.values()
            for seconds, step in stage["long_steps"]
        ]
        print("\nSteps longer than 100 ms:\n\n" + "\n".join(long_steps or ["- none"]) + "\n", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("programs", type=Path, help="the folder of bench_session")
    programs = parser.parse_args().programs.resolve()
    load_at_start = load_text()
    with tempfile.TemporaryDirectory(prefix="lumivex-bench-") as work:
        bench = Bench(programs, Path(work))
        bench.measure()
        print(f"Load average at the start: {load_at_start}; at the end: {load_text()}\n")
        bench.print_goals()
        bench.print_wholes()
        bench.print_stages()


if __name__ == "__main__":
    main()
