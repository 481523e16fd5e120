#!/usr/bin/env python3
"""Writes real-ish Japanese prose in UTF-8 for the tool's benchmark:

    make_text.py SIZE_MB OUTPUT

The sentences come from the repository's samples and from a seeded mix of
common words: hiragana particles and endings, katakana loan words, kanji
compounds (JIS X 0208 level 1, so that every encoding holds them), full-
width letters and digits, ASCII words and numbers, and Japanese
punctuation; lines of 20 to 120 characters, some with CR LF.  The same
size gives the same text.
"""
import random
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]


def sample_lines():
    lines = []
    for name, encoding in (("examples/data/sample-euc.txt", "euc_jp"), ("tests/tool/data/sample.utf8.txt", "utf-8")):
        path = ROOT / name
        if path.exists():
            lines += [l for l in path.read_bytes().decode(encoding).splitlines() if l.strip()]
    return lines


def level1_kanji():
    kanji = []
    for row in range(0xB0, 0xD0):
        for cell in range(0xA1, 0xFF):
            try:
                kanji.append(bytes([row, cell]).decode("euc_jp"))
            except UnicodeDecodeError:
                pass
    return kanji


def main():
    size = int(float(sys.argv[1]) * 1024 * 1024)
    out = Path(sys.argv[2])
    rng = random.Random(20261217)
    kanji = level1_kanji()
    compounds = ["".join(rng.choice(kanji) for _ in range(rng.choice((1, 2, 2, 3)))) for _ in range(4000)]
    compounds += ["東京", "日本", "大阪", "京都", "新聞", "会社", "学校", "時間", "問題", "世界"]
    particles = ["は", "が", "を", "に", "で", "と", "の", "も", "から", "まで", "へ", "より"]
    endings = ["です", "ます", "でした", "ました", "だった", "する", "される", "している", "ではない", "だろう"]
    katakana = ["テスト", "コンピュータ", "ニュース", "データ", "システム", "プログラム", "サービス", "ホテル",
                "インターネット", "メール", "ゲーム", "カメラ", "スポーツ", "レストラン", "デザイン"]
    ascii_words = ["OK", "PC", "Web", "API", "2024", "3.14", "100", "USB", "ID", "e-mail"]
    wide = ["ＡＢＣ", "１２３", "ＪＲ", "ＮＨＫ", "ＣＤ"]
    samples = sample_lines()

    def sentence():
        parts = []
        for _ in range(rng.randint(2, 7)):
            r = rng.random()
            if r < 0.62:
                parts.append(rng.choice(compounds))
            elif r < 0.82:
                parts.append(rng.choice(katakana))
            elif r < 0.92:
                parts.append(" " + rng.choice(ascii_words) + " ")
            else:
                parts.append(rng.choice(wide))
            parts.append(rng.choice(particles))
            if rng.random() < 0.25:
                parts.append("、")
        parts.append(rng.choice(compounds) + rng.choice(endings))
        return "".join(parts) + rng.choice(["。", "。", "。", "！", "？"])

    written = 0
    with out.open("wb") as f:
        while written < size:
            if samples and rng.random() < 0.02:
                line = rng.choice(samples)
            else:
                line = ""
                target = rng.randint(20, 120)
                while len(line) < target:
                    line += sentence()
                if rng.random() < 0.1:
                    line = "「" + line + "」"
            data = (line + ("\r\n" if rng.random() < 0.05 else "\n")).encode("utf-8")
            f.write(data)
            written += len(data)


if __name__ == "__main__":
    main()
