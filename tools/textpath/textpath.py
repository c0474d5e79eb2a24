#!/usr/bin/python3
"""Bakes a line of text in DejaVu Sans Bold into SVG path data.

The game's SVG rasterizer (nanosvg, inside SDL2_image) cannot draw <text>, so every word that
lives in a sprite is stored as outlines. This prints one <path> (or just its d="" data) with the
text placed and sized in the sprite's own pixels.

    textpath.py "Next level!" --size 64 --x 320 --y 75 --anchor middle --valign center

--x/--y place the text: with --anchor start the pen starts at x, with middle/end the ink is
centred on / ends at x; with --valign baseline y is the baseline, with center the ink is centred
on y. --fit W shrinks the size so the ink is no wider than W. The ink box is reported on stderr,
so a layout can be checked without rendering.
"""

import argparse
import sys

from fontTools.pens.boundsPen import BoundsPen
from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"


class TextOutline:
    """One line of text laid out in font units, with pair kerning from the font's kern table."""

    def __init__(self, font, text, tracking_em):
        self.font = font
        self.glyphs = font.getGlyphSet()
        cmap = font.getBestCmap()
        missing = [c for c in text if ord(c) not in cmap]
        if missing:
            sys.exit("carom: DejaVu Sans Bold has no glyph for " + repr("".join(missing)))
        self.names = [cmap[ord(c)] for c in text]
        self.tracking = tracking_em * font["head"].unitsPerEm
        self.pens = self._pen_positions()

    def _kerning(self, left, right):
        if "kern" not in self.font:
            return 0
        for table in self.font["kern"].kernTables:
            value = table.kernTable.get((left, right))
            if value:
                return value
        return 0

    def _pen_positions(self):
        x, positions = 0.0, []
        previous = None
        for name in self.names:
            if previous is not None:
                x += self._kerning(previous, name) + self.tracking
            positions.append(x)
            x += self.glyphs[name].width
            previous = name
        return positions

    def draw(self, pen, scale, dx, dy):
        """Draws every glyph into pen, scaled to px, y flipped (fonts grow up, SVG grows down)."""
        for name, x in zip(self.names, self.pens):
            self.glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, dx + x * scale, dy)))

    def ink(self, scale):
        """Ink box (x0, y0, x1, y1) in px with the pen at (0, 0) on the baseline."""
        pen = BoundsPen(self.glyphs)
        self.draw(pen, scale, 0, 0)
        if pen.bounds is None:
            return (0.0, 0.0, 0.0, 0.0)
        return pen.bounds


def place(outline, args, scale):
    """Where the pen starts so the text lands at --x/--y with the requested anchors."""
    x0, y0, x1, y1 = outline.ink(scale)
    dx = {"start": args.x, "middle": args.x - (x0 + x1) / 2, "end": args.x - x1}[args.anchor]
    dy = args.y if args.valign == "baseline" else args.y - (y0 + y1) / 2
    return dx, dy


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("text")
    parser.add_argument("--size", type=float, required=True, help="font size in px (the em)")
    parser.add_argument("--x", type=float, default=0.0)
    parser.add_argument("--y", type=float, default=0.0)
    parser.add_argument("--anchor", choices=("start", "middle", "end"), default="start")
    parser.add_argument("--valign", choices=("baseline", "center"), default="baseline")
    parser.add_argument("--fit", type=float, default=0.0, help="largest ink width in px")
    parser.add_argument("--tracking", type=float, default=0.0, help="extra space between letters, in em")
    parser.add_argument("--attrs", default='fill="#f3e6c4"', help="attributes for the <path>")
    parser.add_argument("--d-only", action="store_true", help="print only the path data")
    parser.add_argument("--font", default=FONT)
    args = parser.parse_args()

    try:
        font = TTFont(args.font)
    except OSError as error:
        sys.exit("carom: cannot read the font " + args.font + ": " + str(error))
    outline = TextOutline(font, args.text, args.tracking)
    scale = args.size / font["head"].unitsPerEm
    if args.fit > 0:
        x0, _, x1, _ = outline.ink(scale)
        if x1 - x0 > args.fit:
            scale *= args.fit / (x1 - x0)
    dx, dy = place(outline, args, scale)

    pen = SVGPathPen(outline.glyphs, ntos=lambda v: ("%.2f" % v).rstrip("0").rstrip("."))
    outline.draw(pen, scale, dx, dy)
    x0, y0, x1, y1 = outline.ink(scale)
    print("ink box: x %.1f..%.1f  y %.1f..%.1f  size %.2f px" % (x0 + dx, x1 + dx, y0 + dy, y1 + dy,
          scale * font["head"].unitsPerEm), file=sys.stderr)
    d = pen.getCommands()
    print(d if args.d_only else '<path %s d="%s"/>' % (args.attrs, d))


if __name__ == "__main__":
    main()
