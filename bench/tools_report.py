"""The author tools' section of docs/benchmarks.md, from RESULTS/tools.json
(bench/tool_run.sh). report.py calls section(); run alone, it prints the
section for the results folder given."""
import json
import os
import sys

GIB_KIB = 1024 * 1024


def section(results, out, missed):
    path = os.path.join(results, "tools.json")
    if not os.path.exists(path):
        return
    with open(path) as f:
        tools = json.load(f)
    sizes = sorted(tools, key=int)
    out("## Author tools against world size")
    out()
    out("`vellamor-tool check`, `map` and `shot` on generated mazes (no texture files), one run")
    out("each, beside the game's own `LoadWorld` of the same file without a display. A tool's")
    out("figures are its whole run: start-up, an offscreen GL context, the load and its own")
    out("work; the ratio is the tool's over `LoadWorld`'s, time to time and peak resident")
    out("memory to the peak of the process that loaded.")
    out()
    out("| triangles | LoadWorld | check | map | shot |")
    out("|---:|---:|---:|---:|---:|")
    for n in sizes:
        t = tools[n]
        load_s = t["load"]["load_seconds"]
        load_kib = t["load"]["peak_after_kib"]
        cells = [f"{load_s:.2f} s, {load_kib / 1024:.0f} MiB"]
        for tool in ("check", "map", "shot"):
            seconds, kib = t[tool]
            cells.append(f"{seconds:.2f} s ({seconds / load_s:.1f}x), "
                         f"{kib / 1024:.0f} MiB ({kib / load_kib:.1f}x)")
        out(f"| {int(n):,} | " + " | ".join(cells) + " |")
    out()
    goals = []
    largest = sizes[-1] if sizes else None
    if "1000000" in tools:
        for tool in ("check", "map"):
            seconds = tools["1000000"][tool][0]
            goals.append((f"{tool} at 1,000,000 triangles within 60 s", f"{seconds:.1f} s", seconds <= 60))
    if largest is not None:
        t = tools[largest]
        for tool in ("check", "map"):
            seconds, kib = t[tool]
            r = seconds / t["load"]["load_seconds"]
            goals.append((f"{tool} at {int(largest):,} triangles within 5x of LoadWorld", f"{r:.1f}x", r <= 5))
            goals.append((f"{tool} at {int(largest):,} triangles under 1 GiB", f"{kib / 1024:.0f} MiB",
                          kib < GIB_KIB))
    if goals:
        out("| goal | measured | |")
        out("|---|---:|---|")
        for goal, measured, ok in goals:
            out(f"| {goal} | {measured} | {'met' if ok else '**missed**'} |")
            if not ok:
                missed.append(("tools", goal, measured))
        out()
    out("A tool's start-up and GL context cost about a second whatever the world, which is")
    out("what the ratios at small sizes show. Beyond that, check and map do a few passes over")
    out("the triangles: walls and floors are found through a grid over the triangles' x,z")
    out("boxes, so each triangle meets only its neighbours, and the start's fall is played")
    out("against the triangles under the start alone. Their memory beyond the store (64 bytes")
    out("a triangle) is the grid and a few bytes a triangle of bookkeeping. shot draws every")
    out("triangle once with the software renderer, whose buffers grow with what it draws.")
    out()


if __name__ == "__main__":
    section(sys.argv[1], lambda text="": print(text), [])
