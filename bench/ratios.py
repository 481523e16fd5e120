#!/usr/bin/env python3
"""Prints the side-by-side pairs of Google Benchmark JSON results as a
Markdown table of speed ratios, and optionally draws them as an SVG chart.

    ratios.py ja=bench-results-ja.json ko=bench-results-ko.json [--svg ratios.svg]

Each result file is named by the build it measured (a bare path counts as
"ja").  A ratio is the baseline's median CPU time divided by wordloom's:
above 1 means wordloom is faster.  Pairs whose benchmarks are missing are
skipped.  In the chart a bar is green where wordloom beats its baseline
and red where it does not; a black mark on the bar shows the target.
"""
import argparse
import json
import math
import sys

# (what, wordloom benchmark, baseline benchmark, baseline name, least ratio wanted)
PAIRS = [
    ("is_nth_kanji near the end of 1 MiB", "position_1MiB/is_nth_kanji", "position_1MiB/walk", "walk from the start", 100),
    ("is_nth_kanji2 near the end of 1 MiB", "position_1MiB/is_nth_kanji2", "position_1MiB/walk", "walk from the start", 100),
    ("kpl_nthctype near the end of 1 MiB", "position_1MiB/kpl_nthctype", "position_1MiB/walk", "walk from the start", 100),
    ("is_nth_kanji near the end of 1 MiB", "position_1MiB/is_nth_kanji", "position_1MiB/strnlen", "bound check alone", 1 / 1.1),
    ("is_nth_kanji2 near the end of 1 MiB", "position_1MiB/is_nth_kanji2", "position_1MiB/strnlen", "bound check alone", 1 / 1.1),
    ("kpl_nthctype near the end of 1 MiB", "position_1MiB/kpl_nthctype", "position_1MiB/strnlen", "bound check alone", 1 / 1.1),
    ("mbstrcmp, 4 KiB equal", "compare_4KiB/mbstrcmp", "compare_4KiB/strcmp", "strcmp", 1 / 1.5),
    ("mbstricmp, 4 KiB equal", "compare_4KiB/mbstricmp", "compare_4KiB/strcasecmp", "strcasecmp", 1.0),
    ("mbstricmp, 4 KiB equal but for case", "compare_4KiB_case/mbstricmp", "compare_4KiB_case/strcasecmp", "strcasecmp", 1.0),
    ("mbstrncmp, 4 KiB equal", "compare_4KiB/mbstrncmp", "compare_4KiB/strncmp", "strncmp", None),
    ("mbstrnicmp, 4 KiB equal", "compare_4KiB/mbstrnicmp", "compare_4KiB/strncasecmp", "strncasecmp", 1.0),
    ("mbstrnicmp, 4 KiB equal but for case", "compare_4KiB_case/mbstrnicmp", "compare_4KiB_case/strncasecmp", "strncasecmp", 1.0),
] + [
    (f"bmstrstr, {m}-byte pattern, {language} 1 MiB", f"bm_{language.lower()}_1MiB/bmstrstr/{m}",
     f"bm_{language.lower()}_1MiB/{baseline}/{m}", baseline, 1.0 if baseline == "memmem" else None)
    for language in ("English", "Japanese") for m in (8, 16, 32) for baseline in ("memmem", "strstr")
] + [
    ("mbstrstr, 16-byte pattern, English 1 MiB", "mbstrstr_english_1MiB/mbstrstr", "mbstrstr_english_1MiB/strstr", "strstr", 1 / 1.2),
    ("mbstrstr, 16-byte pattern, Japanese 1 MiB", "mbstrstr_japanese_1MiB/mbstrstr", "mbstrstr_japanese_1MiB/strstr", "strstr", 1 / 1.5),
    ("mbstrstr, 999 'a' and 'b' in 1 MiB of 'a'", "worst_a999b_1MiB/mbstrstr", "worst_a999b_1MiB/strstr", "strstr", 1 / 2),
    ("bmstrstr, 'b' and 999 'a' in 1 MiB of 'a'", "worst_ba999_1MiB/bmstrstr", "worst_ba999_1MiB/memmem", "memmem", 1 / 2),
    ("mbstrstr, 1 MiB run of one lead byte", "worst_lead_run_1MiB/mbstrstr", "worst_lead_run_1MiB/strstr", "strstr", None),
    ("bmstrstr, 1 MiB run of one lead byte", "worst_lead_run_1MiB/bmstrstr", "worst_lead_run_1MiB/memmem", "memmem", None),
    ("euc2sjis, 1 MiB mixed", "convert_1MiB/euc2sjis", "convert_1MiB/iconv_euc", "iconv EUC-JP to CP932", 10),
    ("jis2sjis, 1 MiB mixed", "convert_1MiB/jis2sjis", "convert_1MiB/iconv_jis", "iconv ISO-2022-JP to CP932", 10),
    ("euc2sjis, 1 MiB prose", "convert_prose_1MiB/euc2sjis", "convert_prose_1MiB/iconv_euc", "iconv EUC-JP to CP932", 10),
    ("jis2sjis, 1 MiB prose", "convert_prose_1MiB/jis2sjis", "convert_prose_1MiB/iconv_jis", "iconv ISO-2022-JP to CP932", 10),
    ("mbstrtok, English 64 KiB", "tokenize_64KiB/mbstrtok", "tokenize_64KiB/strtok_r", "strtok_r", 1.0),
]


def medians(path):
    with open(path) as f:
        data = json.load(f)
    times = {}
    for b in data["benchmarks"]:
        name = b.get("run_name", b["name"])
        if b.get("aggregate_name", "median") != "median":
            continue
        times[name] = b["cpu_time"]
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


def rows(builds):
    """(build, what, baseline, ours, theirs, ratio, wanted) for each pair of each build."""
    for what, ours, theirs, baseline, wanted in PAIRS:
        for build, times in builds:
            if ours in times and theirs in times:
                yield build, what, baseline, times[ours], times[theirs], times[theirs] / times[ours], wanted


def target_text(wanted):
    if wanted < 1:
        return f"time ≤ {1 / wanted:.3g}× baseline"
    if wanted == 1:
        return "no slower"
    return f"≥ {wanted:.3g}× faster"


def markdown(builds):
    lines = ["| Build | Function | Against | wordloom | baseline | ratio | target | met |",
             "|---|---|---|---|---|---|---|---|"]
    for build, what, baseline, ours, theirs, ratio, wanted in rows(builds):
        target = "" if wanted is None else target_text(wanted)
        met = "" if wanted is None else ("yes" if ratio >= wanted else "**no**")
        lines.append(f"| {build} | {what} | {baseline} | {fmt_time(ours)} | {fmt_time(theirs)} | {ratio:.3g}× "
                     f"| {target} | {met} |")
    return "\n".join(lines)


def svg(builds):
    data = list(rows(builds))
    # Room for the longest label at about 7 pixels a character.
    labels = [f"{what} vs {baseline} ({build})" for build, what, baseline, *_ in data]
    bar, gap = 16, 6
    left = 12 + 7 * max([len(label) for label in labels] + [20])
    width = left + 460
    height = 56 + len(data) * (bar + gap)
    low = min([0.1] + [r[5] for r in data] + [r[6] for r in data if r[6]])
    high = max([1.0] + [r[5] for r in data] + [r[6] for r in data if r[6]])
    span = math.log10(high) - math.log10(low) + 0.3
    scale = lambda r: (math.log10(r) - math.log10(low) + 0.15) / span * (width - left - 70)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" font-size="12">',
           '<rect width="100%" height="100%" fill="white"/>',
           f'<text x="{left}" y="16">speed ratio against the baseline, log scale: green beats it, red does not;</text>',
           f'<text x="{left}" y="30">black mark: the target; dashed line: 1×</text>']
    for i, (build, what, baseline, _, _, ratio, wanted) in enumerate(data):
        y = 42 + i * (bar + gap)
        colour = "#3a8f5c" if ratio >= 1 else "#c4473a"
        out.append(f'<text x="{left - 6}" y="{y + 12}" text-anchor="end">{labels[i]}</text>')
        out.append(f'<rect x="{left}" y="{y}" width="{scale(ratio):.1f}" height="{bar}" fill="{colour}"/>')
        out.append(f'<text x="{left + max(scale(ratio), scale(wanted or ratio)) + 5:.1f}" y="{y + 12}">{ratio:.3g}×</text>')
        if wanted is not None:
            x = left + scale(wanted)
            out.append(f'<line x1="{x:.1f}" y1="{y - 2}" x2="{x:.1f}" y2="{y + bar + 2}" stroke="black" stroke-width="3"/>')
    x1 = left + scale(1.0)
    out.append(f'<line x1="{x1:.1f}" y1="36" x2="{x1:.1f}" y2="{height}" stroke="#333" stroke-dasharray="3,3"/>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results", nargs="+", help="BUILD=results.json, or a path for the Japanese build")
    parser.add_argument("--svg")
    args = parser.parse_args()
    builds = []
    context = {}
    for spec in args.results:
        build, _, path = spec.rpartition("=")
        context, times = medians(path)
        builds.append((build or "ja", times))
    print(f"Machine: {cpu_model()}, {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz "
          f"(the model is that of the machine running this script)\n")
    print(markdown(builds))
    if args.svg:
        with open(args.svg, "w") as f:
            f.write(svg(builds))
    return 0


if __name__ == "__main__":
    sys.exit(main())
