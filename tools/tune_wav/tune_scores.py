#!/usr/bin/env python3
"""The scores of the four built-in tunes (see compose_tunes.py)."""
from compose_tunes import build

# schmus.mus: "Curtain Up", an original fanfare-like march in C major for the
# opening. The given motif (G A A G F, twice) is answered by a rising arpeggio,
# repeated a step higher, then runs up to a full cadence on C.
SCHMUS = """
E4 G4 c2 | B4 A4 G2 |
A4 B4 B8 A16 G4 F4 E4 D2 |
E4 F4 G4 A4 | G4 F4 E4 D4 |
C4 E4 G4 c4 | B4 G4 A4 B4 |
c8 B8 A8 G8 A8 B8 c4 | d8 c8 B8 A8 G4 G4 |
A8 B8 c4 e8 d8 B4 | c2 C2 |
"""

# music1.mus: "Letter Polka", an original polka in C major, AABB then A with
# a short tag: the given opening bar E E G e d leads a two-bar phrase that
# closes on the dominant, answered by a phrase closing on C; the B part is
# broken chords over F, C, Dm and G.
A1 = "c16 B16 A16 G16 A8 c8 | d16 c16 A16 c16 f8 d8 | e16 d16 c16 B16 A8 G8 |"
A2 = " E8 E8 G8 e16 d16 | c16 B16 A16 G16 A8 c8 | B16 d16 g16 f16 e16 d16 c16 B16 |"
B1 = ("A16 c16 f16 c16 A16 c16 f16 c16 | G16 c16 e16 c16 G16 c16 e16 c16 |"
      " F16 A16 d16 A16 F16 A16 d16 f16 | e8 d8 B8 G8 |"
      " A16 c16 f16 e16 d16 c16 B16 A16 | G16 c16 e16 g16 e8 c8 |"
      " d16 e16 f16 d16 B16 c16 d16 B16 |")
A1_LAST = "c16 B16 A16 G16 A8 c8 | d16 c16 A16 c16 f8 d8 | e8 c16 B16 A8 G8 |"
MUSIC1 = (A1 + A2 + " c8 G8 C8 G8 |"
          " E8 E8 G8 e16 d16 |" + A1 + A2 + " c8 G8 c4 |"
          + B1 + " c8 G8 E8 G8 |" + B1 + " c8 G8 c4 |"
          " E8 E8 G8 e16 d16 |" + A1_LAST + " E8 E8 G8 e16 d16 | B16 d16 g8 e16 d16 c16 B16 |"
          " e16 d8 c4 | z2 z8")

# music2.mus: "The Lettered Reel", an original reel in A minor with the given
# pentatonic opening bar; the A part turns between Am and G and cadences on A,
# the B part climbs to the C major side and comes back down.
RA = (" A8 A16 B16 c16 B16 A16 G16 | G8 B16 d16 g16 d16 B16 d16 |"
      " e16 d16 B16 G16 A16 G16 E16 D16 | E16 A16 A8 B16 A16 c16 A16 |"
      " e16 A16 c16 A16 B16 A16 G16 B16 | d16 B16 G16 B16 A16 G16 E16 G16 |")
RA_START = " G16 A16 G16 E16 D16 C16 D16 E16 |"
RB = (" c16 B16 c16 d16 e8 c8 | d16 c16 d16 e16 g8 d8 | e16 d16 c16 d16 e16 A16 A8 |"
      " G16 A16 B16 c16 d16 B16 G16 B16 | c16 B16 c16 d16 e8 c8 | d16 c16 d16 e16 g8 e8 |"
      " e16 d16 c16 B16 A16 G16 E16 G16 |")
RB2 = RB.replace("c16 B16 c16 d16 e8 c8 | d16 c16 d16 e16 g8 e8",
                 "c8 c16 d16 e8 c8 | d8 d16 e16 g8 e8")
MUSIC2 = (RA + " E16 D16 C16 D16 E8 A8 |"
          + RA_START + RA + " E16 D16 C16 D16 E8 A8 |"
          + RB + " A16 G16 E16 G16 A8 B8 |"
          + RB2 + " A16 G16 E16 G16 A8 A8 |"
          + RA_START + RA + " E16 D16 C16 D16 E8 A8 |"
          " e8 c16 A16 B16 A16 G16 B16 | d16 B16 G16 B16 A16 G16 E16 G16 |"
          " E16 G16 A16 B16 c8 A16 G16 | E16 A8 | z2 z8")

# music3.mus: "Sixteen Keys Rag", an original ragtime two-step in C major:
# the given vamp (a quick turn over octave Gs) leads to a C theme, a middle
# part through Am, G and F, and the theme again with more turns.
T1 = (" C16 E16 G16 c8 G16 E16 G16 | A32 G32 E32 G32 c8 E8 G8 |"
      " F16 A16 c16 f8 c16 A16 c16 | A32 G32 F32 A32 c8 A8 F8 |"
      " E16 G16 c16 e8 d16 c16 B16 | A16 B16 c16 d8 G16 A16 B16 |"
      " d16 c16 B16 A16 G16 F16 E16 D16 |")
U1 = (" A16 c16 e16 A16 c16 e16 A16 c16 | e8 d16 c16 B16 A16 G16 A16 |"
      " G16 B16 d16 G16 B16 d16 G16 B16 | d8 c16 B16 A16 G16 E16 G16 |"
      " F16 A16 c16 F16 A16 c16 f16 c16 | e8 c16 G16 E8 C8 |"
      " D16 F16 G16 B16 d16 f16 g8 | A32 G32 E32 G32 G,8 G,,8 G,8 |")
T2 = (" C16 E16 G16 c16 d16 c16 B16 c16 | A32 G32 E32 G32 c16 d16 e8 G8 |"
      " F16 A16 c16 f16 e16 c16 A16 c16 | A32 G32 F32 A32 c16 B16 A8 F8 |"
      " E16 G16 c16 e16 f16 d16 c16 B16 | A16 B16 c16 d16 e32 d32 G16 A16 B16 |"
      " d16 c16 B16 A16 G16 F16 E16 D16 |")
MUSIC3 = ("G,,8. G,16 B,8 |" + T1 + " C8 G,8 C4 |" + U1 + T2 + " C8 G,16 A,16 B,16 C16 D16 E16 |"
          " A32 G32 E32 G32 G,8 G,,8 G,8 | A32 G32 E32 G32 c8 G8 E8 | c4 | z2 z8")

TUNES = [
    ("schmus.mus", "120", "GL4 AL4 .AL8 GL16 FL4 GL4 AL4 .AL8 GL16 FL4", SCHMUS, 8, 50, 8, 61, 442),
    ("music1.mus", "62", "EL8 EL8 GL8 E4L16 D4L16", MUSIC1, 24, 70, 16, 237, 1284),
    ("music2.mus", "65", "AL8 GL16 AL16 GL16 EL16 DL16 CL16 DL16 EL16", MUSIC2, 28, 70, 16, 308,
     1436),
    ("music3.mus", "65", "AL32 GL32 EL32 GL32 G2L8 G1L8 G2L8 AL32 GL32 EL32 GL32", MUSIC3, 26, 70,
     16, 205, 952),
]

if __name__ == "__main__":
    for name, tempo, line2, score, count, width, tpq, notes, ticks in TUNES:
        lines = build(name, tempo, line2, score, count, width, tpq, notes, ticks)
        print(f"// {name}")
        for line in lines:
            print(f'    "{line}",')
