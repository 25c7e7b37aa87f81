#!/usr/bin/env python3
"""Writes the game's built-in tunes from a readable score and checks their figures.

Score tokens: a note letter (upper case: the octave from middle C, lower case:
the octave above, each ',' one octave lower), then the length (2, 4, 8, 16,
32), and an optional '.'; 'z' is a rest. '|' marks bar lines and is ignored.
Prints the C++ table lines of built_in_tunes.cpp.
"""
import re
import sys

OFFSETS = {'C': 1, 'D': 3, 'E': 5, 'F': 6, 'G': 8, 'A': 10, 'B': 12}


def to_notation(token):
    m = re.fullmatch(r"([A-Ga-gz])(,*)(\d+)(\.?)", token)
    if not m:
        raise SystemExit("bad token " + token)
    letter, commas, length, dot = m.groups()
    if letter == 'z':
        return 'PL' + length + dot
    octave = (4 if letter.islower() else 3) - len(commas)
    return letter.upper() + ('' if octave == 3 else str(octave)) + 'L' + length + dot


def figures(line, ticks_per_quarter):
    notes = []
    for word in line.split(' '):
        m = re.fullmatch(r"\.?([A-GP])(\d?)L(\d+)(\.?)", word)
        letter, octave, length, dot = m.groups()
        pitch = 0 if letter == 'P' else OFFSETS[letter] + 12 * (int(octave or 3) - 1)
        ticks = 4 * ticks_per_quarter / int(length) * (1.5 if dot else 1.0)
        notes.append((pitch, int(ticks + 0.5)))
    return notes


def split_lines(words, count, width):
    """Splits the words into exactly `count` lines, each at most `width`
    characters, as even as possible (breaks at '|' preferred)."""
    n = len(words)
    best = {}

    def cost(i, j):
        text = ' '.join(w for w in words[i:j] if w != '|')
        if len(text) > width or not text:
            return None
        penalty = 0 if (j == n or words[j] == '|' or words[j - 1] == '|') else 40
        return (width - len(text)) ** 2 + penalty

    import functools

    @functools.lru_cache(maxsize=None)
    def solve(i, k):
        if k == 0:
            return (0, ()) if i == n else None
        result = None
        for j in range(i + 1, n + 1):
            c = cost(i, j)
            if c is None:
                if len(' '.join(words[i:j])) > width + 20:
                    break
                continue
            rest = solve(j, k - 1)
            if rest is None:
                continue
            total = c + rest[0]
            if result is None or total < result[0]:
                result = (total, (j,) + rest[1])
        return result

    sys.setrecursionlimit(10000)
    solution = solve(0, count)
    if solution is None:
        raise SystemExit("cannot split into %d lines of %d" % (count, width))
    lines, start = [], 0
    for end in solution[1]:
        lines.append(' '.join(w for w in words[start:end] if w != '|'))
        start = end
    return lines


def build(name, tempo_line, line2, score, line_count, width, tpq, want_notes, want_ticks):
    words = []
    for token in score.replace("|", " | ").split():
        words.append('|' if token == '|' else to_notation(token))
    while words and words[0] == '|':
        words.pop(0)
    body = split_lines(words, line_count - 2, width)
    lines = [tempo_line, line2] + body
    notes = [n for line in lines[1:] for n in figures(line, tpq)]
    count, ticks = len(notes), sum(t for _, t in notes)
    pitches = [p for p, _ in notes if p]
    status = 'ok' if (count, ticks) == (want_notes, want_ticks) else 'WRONG'
    print(f"// {name}: {count} notes (want {want_notes}), {ticks} ticks (want {want_ticks}), "
          f"pitches {min(pitches)}..{max(pitches)}, widest {max(len(l) for l in lines)} {status}",
          file=sys.stderr)
    return lines
