#!/usr/bin/env python3
"""Writes the SVG sources of the shop's order art into assets/art/.

    python3 tools/art/order_art.py            # rewrites every file it owns
    python3 tools/art/order_art.py --check    # exit 1 when a committed file differs from what it writes

The files it writes are the committed sources (the build rasterises them like any other picture);
run it again after changing it and commit both. It owns these names:

    pouch_shape_<k>   (k = 0..5)  400 x 400  a pouch kind's silhouette (case shape k): the mask its fabric is cut to
    pouch_trim_<k>                400 x 400  what lies over the fabric: outline, zipper, stitching, gloss
    fabric_<n>        (n = 0..34) 400 x 400  fabric patterns: seven kinds in five colourways
    sticker_<n>       (n = 0..13) 160 x 160  die-cut stickers
    diamond_<n>       (n = 0..6)  128 x 128  gems
    keychain_<n>      (n = 0..6)  160 x 220  charms on a ring; the ring's top, where it hangs, is (80, 14)
    order_card                    600 x 760  the card a customer's order is shown on
    mark_right, mark_wrong        120 x 120  the marks of a selection panel's options
    drag_area                     300 x 190  a stitched patch on the wall that shows where a held item may go

Standard library only. Colours come from the palette of docs/art.md.
"""
import math
import pathlib
import sys

ART = pathlib.Path(__file__).resolve().parents[2] / "assets" / "art"

INK = "#5B3A55"
CREAM = "#FFF6E9"
WHITE = "#FFFFFF"
BLUSH = "#FFE6EE"
ROSE = "#F4A9C4"
PETAL = "#FFB3CF"
MINT_MILK = "#A8EBD1"
BUTTER = "#FFE9A3"
SKY_MILK = "#B5DFF7"
LAVENDER = "#D6C6F7"
MINT_MIST = "#C9F0DE"
PINK, PINK_LIGHT, PINK_DEEP = "#FF6FA3", "#FF8FBA", "#D94F86"
MINT, MINT_LIGHT, MINT_DEEP = "#4FCB9C", "#7FE3BE", "#2FA57A"
GOLD, GOLD_LIGHT, GOLD_DEEP = "#FFC23D", "#FFE37A", "#E89B1A"
CHERRY = "#FF5E6C"
SKY, SKY_LIGHT = "#5DB8EE", "#8ED0F5"
LILAC, LILAC_LIGHT = "#A98BEA", "#C2AAF5"
BISCUIT = "#E9CFAE"
SKIN, CHEEK = "#FFD9C2", "#FF8FB0"



def write_outputs(outputs, tool, summary):
    """Writes every path: text of outputs, or with --check says which differ from what is committed.

    Returns the exit status: 1 when --check finds a file out of date."""
    check = "--check" in sys.argv[1:]
    stale = []
    for path, text in sorted(outputs.items()):
        if check:
            if not path.exists() or path.read_text() != text:
                stale.append(path.name)
        else:
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(text)
    if check and stale:
        print(f"out of date (run tools/art/{tool}): " + ", ".join(stale))
        return 1
    if not check:
        print(summary)
    return 0

def fmt(v):
    """A coordinate as short text: whole numbers without a point, others to one decimal."""
    v = round(v, 1)
    return str(int(v)) if v == int(v) else str(v)


def svg(width, height, comment, body, defs=""):
    lines = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">']
    text = ["  <!-- " + comment[0]] + ["       " + c for c in comment[1:]]
    text[-1] += " -->"
    lines += text
    if defs:
        lines.append("  <defs>")
        lines += ["    " + d for d in defs.strip("\n").split("\n")]
        lines.append("  </defs>")
    lines += ["  " + b for b in body.strip("\n").split("\n")]
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def comment_lines(text):
    """Wraps a comment to lines of at most 96 characters."""
    words, lines, line = text.split(), [], ""
    for w in words:
        if len(line) + len(w) + 1 > 92:
            lines.append(line)
            line = w
        else:
            line = f"{line} {w}" if line else w
    lines.append(line)
    return lines


def write_svg(files, name, width, height, comment, body, defs=""):
    files[name] = svg(width, height, comment_lines(comment), body, defs)


def gradient(gid, top, bottom):
    return (f'<linearGradient id="{gid}" x1="0" y1="0" x2="0" y2="1">\n'
            f'  <stop offset="0" stop-color="{top}"/>\n'
            f'  <stop offset="1" stop-color="{bottom}"/>\n'
            f"</linearGradient>")


def sparkle(cx, cy, r, fill, stroke=INK, width=3):
    k = 0.22 * r
    d = (f"M{fmt(cx)},{fmt(cy - r)} Q{fmt(cx + k)},{fmt(cy - k)} {fmt(cx + r)},{fmt(cy)} "
         f"Q{fmt(cx + k)},{fmt(cy + k)} {fmt(cx)},{fmt(cy + r)} Q{fmt(cx - k)},{fmt(cy + k)} {fmt(cx - r)},{fmt(cy)} "
         f"Q{fmt(cx - k)},{fmt(cy - k)} {fmt(cx)},{fmt(cy - r)} Z")
    outline = f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"' if width else ""
    return f'<path d="{d}" fill="{fill}"{outline}/>'


def heart_path(cx, cy, s):
    """A plump heart of width about 2s, centred on (cx, cy)."""
    p = lambda x, y: f"{fmt(cx + x * s)},{fmt(cy + y * s)}"
    return (f"M{p(0, 0.95)} C{p(-0.55, 0.6)} {p(-1, 0.2)} {p(-1, -0.3)} C{p(-1, -0.75)} {p(-0.6, -0.95)} {p(-0.3, -0.95)} "
            f"C{p(-0.12, -0.95)} {p(-0.02, -0.85)} {p(0, -0.62)} C{p(0.02, -0.85)} {p(0.12, -0.95)} {p(0.3, -0.95)} "
            f"C{p(0.6, -0.95)} {p(1, -0.75)} {p(1, -0.3)} C{p(1, 0.2)} {p(0.55, 0.6)} {p(0, 0.95)} Z")


def star_path(cx, cy, outer, inner, points=5, round_tips=0.18, rotate=-90):
    """A star with softened tips: each corner is a quadratic curve through it."""
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(rotate + i * 180 / points)
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    n = len(corners)
    d = []
    for i in range(n):
        prev, cur, nxt = corners[i - 1], corners[i], corners[(i + 1) % n]
        t = round_tips if i % 2 == 0 else round_tips * 0.6
        a = (cur[0] + (prev[0] - cur[0]) * t, cur[1] + (prev[1] - cur[1]) * t)
        b = (cur[0] + (nxt[0] - cur[0]) * t, cur[1] + (nxt[1] - cur[1]) * t)
        d.append(("M" if i == 0 else "L") + f"{fmt(a[0])},{fmt(a[1])} Q{fmt(cur[0])},{fmt(cur[1])} {fmt(b[0])},{fmt(b[1])}")
    return " ".join(d) + " Z"


# --- pouches ------------------------------------------------------------------------------------

def scaled_path(d, k):
    """An absolute path (M L H V Q C A Z) with every coordinate multiplied by k."""
    import re
    out, tokens = [], re.findall(r"[MLHVQCAZ]|-?\d+(?:\.\d+)?", d)
    i, cmd = 0, None
    counts = {"M": 2, "L": 2, "H": 1, "V": 1, "Q": 4, "C": 6, "A": 7, "Z": 0}
    while i < len(tokens):
        if tokens[i].isalpha():
            cmd = tokens[i]
            out.append(cmd)
            i += 1
            if cmd == "Z":
                continue
        n = counts[cmd]
        args = [float(t) for t in tokens[i:i + n]]
        i += n
        if cmd == "A":  # radii and end point scale; rotation and flags do not
            args = [args[0] * k, args[1] * k, args[2], args[3], args[4], args[5] * k, args[6] * k]
            out.append(" ".join([fmt(args[0]), fmt(args[1]), fmt(args[2]), str(int(args[3])), str(int(args[4]))]) +
                       f" {fmt(args[5])},{fmt(args[6])}")
        elif n == 1:
            out.append(fmt(args[0] * k))
        else:
            out.append(" ".join(f"{fmt(args[j] * k)},{fmt(args[j + 1] * k)}" for j in range(0, n, 2)))
    return " ".join(out)


# The pouch kinds are the case shapes the player chooses from (case_<k>.svg, drawn at 240 x 240):
# the same outlines at 400 x 400, so the pouch on an order card is the case the player makes.
# Each kind: its silhouette, the zipper and where its pull hangs, and extras drawn over the fabric.
CASE_SCALE = 400 / 240
POUCHES = [
    {"name": "the classic pouch",
     "case": "M60,78 H180 Q204,78 207,102 L214,168 Q217,194 190,194 H50 Q23,194 26,168 L33,102 Q36,78 60,78 Z"},
    {"name": "the heart pouch",
     "case": "M120,206 C82,182 34,152 34,104 C34,74 56,54 82,54 C100,54 112,64 120,78 C128,64 140,54 158,54 "
             "C184,54 206,74 206,104 C206,152 158,182 120,206 Z"},
    {"name": "the round pouch", "case": "M120,40 A82,82 0 1 1 119.9,40 Z"},
    {"name": "the star pouch",
     "case": "M120,34 Q130,34 136,52 L150,88 Q154,96 164,97 L202,101 Q222,104 208,120 L180,146 Q174,152 176,162 "
             "L186,198 Q190,218 172,208 L134,188 Q120,180 106,188 L68,208 Q50,218 54,198 L64,162 Q66,152 60,146 "
             "L32,120 Q18,104 38,101 L76,97 Q86,96 90,88 L104,52 Q110,34 120,34 Z"},
    {"name": "the cloud pouch",
     "case": "M66,196 Q28,196 28,160 Q28,128 60,124 Q58,84 96,78 Q116,48 148,62 Q180,60 186,96 Q214,100 214,136 "
             "Q222,196 176,196 Z"},
    {"name": "the kitty pouch",
     "case": "M58,92 L54,48 Q53,36 64,42 L98,70 H142 L176,42 Q187,36 186,48 L182,92 Q206,98 208,124 L210,170 "
             "Q212,196 186,196 H54 Q28,196 30,170 L32,124 Q34,98 58,92 Z",
     "extra": (f'<path d="M102,92 L106,140 L146,118 Z" fill="{PETAL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round" opacity="0.9"/>\n'
               f'<path d="M298,92 L294,140 L254,118 Z" fill="{PETAL}" stroke="{INK}" stroke-width="4" stroke-linejoin="round" opacity="0.9"/>')},
]
for _p in POUCHES:
    _p["body"] = scaled_path(_p["case"], CASE_SCALE)
    _p["zip"] = "M0,173 H400"      # the case's zipper at y 104, scaled
    _p["pull"] = (273, 173)        # and its pull at x 164


def pouch_files(files):
    for k, p in enumerate(POUCHES):
        write_svg(files, f"pouch_shape_{k}", 400, 400,
                  f"Pouch kind {k}, {p['name']}: its silhouette only. The game cuts a fabric to this "
                  f"shape's alpha and lays pouch_trim_{k} over it; the colour here is never seen.",
                  f'<path id="body" d="{p["body"]}" fill="{CREAM}"/>')

        zip_part = ""
        if p["zip"]:
            px, py = p["pull"]
            zip_part = (
                f'<!-- zipper: the track, its teeth, and the pull hanging at ({px}, {py}) -->\n'
                f'<g clip-path="url(#inside)">\n'
                f'  <path d="{p["zip"]}" fill="none" stroke="{INK}" stroke-width="18" stroke-linecap="round" opacity="0.85"/>\n'
                f'  <path d="{p["zip"]}" fill="none" stroke="{CREAM}" stroke-width="8" stroke-dasharray="5 7"/>\n'
                f'</g>\n'
                f'<path d="M{px},{py} V{py + 28}" stroke="{INK}" stroke-width="7" stroke-linecap="round"/>\n'
                f'<rect x="{px - 13}" y="{py + 22}" width="26" height="34" rx="10" fill="url(#gold)" stroke="{INK}" stroke-width="5"/>\n'
                f'<circle cx="{px}" cy="{py + 40}" r="4.5" fill="{INK}"/>\n'
                f'<circle cx="{px}" cy="{py}" r="9" fill="url(#gold)" stroke="{INK}" stroke-width="5"/>'
            )
        body = f'''<!-- shading: deeper at the bottom, light along the top, only on the fabric -->
<g clip-path="url(#inside)">
  <path d="{p["body"]}" fill="none" stroke="{INK}" stroke-width="40" opacity="0.10" transform="translate(0 16)"/>
  <rect x="0" y="240" width="400" height="160" fill="url(#deep)"/>
  <path d="{p["body"]}" fill="none" stroke="{WHITE}" stroke-width="22" opacity="0.22" transform="translate(6 10)"/>
</g>
<!-- stitching, inset from the edge -->
<g clip-path="url(#inside)">
  <path d="{p["body"]}" fill="none" stroke="{CREAM}" stroke-width="5" stroke-linecap="round" stroke-dasharray="18 14"
        transform="translate(200 207) scale(0.89) translate(-200 -207)" opacity="0.9"/>
</g>
{p.get("extra", "")}
{zip_part}
<!-- outline -->
<path d="{p["body"]}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<!-- gloss -->
<g clip-path="url(#inside)">
  <path d="M100,250 Q102,222 122,210" fill="none" stroke="{WHITE}" stroke-width="12" stroke-linecap="round" opacity="0.45"/>
</g>'''
        body = "\n".join(line for line in body.split("\n") if line.strip())
        defs = f'''<clipPath id="inside">
  <path d="{p["body"]}"/>
</clipPath>
{gradient("gold", GOLD_LIGHT, GOLD)}
<linearGradient id="deep" x1="0" y1="0" x2="0" y2="1">
  <stop offset="0" stop-color="{INK}" stop-opacity="0"/>
  <stop offset="1" stop-color="{INK}" stop-opacity="0.16"/>
</linearGradient>'''
        write_svg(files, f"pouch_trim_{k}", 400, 400,
                  f"Pouch kind {k}, {p['name']}: everything that lies over its fabric (shading, stitching, "
                  f"zipper or clasp, outline, gloss). Transparent where the fabric shows; it fits "
                  f"pouch_shape_{k} exactly.",
                  body, defs)


# --- fabrics ------------------------------------------------------------------------------------

# Five colourways: the ground, the print's colour, and a deeper tone for details.
COLOURWAYS = [
    ("pink", BLUSH, PINK_LIGHT, PINK_DEEP),
    ("mint", MINT_MIST, MINT, MINT_DEEP),
    ("sky", "#DDF0FB", SKY, "#3E98CF"),
    ("lilac", "#ECE4FC", LILAC, "#8568CF"),
    ("butter", "#FFF3C8", GOLD, GOLD_DEEP),
]
KINDS = ["stripes", "dots", "gingham", "hearts", "stars", "florals", "gradient"]


def fabric(kind, ground, print_, deep):
    """Defs and body of one fabric: a ground and a pattern tile over the whole picture."""
    if kind == "stripes":
        tile = (f'<pattern id="print" width="56" height="56" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">\n'
                f'  <rect width="24" height="56" fill="{print_}"/>\n'
                f'  <rect x="36" width="6" height="56" fill="{WHITE}" opacity="0.8"/>\n'
                f'</pattern>')
    elif kind == "dots":
        tile = (f'<pattern id="print" width="64" height="64" patternUnits="userSpaceOnUse">\n'
                f'  <circle cx="16" cy="16" r="12" fill="{print_}"/>\n'
                f'  <circle cx="48" cy="48" r="12" fill="{print_}"/>\n'
                f'  <circle cx="48" cy="16" r="4" fill="{WHITE}"/>\n'
                f'  <circle cx="16" cy="48" r="4" fill="{WHITE}"/>\n'
                f'</pattern>')
    elif kind == "gingham":
        tile = (f'<pattern id="print" width="60" height="60" patternUnits="userSpaceOnUse">\n'
                f'  <rect width="30" height="60" fill="{print_}" opacity="0.5"/>\n'
                f'  <rect width="60" height="30" fill="{print_}" opacity="0.5"/>\n'
                f'  <rect x="13" width="4" height="60" fill="{WHITE}" opacity="0.5"/>\n'
                f'</pattern>')
    elif kind == "hearts":
        tile = (f'<pattern id="print" width="80" height="80" patternUnits="userSpaceOnUse">\n'
                f'  <path d="{heart_path(20, 22, 13)}" fill="{print_}"/>\n'
                f'  <path d="{heart_path(60, 62, 13)}" fill="{print_}"/>\n'
                f'  <path d="{heart_path(60, 22, 7)}" fill="{WHITE}"/>\n'
                f'  <path d="{heart_path(20, 62, 7)}" fill="{WHITE}"/>\n'
                f'</pattern>')
    elif kind == "stars":
        # A night sky of the colourway: the print's colour is the ground, white and gold stars.
        tile = (f'<pattern id="print" width="96" height="96" patternUnits="userSpaceOnUse">\n'
                f'  <rect width="96" height="96" fill="{print_}"/>\n'
                f'  <path d="{star_path(26, 28, 17, 8)}" fill="{WHITE}"/>\n'
                f'  <path d="{star_path(74, 74, 17, 8)}" fill="{GOLD_LIGHT if print_ != GOLD else WHITE}"/>\n'
                f'  {sparkle(74, 24, 7, WHITE, width=0)}\n'
                f'  {sparkle(24, 76, 7, WHITE, width=0)}\n'
                f'</pattern>')
    elif kind == "florals":
        petals = "\n".join(
            f'  <circle cx="{fmt(30 + 12 * math.cos(math.radians(a)))}" cy="{fmt(30 + 12 * math.sin(math.radians(a)))}" r="9" fill="{print_}"/>'
            for a in range(-90, 270, 72))
        leaf = MINT_DEEP if print_ != MINT else SKY
        tile = (f'<pattern id="print" width="100" height="100" patternUnits="userSpaceOnUse">\n'
                f'  <path d="M62,70 Q76,56 90,64 Q78,80 62,70 Z" fill="{leaf}" opacity="0.8"/>\n'
                f'  <path d="M58,84 Q52,98 38,96 Q42,82 58,84 Z" fill="{leaf}" opacity="0.8"/>\n'
                f'{petals}\n'
                f'  <circle cx="30" cy="30" r="7" fill="{GOLD_LIGHT if print_ != GOLD else WHITE}"/>\n'
                f'  <circle cx="80" cy="22" r="4" fill="{WHITE}"/>\n'
                f'  <circle cx="20" cy="80" r="4" fill="{WHITE}"/>\n'
                f'</pattern>')
    else:  # gradient: the colourway from light at the top to its print colour at the bottom
        tile = (f'<linearGradient id="print" x1="0" y1="0" x2="0" y2="1">\n'
                f'  <stop offset="0" stop-color="{ground}"/>\n'
                f'  <stop offset="1" stop-color="{print_}"/>\n'
                f'</linearGradient>')
    body = f'<rect width="400" height="400" fill="{ground}"/>\n<rect width="400" height="400" fill="url(#print)"/>'
    return tile, body


def fabric_files(files):
    n = 0
    for kind in KINDS:
        for colour, ground, print_, deep in COLOURWAYS:
            defs, body = fabric(kind, ground, print_, deep)
            write_svg(files, f"fabric_{n}", 400, 400,
                      f"Fabric {n}: {kind}, {colour}. A pouch's covering, drawn over the whole picture; "
                      f"the game cuts it to a pouch shape (pouch_shape_*).",
                      body, defs)
            n += 1


# --- stickers -----------------------------------------------------------------------------------

def face(cx, cy, s=1.0):
    """Two eyes, a smile and two cheeks."""
    e = 9 * s
    return (f'<circle cx="{fmt(cx - e * 1.6)}" cy="{fmt(cy - e * 0.4)}" r="{fmt(4.5 * s)}" fill="{INK}"/>\n'
            f'<circle cx="{fmt(cx + e * 1.6)}" cy="{fmt(cy - e * 0.4)}" r="{fmt(4.5 * s)}" fill="{INK}"/>\n'
            f'<path d="M{fmt(cx - 7 * s)},{fmt(cy + 6 * s)} Q{fmt(cx)},{fmt(cy + 13 * s)} {fmt(cx + 7 * s)},{fmt(cy + 6 * s)}" '
            f'fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
            f'<ellipse cx="{fmt(cx - e * 2.6)}" cy="{fmt(cy + 6 * s)}" rx="{fmt(6 * s)}" ry="{fmt(4 * s)}" fill="{CHEEK}" opacity="0.7"/>\n'
            f'<ellipse cx="{fmt(cx + e * 2.6)}" cy="{fmt(cy + 6 * s)}" rx="{fmt(6 * s)}" ry="{fmt(4 * s)}" fill="{CHEEK}" opacity="0.7"/>')


STICKERS = [
    ("a heart", f'<path d="{heart_path(80, 82, 50)}"/>', lambda: (
        f'<path d="{heart_path(80, 82, 50)}" fill="url(#pink)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M48,66 Q52,50 66,48" fill="none" stroke="{WHITE}" stroke-width="8" stroke-linecap="round" opacity="0.6"/>')),
    ("a star with a face", f'<path d="{star_path(80, 84, 60, 30)}"/>', lambda: (
        f'<path d="{star_path(80, 84, 60, 30)}" fill="url(#gold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        + face(80, 88, 0.8))),
    ("a rainbow", '<path d="M20,112 A60,60 0 0 1 140,112 Z"/>', lambda: (
        f'<path d="M20,112 A60,60 0 0 1 140,112" fill="none" stroke="{CHERRY}" stroke-width="14"/>\n'
        f'<path d="M34,112 A46,46 0 0 1 126,112" fill="none" stroke="{GOLD}" stroke-width="14"/>\n'
        f'<path d="M48,112 A32,32 0 0 1 112,112" fill="none" stroke="{MINT}" stroke-width="14"/>\n'
        f'<path d="M62,112 A18,18 0 0 1 98,112" fill="none" stroke="{SKY}" stroke-width="14"/>\n'
        f'<path d="M13,112 A67,67 0 0 1 147,112 H91 A11,11 0 0 0 69,112 Z" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<circle cx="30" cy="116" r="16" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>\n'
        f'<circle cx="130" cy="116" r="16" fill="{WHITE}" stroke="{INK}" stroke-width="6"/>')),
    ("two cherries", '<circle cx="54" cy="106" r="28"/><circle cx="108" cy="100" r="28"/><path d="M54,80 Q70,34 96,28 Q100,56 108,74" stroke-width="8"/>', lambda: (
        f'<path d="M54,80 Q66,40 96,28 M96,28 Q98,54 108,74" fill="none" stroke="{MINT_DEEP}" stroke-width="7" stroke-linecap="round"/>\n'
        f'<path d="M96,28 Q112,18 124,30 Q108,40 96,28 Z" fill="{MINT}" stroke="{INK}" stroke-width="4" stroke-linejoin="round"/>\n'
        f'<circle cx="54" cy="106" r="28" fill="url(#cherry)" stroke="{INK}" stroke-width="6"/>\n'
        f'<circle cx="108" cy="100" r="28" fill="url(#cherry)" stroke="{INK}" stroke-width="6"/>\n'
        f'<path d="M40,98 Q42,88 50,86" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>\n'
        f'<path d="M94,92 Q96,82 104,80" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>')),
    ("a cat face", '<path d="M30,70 L34,26 L66,48 H94 L126,26 L130,70 Q138,128 80,130 Q22,128 30,70 Z"/>', lambda: (
        f'<path d="M30,70 L34,26 L66,48 H94 L126,26 L130,70 Q138,128 80,130 Q22,128 30,70 Z" fill="{WHITE}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M40,40 L42,58 L56,50 Z M120,40 L118,58 L104,50 Z" fill="{PETAL}"/>\n'
        f'<path d="M76,92 H84 L80,97 Z" fill="{PINK}" stroke="{INK}" stroke-width="3" stroke-linejoin="round"/>\n'
        f'<path d="M30,92 L50,94 M30,104 L50,100 M130,92 L110,94 M130,104 L110,100" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>\n'
        + face(80, 88, 0.85))),
    ("a daisy", "".join(f'<circle cx="{fmt(80 + 38 * math.cos(math.radians(a)))}" cy="{fmt(80 + 38 * math.sin(math.radians(a)))}" r="24"/>' for a in range(0, 360, 45)), lambda: (
        "\n".join(f'<ellipse cx="{fmt(80 + 36 * math.cos(math.radians(a)))}" cy="{fmt(80 + 36 * math.sin(math.radians(a)))}" rx="24" ry="17" '
                  f'transform="rotate({a} {fmt(80 + 36 * math.cos(math.radians(a)))} {fmt(80 + 36 * math.sin(math.radians(a)))})" '
                  f'fill="{WHITE}" stroke="{INK}" stroke-width="6"/>' for a in range(0, 360, 45))
        + f'\n<circle cx="80" cy="80" r="26" fill="url(#gold)" stroke="{INK}" stroke-width="6"/>\n'
        + face(80, 80, 0.6))),
    ("a crescent moon", '<path d="M104,22 A60,60 0 1 0 138,108 A48,48 0 0 1 104,22 Z"/>', lambda: (
        f'<path d="M104,22 A60,60 0 1 0 138,108 A48,48 0 0 1 104,22 Z" fill="url(#butter)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M38,74 Q40,50 58,38" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>\n'
        f'<circle cx="56" cy="92" r="4.5" fill="{INK}"/>\n'
        f'<path d="M64,110 Q74,116 84,110" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
        f'<ellipse cx="48" cy="106" rx="6" ry="4" fill="{CHEEK}" opacity="0.7"/>\n'
        + sparkle(128, 44, 12, GOLD))),
    ("a cloud", '<path d="M40,118 Q14,118 16,94 Q18,72 42,72 Q46,40 78,40 Q108,40 114,68 Q146,66 146,94 Q146,118 120,118 Z"/>', lambda: (
        f'<path d="M40,118 Q14,118 16,94 Q18,72 42,72 Q46,40 78,40 Q108,40 114,68 Q146,66 146,94 Q146,118 120,118 Z" fill="url(#sky)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M34,86 Q38,76 50,76" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.8"/>\n'
        + face(82, 90, 0.8))),
    ("a strawberry", '<path d="M80,138 Q30,116 30,70 Q32,46 56,44 Q80,40 104,44 Q128,46 130,70 Q130,116 80,138 Z"/><path d="M50,44 L80,20 L110,44 Z"/>', lambda: (
        f'<path d="M80,138 Q30,116 30,70 Q32,46 56,44 Q80,40 104,44 Q128,46 130,70 Q130,116 80,138 Z" fill="url(#cherry)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        + "\n".join(f'<ellipse cx="{x}" cy="{y}" rx="3" ry="4.5" fill="{BUTTER}"/>' for x, y in [(52, 70), (80, 64), (108, 70), (64, 92), (96, 92), (80, 114), (46, 96), (114, 96)])
        + f'\n<path d="M48,48 Q60,28 80,40 Q100,28 112,48 Q96,56 80,50 Q64,56 48,48 Z" fill="{MINT}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        f'<path d="M80,40 V22" stroke="{MINT_DEEP}" stroke-width="7" stroke-linecap="round"/>\n'
        f'<path d="M40,78 Q40,64 48,58" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')),
    ("a sunny smile", '<circle cx="80" cy="80" r="62"/>', lambda: (
        "\n".join(f'<path d="M{fmt(80 + 50 * math.cos(math.radians(a - 12)))},{fmt(80 + 50 * math.sin(math.radians(a - 12)))} '
                  f'L{fmt(80 + 66 * math.cos(math.radians(a)))},{fmt(80 + 66 * math.sin(math.radians(a)))} '
                  f'L{fmt(80 + 50 * math.cos(math.radians(a + 12)))},{fmt(80 + 50 * math.sin(math.radians(a + 12)))} Z" '
                  f'fill="{GOLD_DEEP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>' for a in range(0, 360, 45))
        + f'\n<circle cx="80" cy="80" r="44" fill="url(#gold)" stroke="{INK}" stroke-width="6"/>\n'
        + face(80, 82, 1.0))),
    ("a music note", '<path d="M60,30 L126,18 V104 L64,116 Z"/><circle cx="46" cy="116" r="22"/><circle cx="108" cy="104" r="22"/>', lambda: (
        f'<path d="M64,116 V34 L126,22 V104" fill="none" stroke="{INK}" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>\n'
        f'<path d="M64,34 L126,22 V40 L64,52 Z" fill="{LILAC}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        f'<ellipse cx="48" cy="118" rx="22" ry="17" transform="rotate(-20 48 118)" fill="url(#lilac)" stroke="{INK}" stroke-width="6"/>\n'
        f'<ellipse cx="110" cy="106" rx="22" ry="17" transform="rotate(-20 110 106)" fill="url(#lilac)" stroke="{INK}" stroke-width="6"/>\n'
        f'<path d="M38,112 Q42,106 48,106" fill="none" stroke="{WHITE}" stroke-width="5" stroke-linecap="round" opacity="0.7"/>')),
    ("an ice cream cone", '<path d="M46,72 L80,146 L114,72 Z"/><circle cx="80" cy="58" r="40"/>', lambda: (
        f'<path d="M48,74 L80,144 L112,74 Z" fill="{BISCUIT}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M58,90 L96,114 M64,104 L90,120 M102,90 L64,114 M96,104 L70,120" stroke="{GOLD_DEEP}" stroke-width="4" stroke-linecap="round"/>\n'
        f'<path d="M40,72 Q36,26 80,20 Q124,26 120,72 Q110,82 100,74 Q90,84 80,74 Q70,84 60,74 Q50,82 40,72 Z" fill="url(#pink)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        + "\n".join(f'<rect x="{x}" y="{y}" width="10" height="4" rx="2" transform="rotate({r} {x + 5} {y + 2})" fill="{c}"/>'
                    for x, y, r, c in [(58, 40, 30, MINT), (84, 34, -20, SKY), (96, 52, 40, GOLD), (66, 58, -30, WHITE), (90, 64, 10, LILAC)])
        + f'\n<path d="M52,44 Q56,32 68,28" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')),
    ("a crown", '<path d="M26,120 L20,48 L54,78 L80,34 L106,78 L140,48 L134,120 Z"/>', lambda: (
        f'<path d="M26,118 L20,50 L54,78 L80,36 L106,78 L140,50 L134,118 Z" fill="url(#gold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<rect x="24" y="104" width="112" height="22" rx="8" fill="{GOLD_DEEP}" stroke="{INK}" stroke-width="6"/>\n'
        f'<circle cx="80" cy="92" r="9" fill="{PINK}" stroke="{INK}" stroke-width="4"/>\n'
        f'<circle cx="48" cy="96" r="6" fill="{SKY}" stroke="{INK}" stroke-width="4"/>\n'
        f'<circle cx="112" cy="96" r="6" fill="{MINT}" stroke="{INK}" stroke-width="4"/>\n'
        + "\n".join(f'<circle cx="{x}" cy="{y}" r="7" fill="{WHITE}" stroke="{INK}" stroke-width="4"/>' for x, y in [(20, 46), (80, 30), (140, 46)]))),
    ("a bow", '<path d="M80,80 L20,42 Q10,80 20,118 Z"/><path d="M80,80 L140,42 Q150,80 140,118 Z"/>', lambda: (
        f'<path d="M70,88 L54,134 L70,128 L78,140 L84,92 Z" fill="{PINK_DEEP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        f'<path d="M90,88 L106,134 L90,128 L82,140 L76,92 Z" fill="{PINK_DEEP}" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
        f'<path d="M80,80 Q48,40 24,44 Q12,80 24,116 Q48,120 80,80 Z" fill="url(#pink)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<path d="M80,80 Q112,40 136,44 Q148,80 136,116 Q112,120 80,80 Z" fill="url(#pink)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
        f'<rect x="66" y="64" width="28" height="32" rx="12" fill="{PINK}" stroke="{INK}" stroke-width="6"/>\n'
        f'<path d="M30,66 Q32,54 42,52" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.6"/>')),
]

ITEM_GRADIENTS = "\n".join([
    gradient("pink", PINK_LIGHT, PINK), gradient("gold", GOLD_LIGHT, GOLD), gradient("cherry", "#FF8A94", CHERRY),
    gradient("butter", "#FFF3C8", BUTTER), gradient("sky", "#E2F3FD", SKY_LIGHT), gradient("lilac", LILAC_LIGHT, LILAC),
])


def sticker_files(files):
    for n, (what, silhouette, draw) in enumerate(STICKERS):
        body = f'''<!-- die-cut edge: the silhouette widened in ink, then in white -->
<g fill="{INK}" stroke="{INK}" stroke-width="34" stroke-linejoin="round" stroke-linecap="round">
  {silhouette}
</g>
<g fill="{WHITE}" stroke="{WHITE}" stroke-width="22" stroke-linejoin="round" stroke-linecap="round">
  {silhouette}
</g>
{draw()}'''
        write_svg(files, f"sticker_{n}", 160, 160,
                  f"Sticker {n}: {what}, die-cut with a white edge. Centre (80, 80); it is placed by "
                  f"its centre.", body, ITEM_GRADIENTS)


# --- diamonds -----------------------------------------------------------------------------------

def gem(outline, facets, light, base, deep):
    """A gem: its outline filled light-to-base, facet lines, a gloss stroke and a sparkle."""
    return (f'<path d="{outline}" fill="url(#face)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
            + "\n".join(f'<path d="{d}" fill="{fill}" opacity="{op}"/>' for d, fill, op in facets)
            + f'\n<path d="{outline}" fill="none" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>')


DIAMONDS = [
    ("a round brilliant, sky blue", (SKY_LIGHT, SKY, "#3E98CF"),
     "M64,18 L98,30 L112,64 L98,98 L64,112 L30,98 L16,64 L30,30 Z",
     [("M64,18 L98,30 L82,48 L64,40 Z", WHITE, 0.55), ("M64,40 L82,48 L88,64 L82,82 L64,88 L46,82 L40,64 L46,48 Z", WHITE, 0.3),
      ("M82,82 L98,98 L64,112 L64,88 Z", "#3E98CF", 0.5), ("M46,82 L64,88 L64,112 L30,98 Z", "#3E98CF", 0.3)]),
    ("a heart cut, pink", (PINK_LIGHT, PINK, PINK_DEEP),
     heart_path(64, 66, 48),
     [(heart_path(64, 62, 24), WHITE, 0.35), ("M64,114 L40,86 H88 Z", PINK_DEEP, 0.4)]),
    ("an emerald cut, mint", (MINT_LIGHT, MINT, MINT_DEEP),
     "M40,20 H88 L108,40 V88 L88,108 H40 L20,88 V40 Z",
     [("M48,38 H80 L90,48 V80 L80,90 H48 L38,80 V48 Z", WHITE, 0.3), ("M40,20 H88 L80,38 H48 Z", WHITE, 0.5),
      ("M48,90 H80 L88,108 H40 Z", MINT_DEEP, 0.45)]),
    ("a pear drop, lilac", (LILAC_LIGHT, LILAC, "#8568CF"),
     "M64,14 Q100,62 100,82 Q100,114 64,114 Q28,114 28,82 Q28,62 64,14 Z",
     [("M64,14 Q80,50 78,78 Q72,96 64,96 Z", WHITE, 0.4), ("M64,96 Q72,96 78,78 Q92,90 86,104 Q76,112 64,112 Z", "#8568CF", 0.4)]),
    ("a princess square, gold", (GOLD_LIGHT, GOLD, GOLD_DEEP),
     "M22,26 Q22,22 26,22 H102 Q106,22 106,26 V102 Q106,106 102,106 H26 Q22,106 22,102 Z",
     [("M22,22 L64,64 L106,22 Z", WHITE, 0.45), ("M22,106 L64,64 L106,106 Z", GOLD_DEEP, 0.45),
      ("M46,46 H82 V82 H46 Z", WHITE, 0.25)]),
    ("an oval ruby, cherry red", ("#FF8A94", CHERRY, "#D9414F"),
     "M64,16 Q104,16 104,64 Q104,112 64,112 Q24,112 24,64 Q24,16 64,16 Z",
     [("M64,34 Q84,34 84,64 Q84,94 64,94 Q44,94 44,64 Q44,34 64,34 Z", WHITE, 0.3), ("M44,64 Q44,94 64,94 Q84,94 84,64 Q96,98 64,110 Q32,98 44,64 Z", "#D9414F", 0.4)]),
    ("a trillion, clear", (WHITE, "#E2F3FD", SKY_LIGHT),
     "M64,16 Q70,16 73,22 L112,94 Q116,104 106,104 H22 Q12,104 16,94 L55,22 Q58,16 64,16 Z",
     [("M64,16 L64,74 L22,104 Z", WHITE, 0.7), ("M64,74 L106,104 H22 Z", SKY_LIGHT, 0.6), ("M64,16 L112,98 L64,74 Z", SKY_LIGHT, 0.35)]),
]


def diamond_files(files):
    for n, (what, (light, base, deep), outline, facets) in enumerate(DIAMONDS):
        body = (gem(outline, facets, light, base, deep)
                + f'\n<path d="M36,52 Q40,38 50,32" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.6"/>\n'
                + sparkle(104, 20, 13, WHITE))
        write_svg(files, f"diamond_{n}", 128, 128,
                  f"Diamond {n}: {what}. Centre (64, 64); it is placed by its centre.",
                  body, gradient("face", light, base))


# --- keychains ----------------------------------------------------------------------------------

KEYCHAIN_CHARMS = [
    ("a gold star", f'<path d="{star_path(80, 150, 54, 27)}" fill="url(#gold)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                    f'<path d="M62,134 Q66,124 74,120" fill="none" stroke="{WHITE}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>'),
    ("a pink heart", f'<path d="{heart_path(80, 152, 50)}" fill="url(#pink)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                     f'<path d="M50,136 Q54,122 66,120" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.6"/>'),
    ("a teddy bear's head", f'<circle cx="44" cy="118" r="17" fill="{BISCUIT}" stroke="{INK}" stroke-width="6"/>\n'
                            f'<circle cx="116" cy="118" r="17" fill="{BISCUIT}" stroke="{INK}" stroke-width="6"/>\n'
                            f'<circle cx="44" cy="118" r="8" fill="{SKIN}"/>\n<circle cx="116" cy="118" r="8" fill="{SKIN}"/>\n'
                            f'<circle cx="80" cy="152" r="46" fill="{BISCUIT}" stroke="{INK}" stroke-width="6"/>\n'
                            f'<ellipse cx="80" cy="166" rx="20" ry="15" fill="{CREAM}"/>\n'
                            f'<ellipse cx="80" cy="160" rx="6" ry="4.5" fill="{INK}"/>\n' + face(80, 150, 1.0)),
    ("a sprinkled doughnut", f'<circle cx="80" cy="152" r="50" fill="{BISCUIT}" stroke="{INK}" stroke-width="6"/>\n'
                             f'<path d="M34,146 Q36,106 80,104 Q124,106 126,146 Q118,160 108,150 Q98,166 86,154 Q74,168 62,154 Q48,164 40,152 Z" fill="url(#pink)" stroke="{INK}" stroke-width="5" stroke-linejoin="round"/>\n'
                             f'<circle cx="80" cy="148" r="14" fill="{CREAM}" stroke="{INK}" stroke-width="6"/>\n'
                             + "\n".join(f'<rect x="{x}" y="{y}" width="10" height="4" rx="2" transform="rotate({r} {x + 5} {y + 2})" fill="{c}"/>'
                                         for x, y, r, c in [(52, 126, 30, MINT), (86, 116, -20, SKY), (104, 134, 50, GOLD), (60, 146, -40, WHITE), (96, 150, 20, LILAC)])),
    ("a sleepy cloud", f'<path d="M44,186 Q16,186 18,160 Q20,136 46,136 Q50,104 82,104 Q114,104 120,132 Q146,132 144,160 Q142,186 116,186 Z" fill="url(#sky)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                       f'<path d="M62,156 Q68,162 74,156 M90,156 Q96,162 102,156" fill="none" stroke="{INK}" stroke-width="4" stroke-linecap="round"/>\n'
                       f'<ellipse cx="54" cy="168" rx="6" ry="4" fill="{CHEEK}" opacity="0.7"/>\n<ellipse cx="110" cy="168" rx="6" ry="4" fill="{CHEEK}" opacity="0.7"/>'),
    ("a moon", f'<path d="M98,100 A54,54 0 1 0 132,178 A44,44 0 0 1 98,100 Z" fill="url(#butter)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
               f'<path d="M40,148 Q42,126 58,114" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.7"/>\n'
               + sparkle(124, 116, 11, GOLD)),
    ("a tiny lilac pouch", f'<path d="M50,118 H110 Q124,118 126,132 L132,178 Q134,194 118,194 H42 Q26,194 28,178 L34,132 Q36,118 50,118 Z" fill="url(#lilac)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>\n'
                           f'<path d="M36,138 H124" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
                           f'<path d="M104,138 V156" stroke="{INK}" stroke-width="5" stroke-linecap="round"/>\n'
                           f'<rect x="97" y="152" width="14" height="18" rx="6" fill="url(#gold)" stroke="{INK}" stroke-width="4"/>\n'
                           + face(70, 166, 0.7)),
]


def keychain_files(files):
    for n, (what, charm) in enumerate(KEYCHAIN_CHARMS):
        body = f'''<!-- split ring and two links, from the top of the ring at (80, 14) down to the charm -->
<circle cx="80" cy="34" r="18" fill="none" stroke="{INK}" stroke-width="14"/>
<circle cx="80" cy="34" r="18" fill="none" stroke="url(#ring)" stroke-width="6"/>
<ellipse cx="80" cy="66" rx="8" ry="13" fill="none" stroke="{INK}" stroke-width="11"/>
<ellipse cx="80" cy="66" rx="8" ry="13" fill="none" stroke="{GOLD}" stroke-width="4"/>
<ellipse cx="80" cy="90" rx="8" ry="13" fill="none" stroke="{INK}" stroke-width="11"/>
<ellipse cx="80" cy="90" rx="8" ry="13" fill="none" stroke="{GOLD}" stroke-width="4"/>
{charm}'''
        write_svg(files, f"keychain_{n}", 160, 220,
                  f"Keychain {n}: {what} on a gold ring. It hangs from the top of its ring, (80, 14).",
                  body, ITEM_GRADIENTS + "\n" + gradient("ring", GOLD_LIGHT, GOLD_DEEP))


# --- the order card and the marks ---------------------------------------------------------------

def card_files(files):
    body = f'''<!-- soft shadow and card -->
<rect x="34" y="104" width="532" height="640" rx="56" fill="{INK}" opacity="0.22" filter="url(#soft)"/>
<rect x="24" y="84" width="552" height="650" rx="56" fill="url(#card)" stroke="{INK}" stroke-width="6"/>
<!-- the window the ordered pouch is shown in, stitched -->
<rect x="60" y="170" width="480" height="530" rx="40" fill="url(#well)"/>
<rect x="60" y="170" width="480" height="530" rx="40" fill="none" stroke="{ROSE}" stroke-width="5"
      stroke-linecap="round" stroke-dasharray="18 14"/>
<!-- ribbon tails, folded behind the band -->
<path d="M146,64 H86 L108,102 L86,140 H166 Z" fill="{PINK_DEEP}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M454,64 H514 L492,102 L514,140 H434 Z" fill="{PINK_DEEP}" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<!-- ribbon band, gently arched -->
<path d="M146,34 Q300,16 454,34 V130 Q300,112 146,130 Z" fill="url(#ribbon)" stroke="{INK}" stroke-width="6" stroke-linejoin="round"/>
<path d="M168,50 Q300,34 432,50" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.45"/>
<path d="M166,112 Q300,96 434,112" fill="none" stroke="{WHITE}" stroke-width="4" stroke-linecap="round" stroke-dasharray="12 10" opacity="0.6"/>
<!-- sparkles, clear of the title -->
{sparkle(60, 40, 20, GOLD, width=4)}
{sparkle(548, 176, 12, GOLD)}'''
    defs = f'''<filter id="soft" filterUnits="userSpaceOnUse" x="0" y="0" width="600" height="760">
  <feGaussianBlur stdDeviation="10"/>
</filter>
{gradient("card", "#FFFBF5", "#FFF1DE")}
{gradient("ribbon", "#FF9CC2", PINK)}
{gradient("well", WHITE, "#FFFAF3")}'''
    write_svg(files, "order_card", 600, 760,
              "The order card: a cream card with a pink ribbon for its title and a stitched white "
              "window for the ordered pouch. Title centre (300, 76); window x 60..540, y 170..700, "
              "centre (300, 435).", body, defs)

    for name, fill, mark, what in [
        ("mark_right", "url(#face)", '<path d="M36,62 L54,80 L86,42" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>', "a right pick: a mint disc with a white tick"),
        ("mark_wrong", "url(#face)", '<path d="M42,42 L78,78 M78,42 L42,78" fill="none" stroke="#FFFFFF" stroke-width="14" stroke-linecap="round"/>', "a wrong pick: a cherry disc with a white cross"),
    ]:
        light, base = (MINT_LIGHT, MINT) if name == "mark_right" else ("#FF8A94", CHERRY)
        body = (f'<circle cx="60" cy="66" r="48" fill="{INK}" opacity="0.22" filter="url(#soft)"/>\n'
                f'<circle cx="60" cy="60" r="46" fill="{fill}" stroke="{INK}" stroke-width="6"/>\n'
                f'<path d="M30,46 Q36,30 52,24" fill="none" stroke="{WHITE}" stroke-width="7" stroke-linecap="round" opacity="0.5"/>\n'
                f'{mark}')
        defs = (f'<filter id="soft" filterUnits="userSpaceOnUse" x="0" y="0" width="120" height="120">\n'
                f'  <feGaussianBlur stdDeviation="4"/>\n</filter>\n' + gradient("face", light, base))
        write_svg(files, name, 120, 120, f"The mark of {what}. Centre (60, 60).", body, defs)


def area_files(files):
    body = (f'<rect x="6" y="6" width="288" height="178" rx="36" fill="{MINT_MIST}" opacity="0.8"/>\n'
            f'<rect x="14" y="14" width="272" height="162" rx="30" fill="none" stroke="{MINT_DEEP}" stroke-width="5"\n'
            f'      stroke-linecap="round" stroke-dasharray="18 14" opacity="0.8"/>')
    write_svg(files, "drag_area", 300, 190,
              "A stitched mint patch on the wall: the box a held item is kept inside, with room for the "
              "item's own size. Centre (150, 95).", body)


def main():
    files = {}
    pouch_files(files)
    fabric_files(files)
    sticker_files(files)
    diamond_files(files)
    keychain_files(files)
    card_files(files)
    area_files(files)
    return write_outputs({ART / f"{name}.svg": text for name, text in files.items()}, "order_art.py",
                         f"wrote {len(files)} pictures to {ART}")


if __name__ == "__main__":
    sys.exit(main())
