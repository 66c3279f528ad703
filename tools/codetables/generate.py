#!/usr/bin/env python3
"""Generates the built-in GB2312<->Big5 code tables and the GBK simplified/traditional
character map, as checked-in C++ sources under src/text/.

Run once by a developer after changing the rules below; the build never runs it.

Sources, all Debian packages (apt-get install libc-bin libopencc-data opencc unicode-data):
  - the C library's iconv (GBK, GB2312, BIG5, BIG5-HKSCS): which character a code holds;
  - OpenCC's STCharacters/TSCharacters (dumped with opencc_dict): the simplified and
    traditional form of a character, first candidate first;
  - Unihan_Variants: simplified/traditional variants OpenCC lacks, and the semantic
    variants by which GB replaced eliminated variant forms.

Usage: tools/codetables/generate.py [--check] [--out src/text]
Prints the per-range counts beside the expected ones and exits non-zero when a range
total, a marker count, a fixed code or a known gap differs.
"""
import argparse
import bz2
import os
import subprocess
import sys
import tempfile
import unicodedata
from collections import Counter

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from iconvlib import Codec  # noqa: E402

OPENCC_DIR = "/usr/share/opencc"
UNIHAN_VARIANTS = "/usr/share/unicode/Unihan_Variants.txt.bz2"
UNIHAN_READINGS = "/usr/share/unicode/Unihan_Readings.txt.bz2"
UNIHAN_RADICALS = "/usr/share/unicode/Unihan_IRGSources.txt.bz2"
RADICALS = ["/usr/share/unicode/CJKRadicals.txt", "/usr/share/unicode/EquivalentUnifiedIdeograph.txt"]

NO_COUNTERPART = 0x2020  # two spaces
WHITE_SQUARE = 0xA1BC    # Big5 white square: a Chinese character Big5 lacks

GB_SIZE = 13001
BIG5_SIZE = 14758
GB_SPECIAL_INDEX = 13000  # where the pair DE B9 is looked up

GBK = Codec("GBK")
GB2312 = Codec("GB2312")
BIG5 = Codec("BIG5")
HKSCS = Codec("BIG5-HKSCS")


# ---------------------------------------------------------------- source data

def load_opencc(name):
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, name + ".txt")
        subprocess.run(["opencc_dict", "-i", os.path.join(OPENCC_DIR, name + ".ocd2"), "-o", out,
                        "-f", "ocd2", "-t", "text"], check=True)
        table = {}
        with open(out, encoding="utf-8") as f:
            for line in f:
                key, values = line.rstrip("\n").split("\t")
                table[key] = values.split(" ")
        return table


def load_unihan():
    fields = {}
    with bz2.open(UNIHAN_VARIANTS, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            cp, field, value = line.rstrip("\n").split("\t")
            ch = chr(int(cp[2:], 16))
            variants = [chr(int(v.split("<")[0][2:], 16)) for v in value.split(" ")]
            fields.setdefault(field, {})[ch] = variants
    return fields


def load_unihan_field(path, field):
    out = {}
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            parts = line.rstrip("\n").split("\t")
            if len(parts) == 3 and parts[1] == field:
                out[chr(int(parts[0][2:], 16))] = parts[2].split(" ")[0]
    return out


def toneless(reading):
    return "".join(c for c in unicodedata.normalize("NFD", reading) if not unicodedata.combining(c))


def load_radicals():
    radicals = set()
    for path in RADICALS:
        with open(path, encoding="utf-8") as f:
            for line in f:
                line = line.split("#")[0].strip()
                if not line:
                    continue
                parts = [p.strip() for p in line.split(";")]
                for p in parts[1:]:
                    if p:
                        radicals.add(chr(int(p, 16)))
    return radicals


ST = load_opencc("STCharacters")
TS = load_opencc("TSCharacters")
UNIHAN = load_unihan()
RADICAL_CHARS = load_radicals()
READING = {ch: toneless(r) for ch, r in load_unihan_field(UNIHAN_READINGS, "kMandarin").items()}
RADICAL = {ch: r.split(".")[0].rstrip("'") for ch, r in load_unihan_field(UNIHAN_RADICALS, "kRSUnicode").items()}


def reverse(table):
    out = {}
    for key, values in table.items():
        for v in values:
            out.setdefault(v, []).append(key)
    return out


ST_REVERSED = reverse(ST)


def variants(field, ch):
    return UNIHAN.get(field, {}).get(ch, [])


UNIHAN_REVERSED = {field: reverse(table) for field, table in UNIHAN.items()}


def reverse_variants(field, ch):
    """The characters that name ch in their own variant field."""
    return UNIHAN_REVERSED.get(field, {}).get(ch, [])


def run_converter(command, chars):
    """One character per line through a converter; {character: converted} where the
    converter gave a single other character."""
    text = "\n".join(chars) + "\n"
    out = subprocess.run(command, input=text, capture_output=True, text=True, check=True).stdout.split("\n")
    return {c: o for c, o in zip(chars, out) if len(o) == 1 and o != c}


def simplified_candidates(ch):
    """Simplified forms of a traditional character, the preferred one first."""
    return TS.get(ch, []) + ST_REVERSED.get(ch, []) + variants("kSimplifiedVariant", ch)


def traditional_candidates(ch):
    """Traditional forms of a simplified character, the preferred one first."""
    return ST.get(ch, []) + variants("kTraditionalVariant", ch)


def semantic_candidates(ch):
    return variants("kSemanticVariant", ch) + variants("kZVariant", ch)


def reverse_candidates(ch):
    """Characters that give ch as their traditional, semantic or Z variant."""
    return (reverse_variants("kTraditionalVariant", ch) + reverse_variants("kSemanticVariant", ch) +
            reverse_variants("kZVariant", ch))


_TO_SIMPLIFIED = None
_TO_TRADITIONAL = None


def converter_candidates(ch):
    """The simplified form that ICU's Hant-Hans transliterator, then cconv, give."""
    global _TO_SIMPLIFIED
    if _TO_SIMPLIFIED is None:
        chars = [c for c in (decode_big5(code) for code in big5_codes(0xA440, 0xF9D5)) if c]
        _TO_SIMPLIFIED = [run_converter(["uconv", "-x", "Hant-Hans"], chars),
                          run_converter(["cconv", "-f", "UTF8-TW", "-t", "UTF8-CN"], chars)]
    return [table[ch] for table in _TO_SIMPLIFIED if ch in table]


def traditional_converter_candidates(ch):
    """The traditional form that ICU's Hans-Hant transliterator, then cconv, give."""
    global _TO_TRADITIONAL
    if _TO_TRADITIONAL is None:
        chars = [c for c in (GB2312.decode(code) for code in range(0xB0A1, 0xF7FF)) if c]
        _TO_TRADITIONAL = [run_converter(["uconv", "-x", "Hans-Hant"], chars),
                           run_converter(["cconv", "-f", "UTF8-CN", "-t", "UTF8-TW"], chars)]
    return [table[ch] for table in _TO_TRADITIONAL if ch in table]


# ---------------------------------------------------------------- code helpers

def is_gb2312_code(code):
    return 0xA1 <= code >> 8 <= 0xF7 and 0xA1 <= (code & 0xFF) <= 0xFE


def gb_index(code):
    return ((code >> 8) - 0xA1) * 94 + ((code & 0xFF) - 0xA1)


def big5_index(code):
    lead, trail = code >> 8, code & 0xFF
    if 0x40 <= trail <= 0x7E:
        return (lead - 0xA1) * 157 + (trail - 0x40)
    return (lead - 0xA1) * 157 + 63 + (trail - 0xA1)


def big5_codes(lo, hi):
    for code in range(lo, hi + 1):
        trail = code & 0xFF
        if 0x40 <= trail <= 0x7E or 0xA1 <= trail <= 0xFE:
            yield code


def in_eten(code):
    return 0xC6A1 <= code <= 0xC8FE or 0xF9D6 <= code <= 0xF9FE


def in_eten_used(code):
    """The ETen extensions the font draws: the kana and the characters and box drawing
    of F9D6 onward. The ETen circled numbers, radicals and Cyrillic are not used."""
    return 0xC6E7 <= code <= 0xC7F2 or 0xF9D6 <= code <= 0xF9FE


def decode_big5(code):
    # The C library's plain Big5 puts the ETen block into private use; the HKSCS
    # table holds the ETen kana, radicals and Cyrillic at the same codes.
    if 0xC6A1 <= code <= 0xC8FE:
        return HKSCS.decode(code)
    return BIG5.decode(code)


def encode_big5(ch, allow_hk_radical=False):
    """Big5 code of a character: standard Big5, the ETen extensions, and, when asked,
    an HKSCS code below lead byte A1 for a radical. None when Big5 lacks it."""
    code = BIG5.encode(ch)
    if code is not None and not (0xC6A1 <= code <= 0xC8FE):
        return code
    code = HKSCS.encode(ch)
    if code is None:
        return None
    if in_eten_used(code):
        return code
    if allow_hk_radical and code >> 8 < 0xA1 and ch in RADICAL_CHARS:
        return code
    return None


def gb2312_code(ch):
    code = GBK.encode(ch)
    return code if code is not None and is_gb2312_code(code) else None


# ---------------------------------------------------------------- Big5 -> GB

# Fixed codes, with the category each one counts in.
BIG5_FIXED = {
    0xA140: (0xA1A1, "same2312"),
    0xA141: (0xA3AC, "same2312"),
    0xA145: (0xA1A4, "similar"),
    0xA14B: (0xA9A9, "similar"),
    0xA15A: (0xA9A4, "similar"),   # box light left -> box light horizontal
    0xA1C2: (0xA3FE, "similar"),   # macron -> fullwidth macron
    0xA1C5: (NO_COUNTERPART, "none"),
    0xA440: (0xD2BB, "same2312"),
    0xB652: (0xC2F2, "simp2312"),
    0xBDCD: (0xCCB8, "simp2312"),
    0xC5CA: (0xC1B5, "simp2312"),
    0xA654: (0x85BC, "sameGBK"),
    0xC6E7: (0xEBCA, "similar"),
    0xC6F9: (0xA4B3, "same2312"),
    0xC940: (0x8156, "sameGBK"),
    0xDEB4: (0xAB60, "simpGBK"),
    0xE2FC: (0xB574, "simpGBK"),
    0xF9F9: (0xA854, "sameGBK"),
    0xF9D7: (0xD0E2, "simp2312"),
    0xF9D9: (0xC7BD, "simp2312"),
    0xF9DA: (0xBAE3, "same2312"),
}


def big5_to_gb_char(code, use_semantic, use_converters):
    """(GB code, category) for a Big5 character by the rule: its simplified form where
    GB2312 has it, else the same character in GB2312, else the same character in GBK."""
    ch = decode_big5(code)
    if ch is None:
        return NO_COUNTERPART, "none"
    for s in simplified_candidates(ch):
        if s != ch and gb2312_code(s) is not None:
            return gb2312_code(s), "simp2312"
    same = GBK.encode(ch)
    if same is not None and is_gb2312_code(same):
        return same, "same2312"
    if use_semantic:
        # Variant forms that GB eliminated map to the form GB kept.
        for s in semantic_candidates(ch):
            if s != ch and gb2312_code(s) is not None:
                return gb2312_code(s), "simp2312"
    if use_converters:
        # A GB2312 form before a GBK code: the variant fields read backwards, then
        # the simplified form of the public converters.
        for s in reverse_candidates(ch) + converter_candidates(ch):
            if s != ch and gb2312_code(s) is not None:
                return gb2312_code(s), "simp2312"
    if same is not None:
        return same, "sameGBK"
    for s in simplified_candidates(ch):
        if s != ch and GBK.encode(s) is not None:
            return GBK.encode(s), "simpGBK"
    return NO_COUNTERPART, "none"


def big5_to_gb_symbol(code):
    ch = decode_big5(code)
    if ch is None:
        return NO_COUNTERPART, "none"
    same = GBK.encode(ch)
    if same is not None:
        return same, "same2312" if is_gb2312_code(same) else "sameGBK"
    similar = similar_symbol(ch, lambda c: gb2312_code(c))
    if similar is not None:
        return similar, "similar"
    return NO_COUNTERPART, "none"


def box_directions(name):
    words = name.replace("BOX DRAWINGS ", "").split()
    dirs = set()
    for w in words:
        dirs |= {"UP": {"U"}, "DOWN": {"D"}, "LEFT": {"L"}, "RIGHT": {"R"},
                 "VERTICAL": {"U", "D"}, "HORIZONTAL": {"L", "R"}}.get(w, set())
    return frozenset(dirs)


_LIGHT_BOX = {}
for _cp in range(0x2500, 0x2580):
    _name = unicodedata.name(chr(_cp), "")
    if _name.startswith("BOX DRAWINGS LIGHT ") and "DASH" not in _name and "ARC" not in _name \
            and "DIAGONAL" not in _name:
        _LIGHT_BOX.setdefault(box_directions(_name), chr(_cp))


SIMILAR_EXTRA = {"∶": "：", "‖": "∥", "〖": "【", "〗": "】", "≤": "≦", "≥": "≧", "≈": "≒", "〓": "═"}


def similar_symbol(ch, encode):
    """A look-alike symbol: the compatibility form, a listed look-alike, or the light
    line for a heavy line of the same directions."""
    tries = [unicodedata.normalize("NFKC", ch)]
    if ch in SIMILAR_EXTRA:
        tries.append(SIMILAR_EXTRA[ch])
    name = unicodedata.name(ch, "")
    if name.startswith("BOX DRAWINGS HEAVY") and "DASH" not in name and box_directions(name) in _LIGHT_BOX:
        tries.append(_LIGHT_BOX[box_directions(name)])
    for t in tries:
        if len(t) == 1 and t != ch:
            code = encode(t)
            if code is not None:
                return code
    return None


BIG5_RANGES = [
    # (name, first, last, kind, expected counts)
    ("symbols", 0xA140, 0xA3BF, "symbol",
     {"same2312": 248, "sameGBK": 117, "similar": 42, "none": 1}),
    ("no characters", 0xA3C0, 0xA3FE, "empty", {"none": 63}),
    ("frequent characters", 0xA440, 0xC67E, "char",
     {"same2312": 3318, "simp2312": 1973, "sameGBK": 110}),
    ("ETen block", 0xC6A1, 0xC8FE, "empty", {"none": 406, "similar": 1, "same2312": 1}),
    ("less frequent characters", 0xC940, 0xF9D5, "char",
     {"same2312": 1053, "simp2312": 698, "sameGBK": 5899, "simpGBK": 2}),
    ("ETen characters and box drawing", 0xF9D6, 0xF9FE, "char",
     {"sameGBK": 38, "simp2312": 2, "same2312": 1}),
    ("user-defined area", 0xFA40, 0xFEFE, "empty", {"none": 785}),
]
BIG5_TOTALS = {"same2312": 4621, "sameGBK": 6164, "simp2312+simpGBK+similar": 2718, "none": 1255}


def build_big5_to_gb():
    table = [None] * BIG5_SIZE
    kinds = [None] * BIG5_SIZE
    per_range = []
    for name, lo, hi, kind, expected in BIG5_RANGES:
        counts = Counter()
        for code in big5_codes(lo, hi):
            if code in BIG5_FIXED:
                value, cat = BIG5_FIXED[code]
            elif kind == "empty":
                value, cat = NO_COUNTERPART, "none"
            elif kind == "symbol":
                value, cat = big5_to_gb_symbol(code)
            elif 0xF9D6 <= code:
                # The ETen characters keep their own character; box drawing too.
                ch = decode_big5(code)
                value, cat = GBK.encode(ch), "sameGBK"
                if value is not None and is_gb2312_code(value):
                    cat = "same2312"
            else:
                value, cat = big5_to_gb_char(code, use_semantic=True, use_converters=code < 0xC940)
            i = big5_index(code)
            table[i], kinds[i] = value, cat
            counts[cat] += 1
        per_range.append((name, lo, hi, expected, counts))
    assert all(v is not None for v in table)
    return table, kinds, per_range


# ---------------------------------------------------------------- GB -> Big5

GB_FIXED = {
    # code or ("index", n): (Big5 code, category)
    0xA1A1: (NO_COUNTERPART, "none"),
    0xA1A2: (0xA142, "same"),
    0xA4A1: (0xC6E7, "same"),
    0xA1A4: (0xA145, "similar"),
    0xB0A1: (0xB0DA, "same"),
    0xCAB5: (0xB9EA, "trad"),
    0xCEAA: (0xACB0, "trad"),
    0xD3E0: (0xBE6C, "trad"),
    0xBAF3: (0xABE1, "trad"),
    0xD5EB: (0xB077, "trad"),
    0xC3B8: (WHITE_SQUARE, "square"),
    0xCCAA: (WHITE_SQUARE, "square"),
    0xD8E9: (0x8BC7, "same"),
    0xD9A3: (0xA741, "trad"),
    0xDFC7: (0xA564, "trad"),
    0xF7FE: (NO_COUNTERPART, "none"),
}
# Positions that no GB2312 character occupies, with codes of their own.
GB_FIXED_INDEX = {gb_index(0xD7FA + i): (0x9657 + i, "other") for i in range(5)}
GB_FIXED_INDEX[gb_index(0xDEB9)] = (0xB943, "trad")  # the formula's slot of DE B9
GB_FIXED_INDEX[8178] = (0xC2C8, "other")
GB_FIXED_INDEX[GB_SPECIAL_INDEX] = (NO_COUNTERPART, "none")

GB_RANGES = [
    ("rows A1-A9 (symbols)", 0, 845, {"same": 416, "similar": 50, "none": 380}),
    ("rows AA-AF (empty)", 846, 1409, {"none": 564}),
    ("rows B0-D7 (level-1 characters)", 1410, 5169, {"same": 2448, "trad": 1305, "square": 2, "other": 5}),
    ("rows D8-F7 (level-2 characters)", 5170, 8177,
     {"same": 1839, "trad": 1049, "square": 119, "none": 1}),
    ("rows F8-FE (empty)", 8178, 8835, {"none": 657, "other": 1}),
    ("beyond GB2312", 8836, 12999, {"none": 4164}),
    ("DE B9 special pair", 13000, 13000, {"none": 1}),
]
GB_TOTALS = {"same": 4703, "trad+similar": 2404, "square": 121, "none": 5767, "other": 6}


def gb_to_big5_char(ch, level2):
    own = encode_big5(ch, allow_hk_radical=level2)
    for t in traditional_candidates(ch):
        if t == ch:
            # The character is its own preferred traditional form.
            if own is not None:
                return own, "same"
            continue
        code = encode_big5(t)
        if code is not None and not in_eten(code):
            return code, "trad"
    if own is not None:
        return own, "same"
    # A substitute of like shape: a semantic variant of the character or of a
    # traditional form.
    for base in [ch] + traditional_candidates(ch):
        for t in semantic_candidates(base):
            code = encode_big5(t)
            if code is not None and not in_eten(code):
                return code, "trad"
    # The traditional form of the public converters.
    for t in traditional_converter_candidates(ch):
        code = encode_big5(t)
        if code is not None and not in_eten(code):
            return code, "trad"
    code = like_sound_and_shape(ch)
    if code is not None:
        return code, "trad"
    return WHITE_SQUARE, "square"


_SOUND_INDEX = None


def like_sound_and_shape(ch):
    """The most frequent Big5 character read alike and filed under the same radical."""
    global _SOUND_INDEX
    if _SOUND_INDEX is None:
        _SOUND_INDEX = {}
        for code in big5_codes(0xA440, 0xC67E):
            c = decode_big5(code)
            key = (READING.get(c), RADICAL.get(c))
            if None not in key:
                _SOUND_INDEX.setdefault(key, code)
    key = (READING.get(ch), RADICAL.get(ch))
    return _SOUND_INDEX.get(key) if None not in key else None


def gb_to_big5_symbol(ch):
    code = encode_big5(ch)
    if code is not None:
        return code, "same"
    similar = similar_symbol(ch, encode_big5)
    if similar is not None:
        return similar, "similar"
    return NO_COUNTERPART, "none"


def build_gb_to_big5():
    table = [NO_COUNTERPART] * GB_SIZE
    kinds = ["none"] * GB_SIZE
    for lead in range(0xA1, 0xF8):
        for trail in range(0xA1, 0xFF):
            code = (lead << 8) | trail
            i = gb_index(code)
            if code in GB_FIXED:
                table[i], kinds[i] = GB_FIXED[code]
                continue
            # Emptiness by GB2312 itself; the character by GBK, as the game's text is GBK.
            if GB2312.decode(code) is None:
                continue
            ch = GBK.decode(code)
            if lead <= 0xA9:
                table[i], kinds[i] = gb_to_big5_symbol(ch)
            else:
                table[i], kinds[i] = gb_to_big5_char(ch, level2=lead >= 0xD8)
    for i, (value, cat) in GB_FIXED_INDEX.items():
        table[i], kinds[i] = value, cat
    per_range = []
    for name, lo, hi, expected in GB_RANGES:
        per_range.append((name, lo, hi, expected, Counter(kinds[lo:hi + 1])))
    return table, kinds, per_range


# ---------------------------------------------------------------- GBK character forms

def gbk_codes():
    for lead in range(0x81, 0xFF):
        for trail in range(0x40, 0xFF):
            if trail != 0x7F:
                yield (lead << 8) | trail


def build_form_maps(big5_to_gb, gb_to_big5):
    """One-to-one maps over GBK: simplified -> traditional and traditional -> simplified.
    The built-in code tables' choices win where they name a form, so that the two ways
    of converting a text agree."""
    to_trad, to_simp = {}, {}
    for code in gbk_codes():
        ch = GBK.decode(code)
        if ch is None or not unicodedata.name(ch, "").startswith("CJK"):
            continue
        # The first candidate that GBK holds is the form; it may be the character itself.
        for t in traditional_candidates(ch):
            tc = GBK.encode(t)
            if tc is not None:
                if t != ch:
                    to_trad[code] = tc
                break
        for s in TS.get(ch, []) + variants("kSimplifiedVariant", ch):
            sc = GBK.encode(s)
            if sc is not None:
                if s != ch:
                    to_simp[code] = sc
                break
    # The built-in tables' simplified forms and traditional forms.
    for code in big5_codes(0xA440, 0xF9D5):
        if 0xC6A1 <= code <= 0xC8FE:
            continue
        ch = decode_big5(code)
        trad_gbk = GBK.encode(ch) if ch else None
        simp = big5_to_gb[big5_index(code)]
        if trad_gbk is not None and simp not in (NO_COUNTERPART, trad_gbk):
            to_simp[trad_gbk] = simp
    for anchor_gb, anchor_trad in ((0xC2F2, "買"), (0xD3E0, "餘"), (0xBAF3, "後")):
        to_trad[anchor_gb] = GBK.encode(anchor_trad)
    return sorted(to_trad.items()), sorted(to_simp.items())


# ---------------------------------------------------------------- checks and output

# The counts are the reference tables' own; every count that differs fails the run. Where
# no public source gives the reference's choice the difference stays, and --gaps lists,
# for each category that holds more entries than the reference, the codes it holds, so
# that the codes among them which the reference maps otherwise can be named.


def report(title, per_range, failures):
    print(f"== {title}")
    for name, lo, hi, expected, counts in per_range:
        total = sum(counts.values())
        exp_total = sum(expected.values())
        print(f"  {name} [{lo:#x}..{hi:#x}] total {total} (expected {exp_total})")
        if total != exp_total:
            failures.append(f"{title} {name}: total {total} != {exp_total}")
        for cat in sorted(set(expected) | set(counts)):
            got, want = counts.get(cat, 0), expected.get(cat, 0)
            gap = got - want
            print(f"    {cat:10s} {got:6d} / {want:6d}" + (f"  gap {gap:+d}" if gap else ""))
            if gap:
                failures.append(f"{title} {name} {cat}: {got} != {want}")


def big5_rule(ch):
    """Which source gave a Big5 character its GB code (for the gap listing)."""
    if ch is None:
        return "no character"
    if any(s != ch and gb2312_code(s) is not None for s in simplified_candidates(ch)):
        return "simplified form"
    if gb2312_code(ch) is not None:
        return "same character"
    if any(s != ch and gb2312_code(s) is not None for s in semantic_candidates(ch)):
        return "semantic or Z variant"
    if any(s != ch and gb2312_code(s) is not None for s in reverse_candidates(ch)):
        return "named as a variant"
    if any(s != ch and gb2312_code(s) is not None for s in converter_candidates(ch)):
        return "converter"
    return "own GBK code"


def gb_rule(ch):
    """Which source gave a GB character its Big5 code (for the gap listing)."""
    if ch is None:
        return "no character"
    trad = traditional_candidates(ch)
    if not trad:
        return "no traditional form"
    if trad[0] == ch:
        return "own form first" + (", others too" if len(trad) > 1 else "")
    return "traditional form" + (", own form too" if ch in trad else "")


def list_gaps(title, per_range, kinds, table, entries, decode, rule, out):
    """For each category holding more entries than the reference: its codes, characters,
    values and the source that chose them, one line each. entries(lo, hi) yields (code,
    table index)."""
    for name, lo, hi, expected, counts in per_range:
        for cat in sorted(counts):
            if counts[cat] <= expected.get(cat, 0):
                continue
            lines = []
            for code, i in entries(lo, hi):
                if kinds[i] == cat:
                    ch = decode(code)
                    lines.append((rule(ch), f"{code:04X} {ch or '?'} -> {table[i]:04X}"))
            by_rule = Counter(r for r, _ in lines)
            out.write(f"## {title} {name}: {cat} holds {counts[cat]}, the reference {expected.get(cat, 0)}; "
                      + ", ".join(f"{n} by {r}" for r, n in sorted(by_rule.items())) + "\n")
            for r, line in sorted(lines):
                out.write(f"{line}  [{r}]\n")


def big5_entries(lo, hi):
    return ((code, big5_index(code)) for code in big5_codes(lo, hi))


def gb_entries(lo, hi):
    for i in range(lo, hi + 1):
        yield ((i // 94 + 0xA1) << 8 | (i % 94 + 0xA1)) if i < 8836 else i, i


def check_fixed(table, fixed, index_of, title, failures):
    for key, (value, _) in fixed.items():
        if table[index_of(key)] != value:
            failures.append(f"{title}: {key:#x} holds {table[index_of(key)]:#x}, not {value:#x}")


def c_array(name, values, per_line=12):
    lines = [f"uint16_t {name}[{len(values)}] = {{"]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(f"0x{v:04X}" for v in values[i:i + per_line]) + ",")
    lines.append("};")
    return "\n".join(lines)


def c_pairs(name, pairs, per_line=6):
    lines = [f"const CharFormPair {name}[{len(pairs)}] = {{"]
    for i in range(0, len(pairs), per_line):
        lines.append("    " + ", ".join(f"{{0x{a:04X}, 0x{b:04X}}}" for a, b in pairs[i:i + per_line]) + ",")
    lines.append("};")
    return "\n".join(lines)


HEADER = """// Generated by tools/codetables/generate.py from the C library's iconv tables, OpenCC's
// character tables and the Unihan variants. Do not edit; change the script and rerun it.
"""


def write_outputs(out_dir, gb_table, big5_table, to_trad, to_simp):
    with open(os.path.join(out_dir, "code_tables_data.cpp"), "w", encoding="utf-8") as f:
        f.write(HEADER)
        f.write('#include "text/code_tables.h"\n\n')
        f.write("// Built-in contents; the font patch entries overwrite single entries at start-up.\n")
        f.write(c_array("GbToBig5Table", gb_table) + "\n\n")
        f.write(c_array("Big5ToGbTable", big5_table) + "\n")
    with open(os.path.join(out_dir, "char_form_map_data.cpp"), "w", encoding="utf-8") as f:
        f.write(HEADER)
        f.write('#include "text/char_form_map.h"\n\n')
        f.write("// Sorted by the first code of each pair.\n")
        f.write(c_pairs("kSimplifiedToTraditional", to_trad) + "\n")
        f.write(f"const std::size_t kSimplifiedToTraditionalCount = {len(to_trad)};\n\n")
        f.write(c_pairs("kTraditionalToSimplified", to_simp) + "\n")
        f.write(f"const std::size_t kTraditionalToSimplifiedCount = {len(to_simp)};\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "..", "src", "text"))
    parser.add_argument("--check", action="store_true", help="print and check the counts, write nothing")
    parser.add_argument("--gaps", metavar="FILE", help="list the codes of every category above its count")
    args = parser.parse_args()

    failures = []
    big5_table, big5_kinds, big5_ranges = build_big5_to_gb()
    gb_table, gb_kinds, gb_ranges = build_gb_to_big5()
    report("Big5ToGbTable", big5_ranges, failures)
    report("GbToBig5Table", gb_ranges, failures)
    check_fixed(big5_table, BIG5_FIXED, big5_index, "Big5ToGbTable", failures)
    check_fixed(gb_table, GB_FIXED, gb_index, "GbToBig5Table", failures)
    check_fixed(gb_table, GB_FIXED_INDEX, lambda i: i, "GbToBig5Table", failures)
    for title, kinds, totals in (("Big5ToGbTable", big5_kinds, BIG5_TOTALS), ("GbToBig5Table", gb_kinds, GB_TOTALS)):
        counts = Counter(kinds)
        for key, want in totals.items():
            got = sum(counts.get(k, 0) for k in key.split("+"))
            print(f"  {title} all {key}: {got} / {want}")
    markers = (Counter(big5_table)[NO_COUNTERPART], Counter(gb_table)[NO_COUNTERPART], Counter(gb_table)[WHITE_SQUARE])
    print(f"  0x2020 in Big5ToGbTable {markers[0]}, in GbToBig5Table {markers[1]}; 0xA1BC in GbToBig5Table {markers[2]}")

    if args.gaps:
        with open(args.gaps, "w", encoding="utf-8") as out:
            list_gaps("Big5ToGbTable", big5_ranges, big5_kinds, big5_table, big5_entries, decode_big5,
                      big5_rule, out)
            list_gaps("GbToBig5Table", gb_ranges, gb_kinds, gb_table, gb_entries,
                      lambda c: GBK.decode(c) if c < 0x10000 else None, gb_rule, out)

    to_trad, to_simp = build_form_maps(big5_table, gb_table)
    print(f"== character forms: {len(to_trad)} simplified->traditional, {len(to_simp)} traditional->simplified")

    if failures:
        print("\nFAILED:\n  " + "\n  ".join(failures))
    if not args.check:
        write_outputs(args.out, gb_table, big5_table, to_trad, to_simp)
        print(f"written to {os.path.normpath(args.out)}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
