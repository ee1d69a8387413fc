# Writes core/text/letter_tables.inc: the lower-case ranges, the joining ranges and the letters without their accents
# that core/text/letter_case.cpp uses.
# Run with the Python whose Unicode data should be used (python3 tools/make_letter_tables.py); it names the version.
import os
import sys
import unicodedata

# Scripts whose capitals a captured word may start with; simple (one unit to one unit) mappings only.
CASED_BLOCKS = [
    (0x0000, 0x024F),  # ASCII, Latin-1, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x0400, 0x052F),  # Cyrillic and its supplement
    (0x0531, 0x0556),  # Armenian capitals
    (0x1E00, 0x1EFF),  # Latin Extended Additional (Vietnamese among others)
    (0xFF21, 0xFF3A),  # fullwidth Latin capitals
]


def simple_lower(c):
    if c == 0x0130:  # the full mapping adds a combining dot; the simple one is plain i
        return 0x0069
    lowered = chr(c).lower()
    return ord(lowered) if len(lowered) == 1 else c


def lower_ranges():
    mapping = {c: simple_lower(c) for a, b in CASED_BLOCKS for c in range(a, b + 1) if simple_lower(c) != c}
    codes = sorted(mapping)
    ranges, i = [], 0
    while i < len(codes):
        first, delta = codes[i], mapping[codes[i]] - codes[i]
        best = (i, 1)
        for step in (1, 2):
            j = i
            while j + 1 < len(codes) and codes[j + 1] == codes[j] + step and mapping[codes[j + 1]] - codes[j + 1] == delta:
                j += 1
            if j > best[0]:
                best = (j, step)
        ranges.append((first, codes[best[0]], delta, best[1]))
        i = best[0] + 1
    # The program looks a unit up by binary search, so the spans must not overlap.
    assert all(b[0] > a[1] for a, b in zip(ranges, ranges[1:]))
    return ranges


def joining_ranges():
    def joins(c):
        return unicodedata.category(chr(c)) in ('Mn', 'Mc', 'Me') or c in (0x200C, 0x200D)
    ranges, start = [], None
    for c in range(0x110000):
        if joins(c) and start is None:
            start = c
        elif not joins(c) and start is not None:
            ranges.append((start, c - 1))
            start = None
    return ranges


# Scripts whose accented letters a captured word may lack ("perche" for perché): Latin and Greek, where an
# accent marks stress or a sound of the same letter. Letters such as Cyrillic й are letters of their own.
ACCENTED_BLOCKS = [
    (0x00C0, 0x024F),  # Latin-1, Latin Extended-A and -B
    (0x0370, 0x03FF),  # Greek
    (0x1E00, 0x1EFF),  # Latin Extended Additional
    (0x1F00, 0x1FFF),  # Greek Extended
]


def unaccented(c):
    # The letter its canonical decomposition starts with, when all that follows it is combining marks.
    decomposed = unicodedata.normalize('NFD', chr(c))
    if len(decomposed) < 2 or not all(unicodedata.category(m) == 'Mn' for m in decomposed[1:]):
        return c
    base = ord(decomposed[0])
    return base if base < 0x10000 else c


def unaccented_letters():
    return [(c, unaccented(c)) for a, b in ACCENTED_BLOCKS for c in range(a, b + 1) if unaccented(c) != c]


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'core', 'letter_tables.inc')
    lines = [f'// Made by tools/make_letter_tables.py from Unicode {unicodedata.unidata_version}; do not edit by hand.',
             '// Capitals in order: first, last, difference to the lower case, step (2: every other unit is a capital).',
             'constexpr LowerRange LowerRanges[] = {']
    for first, last, delta, step in lower_ranges():
        lines.append(f'    {{0x{first:04X}, 0x{last:04X}, {delta}, {step}}},')
    lines += ['};', '', '// Combining marks, variation selectors and joiners: first and last code point, in order.',
              'constexpr JoiningRange JoiningRanges[] = {']
    joining = joining_ranges()
    for i in range(0, len(joining), 4):
        lines.append('    ' + ' '.join(f'{{0x{a:04X}, 0x{b:04X}}},' for a, b in joining[i:i + 4]))
    lines += ['};', '', '// Accented Latin and Greek letters and the letter each is without its accents, in order.',
              'constexpr UnaccentedLetter UnaccentedLetters[] = {']
    letters = unaccented_letters()
    for i in range(0, len(letters), 6):
        lines.append('    ' + ' '.join(f'{{0x{a:04X}, 0x{b:04X}}},' for a, b in letters[i:i + 6]))
    lines.append('};')
    with open(out, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    print(f'{out}: {len(lower_ranges())} lower-case ranges, {len(joining)} joining ranges', file=sys.stderr)


main()
