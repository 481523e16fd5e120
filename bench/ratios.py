#!/usr/bin/env python3
"""Prints the rows of the benchmark suites as a Markdown table of ratios
against their baselines, each with its target, and optionally draws them
as an SVG chart.

    ratios.py [--pass NAME] ja=bench-results-ja.json ko=bench-results-ko.json \\
        builds=bench-results-builds.json [--svg ratios.svg] [--shapes]

Each result file is named by the suite that wrote it (a bare path counts as
"ja"); "builds" is the suite that loads both builds into one process.  A
row is measured on several shapes of input (texts, pattern lengths, where
the pattern occurs); its figure is the worst shape's, and it meets its
target only if every shape does.  Most rows give wordloom's median CPU
time divided by the baseline's (lower is better; the target is a most),
the conversions against iconv give the speed-up (higher is better; the
target is a least).  --shapes adds a table of every shape.  In the chart
every row is drawn as a speed against its baseline, green where it meets
its target, red where it misses, grey where it has none; the black mark is
the target.
"""
import argparse
import json
import math
import sys
from collections import namedtuple

# A row: what is measured, the suite ("ja", "ko", both, or "builds" for
# the Korean build against the Japanese one), the baseline's name, the
# shapes as (shape, wordloom benchmark, baseline benchmark), and the
# target as ("time", most) or ("speedup", least), or None.
Row = namedtuple("Row", "what suites baseline shapes target")

BOTH = ("ja", "ko")
PLACES = ("early", "late", "never")
LENGTHS = (8, 16, 32, 64)


def search_shapes(language, ours, theirs):
    return [(f"{place} {m} B", f"search/{language}/{place}/{m}/{ours}", f"search/{language}/{place}/{m}/{theirs}")
            for place in PLACES for m in LENGTHS]


def case_shapes(ours, theirs):
    return [(shape, f"compare_4KiB_case/{shape}/{ours}", f"compare_4KiB_case/{shape}/{theirs}")
            for shape in ("upper", "every_other", "japanese")]


# Each conversion and the encoding of its input, which names its baselines.
CONVERSIONS = {"euc2sjis": "euc", "jis2sjis": "jis"}


def convert_shapes(shapes, baseline, functions=tuple(CONVERSIONS)):
    return [(f"{function} {shape}", f"convert_1MiB/{shape}/{function}",
             f"convert_1MiB/{shape}/{baseline}_{CONVERSIONS[function]}")
            for shape in shapes for function in functions]


def position_shapes(baseline):
    return [(test, f"position_1MiB/{test}", f"position_1MiB/{baseline}")
            for test in ("is_nth_kanji", "is_nth_kanji2", "kpl_nthctype")]


def worst_shapes(cases, ours, theirs):
    return [(case, f"worst/{case}/{ours}", f"worst/{case}/{theirs}") for case in cases]


def build_shapes(names):
    return [(name, f"builds/{name}/ko", f"builds/{name}/ja") for name in names]


ROWS = [
    Row("mbstrstr, English 1 MiB", BOTH, "strstr", search_shapes("english", "mbstrstr", "strstr"), ("time", 1.0)),
    Row("mbstrstr, Japanese 1 MiB", BOTH, "strstr", search_shapes("japanese", "mbstrstr", "strstr"), ("time", 1.0)),
    Row("bmstrstr, English 1 MiB", BOTH, "strstr", search_shapes("english", "bmstrstr", "strstr"), ("time", 1.0)),
    Row("bmstrstr, English 1 MiB", BOTH, "memmem", search_shapes("english", "bmstrstr", "memmem"), ("time", 1.0)),
    Row("bmstrstr, Japanese 1 MiB", BOTH, "memmem", search_shapes("japanese", "bmstrstr", "memmem"), ("time", 0.8)),
    Row("bmstrstr, Japanese 1 MiB", BOTH, "strstr", search_shapes("japanese", "bmstrstr", "strstr"), None),
    Row("mbstrstr, worst cases", BOTH, "strstr",
        worst_shapes(("a999b_late", "a999b_never", "lead_run_2", "lead_run_16"), "mbstrstr", "strstr"), ("time", 1.5)),
    Row("bmstrstr, worst cases", BOTH, "memmem",
        worst_shapes(("ba999_late", "ba999_never", "lead_run_2", "lead_run_16"), "bmstrstr", "memmem"), ("time", 1.0)),
    Row("mbstrcmp, 4 KiB equal", BOTH, "strcmp", [("", "compare_4KiB/mbstrcmp", "compare_4KiB/strcmp")], ("time", 1.5)),
    Row("mbstricmp, 4 KiB equal", BOTH, "strcasecmp", [("", "compare_4KiB/mbstricmp", "compare_4KiB/strcasecmp")],
        ("time", 1.0)),
    Row("mbstricmp, 4 KiB equal but for case", BOTH, "strcasecmp", case_shapes("mbstricmp", "strcasecmp"),
        ("time", 1.0)),
    Row("mbstrncmp, 4 KiB equal", BOTH, "strncmp", [("", "compare_4KiB/mbstrncmp", "compare_4KiB/strncmp")], None),
    Row("mbstrnicmp, 4 KiB equal", BOTH, "strncasecmp", [("", "compare_4KiB/mbstrnicmp", "compare_4KiB/strncasecmp")],
        ("time", 1.0)),
    Row("mbstrnicmp, 4 KiB equal but for case", BOTH, "strncasecmp", case_shapes("mbstrnicmp", "strncasecmp"),
        ("time", 1.0)),
    Row("euc2sjis, jis2sjis, 1 MiB of kanji", ("ja",), "iconv to CP932", convert_shapes(("kanji",), "iconv"),
        ("speedup", 15)),
    Row("euc2sjis, jis2sjis, 1 MiB of prose", ("ja",), "iconv to CP932", convert_shapes(("prose",), "iconv"),
        ("speedup", 15)),
    Row("euc2sjis, jis2sjis, 1 MiB mixed", ("ja",), "iconv to CP932", convert_shapes(("mixed",), "iconv"),
        ("speedup", 10)),
    Row("euc2sjis, kanji and prose", ("ja",), "memcpy", convert_shapes(("kanji", "prose"), "memcpy", ("euc2sjis",)),
        ("time", 4.0)),
    Row("jis2sjis, kanji and prose", ("ja",), "memcpy", convert_shapes(("kanji", "prose"), "memcpy", ("jis2sjis",)),
        None),
    Row("mbstrtok, English 64 KiB", BOTH, "strtok_r", [("", "tokenize_64KiB/mbstrtok", "tokenize_64KiB/strtok_r")],
        ("time", 1.0)),
    Row("position tests near the end of 1 MiB", BOTH, "bound check alone", position_shapes("strnlen"), ("time", 1.1)),
    Row("position tests near the end of 1 MiB", BOTH, "walk from the start", position_shapes("walk"),
        ("time", 0.01)),
    Row("mbstrtok, English 64 KiB", ("builds",), "Japanese build", build_shapes(("tokenize_64KiB",)), ("time", 1.1)),
    Row("searches, 1 MiB", ("builds",), "Japanese build",
        build_shapes(("mbstrstr_english", "mbstrstr_japanese", "bmstrstr_english", "bmstrstr_japanese")),
        ("time", 1.1)),
    Row("is_nth_kanji near the end of 1 MiB", ("builds",), "Japanese build", build_shapes(("is_nth_kanji_1MiB",)),
        ("time", 1.1)),
]

SUITE_NAMES = {"ja": "ja", "ko": "ko", "builds": "ko ÷ ja"}


def medians(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        if b.get("aggregate_name", "median") != "median" or b.get("error_occurred"):
            continue
        times[b.get("run_name", b["name"])] = b["cpu_time"]
    return data.get("context", {}), times


def cpu_model():
    try:
        with open("/proc/cpuinfo") as f:
            for line in f:
                if line.startswith("model name"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "unknown CPU"


def fmt_time(ns):
    for unit, scale in (("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


# A measured shape: its name, both times, and its figure in the row's terms.
Shape = namedtuple("Shape", "name ours theirs figure")
Result = namedtuple("Result", "row suite shapes worst missing")


def figure(row, ours, theirs):
    return theirs / ours if row.target and row.target[0] == "speedup" else ours / theirs


def meets(row, value):
    kind, bound = row.target
    return value >= bound if kind == "speedup" else value <= bound


def results(suites):
    """A Result for each row and suite with at least one shape measured."""
    for row in ROWS:
        for suite in row.suites:
            times = suites.get(suite)
            if times is None:
                continue
            shapes = [Shape(name, times[ours], times[theirs], figure(row, times[ours], times[theirs]))
                      for name, ours, theirs in row.shapes if ours in times and theirs in times]
            if not shapes:
                continue
            speedup = row.target and row.target[0] == "speedup"
            worst = (min if speedup else max)(shapes, key=lambda s: s.figure)
            yield Result(row, suite, shapes, worst, len(row.shapes) - len(shapes))


def fmt_figure(row, value):
    return f"{value:.3g}× faster" if row.target and row.target[0] == "speedup" else f"{value:.3g}"


def target_text(row):
    if row.target is None:
        return ""
    kind, bound = row.target
    return f"≥ {bound:g}× faster" if kind == "speedup" else f"≤ {bound:g}"


def met_text(row, value):
    if row.target is None:
        return ""
    return "yes" if meets(row, value) else "**no**"


def markdown(found):
    lines = ["| Build | Function | Against | shapes | worst shape | wordloom | baseline | worst figure | range "
             "| target | met |",
             "|---|---|---|---|---|---|---|---|---|---|---|"]
    for r in found:
        low = min(s.figure for s in r.shapes)
        high = max(s.figure for s in r.shapes)
        spread = f"{fmt_figure(r.row, low)} – {fmt_figure(r.row, high)}" if len(r.shapes) > 1 else ""
        count = f"{len(r.shapes)}" + (f" ({r.missing} missing)" if r.missing else "")
        lines.append(f"| {SUITE_NAMES[r.suite]} | {r.row.what} | {r.row.baseline} | {count} | {r.worst.name} "
                     f"| {fmt_time(r.worst.ours)} | {fmt_time(r.worst.theirs)} | {fmt_figure(r.row, r.worst.figure)} "
                     f"| {spread} | {target_text(r.row)} | {met_text(r.row, r.worst.figure)} |")
    return "\n".join(lines)


def shapes_markdown(found):
    lines = ["| Build | Function | Against | shape | wordloom | baseline | figure | target | met |",
             "|---|---|---|---|---|---|---|---|---|"]
    for r in found:
        for s in r.shapes:
            lines.append(f"| {SUITE_NAMES[r.suite]} | {r.row.what} | {r.row.baseline} | {s.name} | {fmt_time(s.ours)} "
                         f"| {fmt_time(s.theirs)} | {fmt_figure(r.row, s.figure)} | {target_text(r.row)} "
                         f"| {met_text(r.row, s.figure)} |")
    return "\n".join(lines)


def speed(row, value):
    """A figure or target as the baseline's time over wordloom's."""
    return value if row.target and row.target[0] == "speedup" else 1 / value


def svg(found, title):
    labels = [f"{r.row.what} vs {r.row.baseline} ({SUITE_NAMES[r.suite]})" for r in found]
    bar, gap = 16, 6
    left = 12 + 7 * max([len(label) for label in labels] + [20])
    width = left + 460
    height = 70 + len(found) * (bar + gap)
    speeds = [speed(r.row, r.worst.figure) for r in found] + \
        [speed(r.row, r.row.target[1]) for r in found if r.row.target]
    low = min([0.1] + speeds)
    high = max([1.0] + speeds)
    span = math.log10(high) - math.log10(low) + 0.3
    scale = lambda s: (math.log10(s) - math.log10(low) + 0.15) / span * (width - left - 90)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" '
           f'font-size="12">',
           '<rect width="100%" height="100%" fill="white"/>',
           f'<text x="{left}" y="16" font-weight="bold">{title}</text>',
           f'<text x="{left}" y="32">speed against the baseline on the worst shape, log scale: green meets its '
           f'target, red misses it,</text>',
           f'<text x="{left}" y="46">grey has none; black mark: the target; dashed line: as fast as the '
           f'baseline</text>']
    for i, r in enumerate(found):
        y = 56 + i * (bar + gap)
        s = speed(r.row, r.worst.figure)
        colour = "#999999" if r.row.target is None else "#3a8f5c" if meets(r.row, r.worst.figure) else "#c4473a"
        mark = scale(speed(r.row, r.row.target[1])) if r.row.target else scale(s)
        out.append(f'<text x="{left - 6}" y="{y + 12}" text-anchor="end">{labels[i]}</text>')
        out.append(f'<rect x="{left}" y="{y}" width="{scale(s):.1f}" height="{bar}" fill="{colour}"/>')
        out.append(f'<text x="{left + max(scale(s), mark) + 5:.1f}" y="{y + 12}">'
                   f'{fmt_figure(r.row, r.worst.figure)}</text>')
        if r.row.target:
            out.append(f'<line x1="{left + mark:.1f}" y1="{y - 2}" x2="{left + mark:.1f}" y2="{y + bar + 2}" '
                       f'stroke="black" stroke-width="3"/>')
    x1 = left + scale(1.0)
    out.append(f'<line x1="{x1:.1f}" y1="50" x2="{x1:.1f}" y2="{height}" stroke="#333" stroke-dasharray="3,3"/>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="SUITE=results.json (ja, ko, builds), or a path for ja")
    parser.add_argument("--pass", dest="pass_name", default="default", help="the name of the pass, for the titles")
    parser.add_argument("--svg")
    parser.add_argument("--shapes", action="store_true", help="also print every shape of every row")
    args = parser.parse_args()
    suites = {}
    context = {}
    for spec in args.results:
        suite, _, path = spec.rpartition("=")
        context, suites[suite or "ja"] = medians(path)
    found = list(results(suites))
    title = f"Pass: {args.pass_name}"
    print(f"{title}. Machine: {cpu_model()}, {context.get('num_cpus', '?')} CPUs at "
          f"{context.get('mhz_per_cpu', '?')} MHz (the model is that of the machine running this script)\n")
    print(markdown(found))
    missed = [r for r in found if r.row.target and not meets(r.row, r.worst.figure)]
    print(f"\n{len(found) - len(missed)} of {len(found)} rows meet their targets or have none"
          + ("" if not missed else "; missed: " + "; ".join(
              f"{r.row.what} vs {r.row.baseline} ({SUITE_NAMES[r.suite]})" for r in missed)))
    if args.shapes:
        print()
        print(shapes_markdown(found))
    if args.svg:
        with open(args.svg, "w") as f:
            f.write(svg(found, title))
    return 0


if __name__ == "__main__":
    sys.exit(main())
