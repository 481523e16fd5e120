#!/usr/bin/env python3
"""Prints the side-by-side pairs of a Google Benchmark JSON result as a
Markdown table of speed ratios, and optionally draws them as an SVG chart.

    ratios.py bench-results.json [--svg ratios.svg]

A ratio is the baseline's median CPU time divided by wordloom's: above 1 means
wordloom is faster.  Pairs whose benchmarks are missing are skipped.
"""
import argparse
import json
import sys

# (what, wordloom benchmark, baseline benchmark, baseline name, least ratio wanted)
PAIRS = [
    ("is_nth_kanji near the end of 1 MiB", "position_1MiB/is_nth_kanji", "position_1MiB/walk", "walk from the start", 100),
    ("is_nth_kanji2 near the end of 1 MiB", "position_1MiB/is_nth_kanji2", "position_1MiB/walk", "walk from the start", 100),
    ("kpl_nthctype near the end of 1 MiB", "position_1MiB/kpl_nthctype", "position_1MiB/walk", "walk from the start", 100),
    ("mbstrcmp, 4 KiB equal", "compare_4KiB/mbstrcmp", "compare_4KiB/strcmp", "strcmp", 1 / 1.5),
    ("mbstricmp, 4 KiB equal", "compare_4KiB/mbstricmp", "compare_4KiB/strcasecmp", "strcasecmp", 1.0),
    ("mbstricmp, 4 KiB equal but for case", "compare_4KiB_case/mbstricmp", "compare_4KiB_case/strcasecmp", "strcasecmp", 1.0),
    ("mbstrncmp, 4 KiB equal", "compare_4KiB/mbstrncmp", "compare_4KiB/strncmp", "strncmp", None),
    ("mbstrnicmp, 4 KiB equal", "compare_4KiB/mbstrnicmp", "compare_4KiB/strncasecmp", "strncasecmp", None),
] + [
    (f"bmstrstr, {m}-byte pattern, {language} 1 MiB", f"bm_{language.lower()}_1MiB/bmstrstr/{m}",
     f"bm_{language.lower()}_1MiB/{baseline}/{m}", baseline, 1 / 1.5 if baseline == "memmem" else None)
    for language in ("English", "Japanese") for m in (8, 16, 32) for baseline in ("memmem", "strstr")
] + [
    ("mbstrstr, 16-byte pattern, ASCII 1 MiB", "mbstrstr_english_1MiB/mbstrstr", "mbstrstr_english_1MiB/strstr", "strstr", None),
    ("euc2sjis, 1 MiB mixed", "convert_1MiB/euc2sjis", "convert_1MiB/iconv_euc", "iconv EUC-JP to CP932", 5),
    ("jis2sjis, 1 MiB mixed", "convert_1MiB/jis2sjis", "convert_1MiB/iconv_jis", "iconv ISO-2022-JP to CP932", 5),
    ("euc2sjis, 1 MiB prose", "convert_prose_1MiB/euc2sjis", "convert_prose_1MiB/iconv_euc", "iconv EUC-JP to CP932", 5),
    ("jis2sjis, 1 MiB prose", "convert_prose_1MiB/jis2sjis", "convert_prose_1MiB/iconv_jis", "iconv ISO-2022-JP to CP932", 5),
    ("mbstrtok, English 64 KiB", "tokenize_64KiB/mbstrtok", "tokenize_64KiB/strtok_r", "strtok_r", None),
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


def rows(times):
    for what, ours, theirs, baseline, wanted in PAIRS:
        if ours in times and theirs in times:
            yield what, baseline, times[ours], times[theirs], times[theirs] / times[ours], wanted


def target_text(wanted):
    if wanted < 1:
        return f"time ≤ {1 / wanted:.3g}× baseline"
    if wanted == 1:
        return "no slower"
    return f"≥ {wanted:.3g}× faster"


def markdown(times):
    lines = ["| Function | Against | wordloom | baseline | ratio | target | met |",
             "|---|---|---|---|---|---|---|"]
    for what, baseline, ours, theirs, ratio, wanted in rows(times):
        target = "" if wanted is None else target_text(wanted)
        met = "" if wanted is None else ("yes" if ratio >= wanted else "no")
        lines.append(f"| {what} | {baseline} | {fmt_time(ours)} | {fmt_time(theirs)} | {ratio:.3g}× | {target} | {met} |")
    return "\n".join(lines)


def svg(times):
    data = list(rows(times))
    # Room for the longest label at about 7 pixels a character.
    labels = [f"{what} vs {baseline}" for what, baseline, *_ in data]
    bar, gap = 18, 8
    left = 12 + 7 * max([len(label) for label in labels] + [20])
    width = left + 420
    height = 40 + len(data) * (bar + gap)
    top = max([1.0] + [r[4] for r in data])
    import math
    scale = lambda r: (math.log10(max(r, 0.01)) + 2) / (math.log10(top) + 2) * (width - left - 80)
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif" font-size="12">',
           '<rect width="100%" height="100%" fill="white"/>',
           f'<text x="{left}" y="16">speed ratio against the baseline (log scale; 1× marked)</text>']
    x1 = left + scale(1.0)
    for i, (what, baseline, _, _, ratio, wanted) in enumerate(data):
        y = 28 + i * (bar + gap)
        colour = "#4a7" if wanted is None or ratio >= wanted else "#c54"
        out.append(f'<text x="{left - 6}" y="{y + 13}" text-anchor="end">{labels[i]}</text>')
        out.append(f'<rect x="{left}" y="{y}" width="{scale(ratio):.1f}" height="{bar}" fill="{colour}"/>')
        out.append(f'<text x="{left + scale(ratio) + 4:.1f}" y="{y + 13}">{ratio:.3g}×</text>')
    out.append(f'<line x1="{x1:.1f}" y1="24" x2="{x1:.1f}" y2="{height}" stroke="#333" stroke-dasharray="3,3"/>')
    out.append("</svg>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("results")
    parser.add_argument("--svg")
    args = parser.parse_args()
    context, times = medians(args.results)
    print(f"Machine: {cpu_model()}, {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz "
          f"(the model is that of the machine running this script)\n")
    print(markdown(times))
    if args.svg:
        with open(args.svg, "w") as f:
            f.write(svg(times))
    return 0


if __name__ == "__main__":
    sys.exit(main())
