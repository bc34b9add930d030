#!/usr/bin/env python3
"""Draws the client's pictures (lobby tiles and buttons, icons, the default player picture, the
felt, card backs) as PNG files, one folder per bundle.

  draw_art.py OUT_DIR [FONT_DIR]

writes OUT_DIR/<bundle>/images/<name>.png for every picture below and OUT_DIR/stamp last.
FONT_DIR holds the DejaVu faces (default /usr/share/fonts/truetype/dejavu). Needs Pillow
(Debian's python3-pil). The output is the same on every run: no randomness, no time stamps.
"""
import math
import os
import sys

from PIL import Image, ImageDraw, ImageFilter, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
SS = 3  # drawn at three times the size, then scaled down: smooth edges without a vector engine


def font(size, bold=True, condensed=False):
    face = "DejaVuSans" + ("Condensed" if condensed else "") + ("-Bold" if bold else "") + ".ttf"
    if not bold and condensed:
        face = "DejaVuSansCondensed.ttf"
    return ImageFont.truetype(os.path.join(FONT_DIR, face), size)


def canvas(w, h):
    return Image.new("RGBA", (w * SS, h * SS), (0, 0, 0, 0))


def finish(img):
    w, h = img.size
    return img.resize((w // SS, h // SS), Image.LANCZOS)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3]) + tuple(c[3:])


def vertical_gradient(w, h, top, bottom):
    g = Image.new("RGBA", (1, h))
    for y in range(h):
        g.putpixel((0, y), mix(top, bottom, y / max(1, h - 1)) + (255,))
    return g.resize((w, h))


def rounded_mask(w, h, r):
    m = Image.new("L", (w, h), 0)
    ImageDraw.Draw(m).rounded_rectangle((0, 0, w - 1, h - 1), r, fill=255)
    return m


def panel(w, h, top, bottom, radius, border=None, border_width=0):
    """A rounded panel with a vertical gradient, drawn at the supersampled size."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    grad = vertical_gradient(w, h, top, bottom)
    img.paste(grad, (0, 0), rounded_mask(w, h, radius))
    if border:
        ImageDraw.Draw(img).rounded_rectangle((0, 0, w - 1, h - 1), radius, outline=border, width=border_width)
    return img


def text_size(draw, text, f):
    box = draw.textbbox((0, 0), text, font=f)
    return box[2] - box[0], box[3] - box[1], box


def fitted_lines(draw, text, max_width, size, min_size):
    """The largest font (down to min_size) at which the text fits on one line, else on two lines
    split between words; never inside a word."""
    s = size
    while s >= min_size:
        f = font(s)
        if text_size(draw, text, f)[0] <= max_width:
            return [text], f
        s -= 1
    words = text.split(" ")
    if len(words) > 1:
        best = None
        for i in range(1, len(words)):
            lines = [" ".join(words[:i]), " ".join(words[i:])]
            widest = max(text_size(draw, l, font(size))[0] for l in lines)
            if best is None or widest < best[0]:
                best = (widest, lines)
        lines = best[1]
        s = size
        while s > 8 and max(text_size(draw, l, font(s))[0] for l in lines) > max_width:
            s -= 1
        return lines, font(s)
    s = min_size
    while s > 8 and text_size(draw, text, font(s))[0] > max_width:
        s -= 1
    return [text], font(s)


def layer(img, paint):
    """Paints on a clear layer and lays it over the picture: ImageDraw replaces pixels, so a
    see-through fill drawn straight on the picture would punch a hole in it."""
    over = Image.new("RGBA", img.size, (0, 0, 0, 0))
    paint(ImageDraw.Draw(over))
    img.alpha_composite(over)


def centred_text(img, cx, cy, lines, f, fill, shadow=(0, 0, 0, 150), spacing=1.1):
    layer(img, lambda draw: _centred_text(draw, cx, cy, lines, f, fill, shadow, spacing))


def _centred_text(draw, cx, cy, lines, f, fill, shadow, spacing):
    heights = [text_size(draw, l, f)[1] for l in lines]
    line_h = int(max(heights) * spacing)
    total = line_h * (len(lines) - 1) + heights[-1]
    y = cy - total / 2
    for l in lines:
        w, h, box = text_size(draw, l, f)
        x = cx - w / 2 - box[0]
        if shadow:
            off = max(2, f.size // 14)
            draw.text((x + off, y - box[1] + off), l, font=f, fill=shadow)
        draw.text((x, y - box[1]), l, font=f, fill=fill)
        y += line_h


# ---- shapes -------------------------------------------------------------------------------------

SUIT = {"s": "\u2660", "h": "\u2665", "d": "\u2666", "c": "\u2663"}
RED = (200, 32, 44)
BLACK = (30, 30, 36)


def small_card(w, h, rank, suit, angle=0):
    """A card face at the supersampled size, turned by angle degrees."""
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = w // 9
    d.rounded_rectangle((0, 0, w - 1, h - 1), r, fill=(250, 250, 246, 255), outline=(60, 60, 70, 255),
                        width=max(2, w // 40))
    colour = RED if suit in "hd" else BLACK
    f = font(int(h * 0.24))
    d.text((w * 0.09, h * 0.04), rank, font=f, fill=colour)
    fs = font(int(h * 0.5), bold=False)
    tw, th, box = text_size(d, SUIT[suit], fs)
    d.text(((w - tw) / 2 - box[0], h * 0.58 - th / 2 - box[1]), SUIT[suit], font=fs, fill=colour)
    if angle:
        img = img.rotate(angle, resample=Image.BICUBIC, expand=True)
    return img


def paste_centred(base, img, cx, cy):
    base.alpha_composite(img, (int(cx - img.width / 2), int(cy - img.height / 2)))


def fan(base, cx, cy, cards, card_w, card_h, spread, step):
    n = len(cards)
    for i, (rank, suit) in enumerate(cards):
        t = i - (n - 1) / 2
        a = -t * spread
        img = small_card(card_w, card_h, rank, suit, a)
        paste_centred(base, img, cx + t * step, cy + abs(t) * card_h * 0.04)


def chip(base, cx, cy, r, colour, edge=(250, 250, 250)):
    d = ImageDraw.Draw(base)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=shade(colour, 0.8) + (255,))
    d.ellipse((cx - r * 0.93, cy - r * 0.93, cx + r * 0.93, cy + r * 0.93), fill=colour + (255,))
    for k in range(8):
        a = k * math.pi / 4
        x, y = cx + math.cos(a) * r * 0.8, cy + math.sin(a) * r * 0.8
        d.ellipse((x - r * 0.13, y - r * 0.13, x + r * 0.13, y + r * 0.13), fill=edge + (255,))
    d.ellipse((cx - r * 0.55, cy - r * 0.55, cx + r * 0.55, cy + r * 0.55), fill=shade(colour, 0.85) + (255,),
              outline=edge + (255,), width=max(2, int(r * 0.07)))


def chip_stack(base, cx, cy, r, colour, count):
    d = ImageDraw.Draw(base)
    h = r * 0.28
    for i in range(count):
        y = cy - i * h
        d.ellipse((cx - r, y - r * 0.45 + h, cx + r, y + r * 0.45 + h), fill=shade(colour, 0.6) + (255,))
        d.rectangle((cx - r, y, cx + r, y + h), fill=shade(colour, 0.7) + (255,))
        for k in range(5):
            x = cx - r + (k + 0.5) * 2 * r / 5
            d.rectangle((x - r * 0.07, y, x + r * 0.07, y + h), fill=(245, 245, 245, 255))
        d.ellipse((cx - r, y - r * 0.45, cx + r, y + r * 0.45), fill=colour + (255,),
                  outline=shade(colour, 0.55) + (255,), width=2)
    top = cy - (count - 1) * h
    d.ellipse((cx - r * 0.55, top - r * 0.25, cx + r * 0.55, top + r * 0.25), outline=(250, 250, 250, 255),
              width=max(2, int(r * 0.06)))


def coin(base, cx, cy, r):
    d = ImageDraw.Draw(base)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(184, 126, 20, 255))
    d.ellipse((cx - r * 0.9, cy - r * 0.9, cx + r * 0.9, cy + r * 0.9), fill=(246, 196, 50, 255))
    d.ellipse((cx - r * 0.68, cy - r * 0.68, cx + r * 0.68, cy + r * 0.68), outline=(200, 140, 24, 255),
              width=max(2, int(r * 0.08)))
    f = font(int(r * 1.0))
    tw, th, box = text_size(d, "C", f)
    d.text((cx - tw / 2 - box[0], cy - th / 2 - box[1]), "C", font=f, fill=(170, 110, 14, 255))


def star(draw, cx, cy, r, fill, inner=0.45, outline=None, width=0):
    pts = []
    for k in range(10):
        a = -math.pi / 2 + k * math.pi / 5
        rr = r if k % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    draw.polygon(pts, fill=fill, outline=outline, width=width)


def play_triangle(base, cx, cy, r):
    d = ImageDraw.Draw(base)
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(255, 255, 255, 255))
    t = r * 0.5
    d.polygon([(cx - t * 0.7, cy - t), (cx - t * 0.7, cy + t), (cx + t * 1.05, cy)], fill=(40, 150, 70, 255))


def lock(base, cx, cy, s):
    d = ImageDraw.Draw(base)
    w = s * 1.1
    d.arc((cx - s * 0.42, cy - s * 0.95, cx + s * 0.42, cy - s * 0.05), 180, 360, fill=(235, 235, 240, 255),
          width=int(s * 0.16))
    d.line((cx - s * 0.42 + s * 0.08, cy - s * 0.5, cx - s * 0.42 + s * 0.08, cy - s * 0.1),
           fill=(235, 235, 240, 255), width=int(s * 0.16))
    d.line((cx + s * 0.42 - s * 0.08, cy - s * 0.5, cx + s * 0.42 - s * 0.08, cy - s * 0.1),
           fill=(235, 235, 240, 255), width=int(s * 0.16))
    d.rounded_rectangle((cx - w / 2, cy - s * 0.2, cx + w / 2, cy + s * 0.7), int(s * 0.12), fill=(246, 196, 50, 255),
                        outline=(160, 110, 20, 255), width=int(s * 0.05))
    d.ellipse((cx - s * 0.11, cy + s * 0.08, cx + s * 0.11, cy + s * 0.3), fill=(90, 60, 10, 255))
    d.rectangle((cx - s * 0.04, cy + s * 0.25, cx + s * 0.04, cy + s * 0.5), fill=(90, 60, 10, 255))


def trophy(base, cx, cy, s):
    d = ImageDraw.Draw(base)
    gold, dark = (246, 196, 50, 255), (176, 120, 20, 255)
    d.arc((cx - s * 0.75, cy - s * 0.7, cx - s * 0.15, cy - s * 0.05), 90, 270, fill=gold, width=int(s * 0.1))
    d.arc((cx + s * 0.15, cy - s * 0.7, cx + s * 0.75, cy - s * 0.05), 270, 90, fill=gold, width=int(s * 0.1))
    d.chord((cx - s * 0.5, cy - s * 1.2, cx + s * 0.5, cy + s * 0.2), 0, 180, fill=gold, outline=dark,
            width=int(s * 0.04))
    d.rectangle((cx - s * 0.5, cy - s * 0.75, cx + s * 0.5, cy - s * 0.5), fill=gold)
    d.rectangle((cx - s * 0.1, cy + s * 0.15, cx + s * 0.1, cy + s * 0.45), fill=dark)
    d.rounded_rectangle((cx - s * 0.42, cy + s * 0.45, cx + s * 0.42, cy + s * 0.68), int(s * 0.05), fill=gold,
                        outline=dark, width=int(s * 0.04))
    star(d, cx, cy - s * 0.38, s * 0.2, (255, 250, 220, 255))


def gem(base, cx, cy, s):
    d = ImageDraw.Draw(base)
    top, mid, bottom = cy - s * 0.55, cy - s * 0.15, cy + s * 0.75
    outline = [(cx - s * 0.5, top), (cx + s * 0.5, top), (cx + s * 0.9, mid), (cx, bottom), (cx - s * 0.9, mid)]
    d.polygon(outline, fill=(90, 200, 240, 255))
    d.polygon([(cx - s * 0.9, mid), (cx + s * 0.9, mid), (cx, bottom)], fill=(40, 140, 210, 255))
    d.polygon([(cx - s * 0.5, top), (cx, mid), (cx - s * 0.9, mid)], fill=(150, 230, 250, 255))
    d.polygon([(cx - s * 0.3, mid), (cx + s * 0.3, mid), (cx, bottom)], fill=(70, 170, 230, 255))
    d.line(outline + [outline[0]], fill=(230, 250, 255, 255), width=max(2, int(s * 0.04)))


def question(base, cx, cy, s):
    d = ImageDraw.Draw(base)
    d.ellipse((cx - s, cy - s, cx + s, cy + s), fill=(255, 255, 255, 255))
    f = font(int(s * 1.5))
    tw, th, box = text_size(d, "?", f)
    d.text((cx - tw / 2 - box[0], cy - th / 2 - box[1]), "?", font=f, fill=(60, 90, 150, 255))


def infinity(base, cx, cy, s):
    d = ImageDraw.Draw(base)
    w = int(s * 0.18)
    d.ellipse((cx - s * 1.0, cy - s * 0.42, cx, cy + s * 0.42), outline=(255, 220, 90, 255), width=w)
    d.ellipse((cx, cy - s * 0.42, cx + s * 1.0, cy + s * 0.42), outline=(255, 220, 90, 255), width=w)


# ---- the pictures -------------------------------------------------------------------------------

def default_player_pic():
    s = 128 * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, s - 1, s - 1), s // 8, fill=(86, 98, 116, 255))
    d.ellipse((s * 0.32, s * 0.16, s * 0.68, s * 0.52), fill=(196, 204, 216, 255))
    d.chord((s * 0.14, s * 0.56, s * 0.86, s * 1.24), 180, 360, fill=(196, 204, 216, 255))
    d.rounded_rectangle((0, 0, s - 1, s - 1), s // 8, outline=(140, 150, 166, 255), width=SS * 3)
    return finish(img)


def table_felt():
    w, h = 640, 360
    img = Image.new("RGBA", (w, h))
    cx, cy = w / 2, h / 2
    px = img.load()
    for y in range(h):
        for x in range(w):
            dx, dy = (x - cx) / cx, (y - cy) / cy
            t = min(1.0, math.sqrt(dx * dx + dy * dy) / 1.25)
            # a fine woven grain, the same on every run
            grain = ((x * 7 + y * 13) % 5 - 2) * 1.2 + ((x + y) % 2) * 1.5
            c = mix((32, 118, 72), (10, 52, 34), t * t)
            px[x, y] = tuple(max(0, min(255, int(v + grain))) for v in c) + (255,)
    return img


def card_back(w=120, h=168):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    r = W // 10
    d.rounded_rectangle((0, 0, W - 1, H - 1), r, fill=(250, 250, 246, 255), outline=(90, 90, 100, 255), width=SS * 2)
    m = W * 0.08
    inner = (m, m, W - m, H - m)
    pattern = Image.new("RGBA", (W, H), (158, 24, 36, 255))
    pd = ImageDraw.Draw(pattern)
    step = W / 7
    for i in range(-14, 15):
        x0 = i * step
        pd.line((x0, 0, x0 + H, H), fill=(196, 44, 56, 255), width=SS * 3)
        pd.line((x0 + H, 0, x0, H), fill=(196, 44, 56, 255), width=SS * 3)
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle(inner, r * 0.6, fill=255)
    img.paste(pattern, (0, 0), mask)
    d.rounded_rectangle(inner, r * 0.6, outline=(120, 16, 26, 255), width=SS * 2)
    cx, cy = W / 2, H / 2
    d.ellipse((cx - W * 0.2, cy - W * 0.2, cx + W * 0.2, cy + W * 0.2), fill=(250, 250, 246, 255),
              outline=(120, 16, 26, 255), width=SS * 2)
    f = font(int(W * 0.26), bold=False)
    tw, th, box = text_size(d, SUIT["s"], f)
    d.text((cx - tw / 2 - box[0], cy - th / 2 - box[1]), SUIT["s"], font=f, fill=(158, 24, 36, 255))
    return finish(img)


# A play button: its colours, its emblem, its caption. The caption sits where the strip lays no
# stake bar or tag over it (above the stake bar, below the tags).
BUTTON_W, BUTTON_H = 300, 380


def emblem_teen_patti(img, cx, cy, s):
    fan(img, cx, cy, [("A", "s"), ("A", "h"), ("A", "d")], int(s * 0.62), int(s * 0.88), 16, s * 0.32)


def emblem_rummy(img, cx, cy, s):
    fan(img, cx, cy, [("5", "h"), ("6", "h"), ("7", "h"), ("8", "h")], int(s * 0.56), int(s * 0.8), 11, s * 0.26)


def emblem_poker(img, cx, cy, s):
    chip(img, cx - s * 0.34, cy + s * 0.12, s * 0.36, (40, 90, 190))
    chip(img, cx + s * 0.36, cy + s * 0.14, s * 0.36, (30, 30, 34))
    chip(img, cx, cy - s * 0.14, s * 0.42, (196, 36, 46))


def emblem_variations(img, cx, cy, s):
    fan(img, cx, cy, [("J", "c"), ("Q", "d"), ("K", "s"), ("A", "h")], int(s * 0.5), int(s * 0.72), 18, s * 0.24)


BUTTONS = [
    # sprite name, lobby button name, top colour, bottom colour, emblem, caption
    ("PlayBtnTeenPatti", "TEEN PATTI", (236, 128, 36), (150, 56, 14), emblem_teen_patti, "TEEN PATTI"),
    ("PlayBtnRummy", "RUMMY", (52, 132, 206), (20, 62, 130), emblem_rummy, "RUMMY"),
    ("PlayBtnPoker", "POKER", (128, 70, 180), (60, 28, 100), emblem_poker, "POKER"),
    ("PlayBtnPlayNow", "PLAY NOW", (46, 170, 88), (18, 96, 48), lambda i, x, y, s: play_triangle(i, x, y, s * 0.6),
     "PLAY NOW"),
    ("PlayBtnNoLimit", "NO LIMIT", (210, 64, 52), (124, 24, 24), lambda i, x, y, s: infinity(i, x, y, s * 0.75),
     "NO LIMIT"),
    ("PlayBtnHighStakes", "HIGH STAKES", (210, 64, 52), (124, 24, 24), lambda i, x, y, s: gem(i, x, y, s * 0.6),
     "HIGH STAKES"),
    ("PlayBtnPrivateTable", "PRIVATE TABLE", (70, 96, 196), (30, 44, 120), lambda i, x, y, s: lock(i, x, y, s * 0.75),
     "PRIVATE TABLE"),
    ("PlayBtnBetRummy", "BET RUMMY", (70, 96, 196), (30, 44, 120),
     lambda i, x, y, s: chip_stack(i, x, y + s * 0.25, s * 0.5, (230, 180, 40), 4), "BET RUMMY"),
    ("PlayBtnVariations", "VARIATIONS", (150, 84, 180), (80, 36, 110), emblem_variations, "VARIATIONS"),
    ("PlayBtnRummyPlayNow", "Rummy:PLAY NOW", (40, 150, 130), (14, 84, 74),
     lambda i, x, y, s: play_triangle(i, x, y, s * 0.6), "PLAY NOW"),
    ("PlayBtnRummyHowToPlay", "Rummy:HOW TO PLAY", (110, 120, 134), (56, 62, 74),
     lambda i, x, y, s: question(i, x, y, s * 0.6), "HOW TO PLAY"),
    ("PlayBtnPokerPlayNow", "Poker:PLAY NOW", (38, 130, 70), (14, 70, 36),
     lambda i, x, y, s: play_triangle(i, x, y, s * 0.6), "PLAY NOW"),
    ("PlayBtnPokerHighStakes", "Poker:HIGH STAKES", (176, 36, 80), (96, 14, 40), lambda i, x, y, s: gem(i, x, y, s * 0.6),
     "HIGH STAKES"),
    ("PlayBtnDealsRummy", "DEALS RUMMY", (60, 150, 164), (22, 80, 96), lambda i, x, y, s: trophy(i, x, y, s * 0.6),
     "DEALS RUMMY"),
]


def play_button(top, bottom, emblem, caption):
    W, H = BUTTON_W * SS, BUTTON_H * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    r = 26 * SS
    body = panel(W, H, top, bottom, r)
    img.alpha_composite(body)
    d = ImageDraw.Draw(img)
    # a soft light from the top and a frame
    glow = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    ImageDraw.Draw(glow).ellipse((-W * 0.3, -H * 0.55, W * 1.3, H * 0.35), fill=(255, 255, 255, 46))
    img.alpha_composite(Image.composite(glow, Image.new("RGBA", (W, H), (0, 0, 0, 0)), rounded_mask(W, H, r)))
    d.rounded_rectangle((0, 0, W - 1, H - 1), r, outline=shade(top, 1.25) + (255,), width=4 * SS)
    layer(img, lambda d: d.rounded_rectangle((6 * SS, 6 * SS, W - 1 - 6 * SS, H - 1 - 6 * SS), r - 6 * SS,
                                             outline=shade(bottom, 0.7) + (160,), width=2 * SS))
    # the emblem on a darker disc
    ecx, ecy, es = W / 2, 96 * SS, 84 * SS
    layer(img, lambda d: d.ellipse((ecx - es, ecy - es, ecx + es, ecy + es), fill=shade(bottom, 0.75) + (170,)))
    emblem(img, ecx, ecy, es)
    # the caption on a band
    band_top, band_bottom = 168 * SS, 214 * SS
    layer(img, lambda d: d.rectangle((10 * SS, band_top, W - 10 * SS, band_bottom), fill=(0, 0, 0, 70)))
    lines, f = fitted_lines(ImageDraw.Draw(img), caption, W - 36 * SS, 36 * SS, 28 * SS)
    centred_text(img, W / 2, (band_top + band_bottom) / 2, lines, f, (255, 255, 255, 255))
    return finish(img)


def round_icon(draw_inside, fill=(70, 78, 94), size=72):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, s - 1, s - 1), fill=shade(fill, 0.7) + (255,))
    d.ellipse((SS * 3, SS * 3, s - 1 - SS * 3, s - 1 - SS * 3), fill=fill + (255,))
    draw_inside(img, d, s)
    return finish(img)


WHITE = (245, 246, 250, 255)


def gear(img, d, s):
    cx = cy = s / 2
    teeth = []
    for k in range(16):
        a = k * math.pi / 8
        rr = s * 0.33 if k % 2 == 0 else s * 0.26
        a0, a1 = a - math.pi / 16, a + math.pi / 16
        teeth += [(cx + math.cos(a0) * rr, cy + math.sin(a0) * rr), (cx + math.cos(a1) * rr, cy + math.sin(a1) * rr)]
    d.polygon(teeth, fill=WHITE)
    r = s * 0.11
    d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(70, 78, 94, 255))


def info(img, d, s):
    f = font(int(s * 0.55), bold=True)
    tw, th, box = text_size(d, "i", f)
    d.text((s / 2 - tw / 2 - box[0], s / 2 - th / 2 - box[1]), "i", font=f, fill=WHITE)


def rate(img, d, s):
    star(d, s / 2, s * 0.53, s * 0.32, (255, 210, 60, 255))


def inbox(img, d, s):
    x0, y0, x1, y1 = s * 0.22, s * 0.3, s * 0.78, s * 0.7
    d.rectangle((x0, y0, x1, y1), fill=WHITE)
    d.line((x0, y0, s / 2, s * 0.52, x1, y0), fill=(70, 78, 94, 255), width=SS * 3)


def menu(img, d, s):
    for k in range(3):
        y = s * (0.34 + k * 0.16)
        d.rounded_rectangle((s * 0.26, y - s * 0.04, s * 0.74, y + s * 0.04), SS * 2, fill=WHITE)


def chat_bubble(img, d, s):
    x0, y0, x1, y1 = s * 0.22, s * 0.27, s * 0.78, s * 0.64
    d.rounded_rectangle((x0, y0, x1, y1), s * 0.1, fill=WHITE)
    d.polygon([(s * 0.34, y1 - 1), (s * 0.3, s * 0.78), (s * 0.48, y1 - 1)], fill=WHITE)
    for k in range(3):
        cx, cy, r = s * (0.37 + k * 0.13), (y0 + y1) / 2, s * 0.045
        d.ellipse((cx - r, cy - r, cx + r, cy + r), fill=(70, 78, 94, 255))


def back_arrow(img, d, s):
    d.polygon([(s * 0.28, s * 0.5), (s * 0.56, s * 0.26), (s * 0.56, s * 0.4), (s * 0.74, s * 0.4),
               (s * 0.74, s * 0.6), (s * 0.56, s * 0.6), (s * 0.56, s * 0.74)], fill=WHITE)


def plus(img, d, s):
    w = s * 0.09
    d.rectangle((s / 2 - w, s * 0.24, s / 2 + w, s * 0.76), fill=WHITE)
    d.rectangle((s * 0.24, s / 2 - w, s * 0.76, s / 2 + w), fill=WHITE)


def dealer_mark(size=64):
    """The dealer's button: a white disc in a gold ring with a bold D."""
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, s - 1, s - 1), fill=(150, 104, 16, 255))
    d.ellipse((s * 0.08, s * 0.08, s * 0.92, s * 0.92), fill=(236, 182, 44, 255))
    d.ellipse((s * 0.17, s * 0.17, s * 0.83, s * 0.83), fill=(250, 250, 246, 255))
    f = font(int(s * 0.5), bold=True)
    tw, th, box = text_size(d, "D", f)
    d.text((s / 2 - tw / 2 - box[0], s / 2 - th / 2 - box[1]), "D", font=f, fill=(30, 30, 36, 255))
    return finish(img)


def coin_mark(size=64):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    coin(img, s / 2, s / 2, s / 2 - SS)
    return finish(img)


def chip_mark(colour, size=64):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    chip(img, s / 2, s / 2, s / 2 - SS, colour)
    return finish(img)


def check_box(size=40):
    """An empty check box: a light square inside a dark rim."""
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((SS, SS, S - SS, S - SS), S // 6, fill=(246, 246, 240, 255),
                        outline=(52, 62, 82, 255), width=SS * 3)
    return finish(img)


def check_tick(size=40):
    """The tick drawn into the check box."""
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    ImageDraw.Draw(img).line([(S * 0.2, S * 0.52), (S * 0.42, S * 0.74), (S * 0.82, S * 0.26)],
                             fill=(30, 150, 70, 255), width=int(S * 0.14), joint="curve")
    return finish(img)


def bet_stack(size=64):
    """A short stack of gold chips: a bet or a pot beside its amount."""
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    chip_stack(img, s / 2, s * 0.66, s * 0.46, (236, 180, 36), 3)
    return finish(img)


def pot_pile(w=140, h=72):
    """The pot: three stacks of chips side by side, the middle one tallest."""
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    r = W * 0.15
    for cx, colour, count in ((W * 0.2, (204, 40, 50), 3), (W * 0.8, (40, 110, 200), 3),
                              (W * 0.5, (236, 180, 36), 5)):
        chip_stack(img, cx, H - r * 0.75, r, colour, count)
    return finish(img)


def hammer_mark(size=64):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    head = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(head)
    d.rounded_rectangle((s * 0.44, s * 0.3, s * 0.56, s * 0.94), SS * 3, fill=(150, 100, 50, 255))
    d.rounded_rectangle((s * 0.14, s * 0.08, s * 0.86, s * 0.36), SS * 5, fill=(170, 180, 196, 255),
                        outline=(96, 104, 120, 255), width=SS * 2)
    img.alpha_composite(head.rotate(35, resample=Image.BICUBIC))
    return finish(img)


def button_shine(w=90, h=380):
    """The sheen that runs over the play buttons: a soft slanted streak of light."""
    img = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    px = img.load()
    for y in range(h):
        for x in range(w):
            u = (x - w / 2 + (y - h / 2) * 0.12) / (w * 0.2)
            px[x, y] = (255, 255, 255, int(150 * math.exp(-u * u)))
    return img


def raise_arrow(w=30, h=40):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.polygon([(W / 2, 0), (W, H * 0.45), (W * 0.68, H * 0.45), (W * 0.68, H), (W * 0.32, H), (W * 0.32, H * 0.45),
               (0, H * 0.45)], fill=(60, 210, 90, 255), outline=(20, 110, 40, 255))
    return finish(img)


def new_tag(w=70, h=36):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, W - 1, H - 1), H // 3, fill=(220, 40, 50, 255), outline=(255, 230, 230, 255),
                        width=SS * 2)
    lines, f = fitted_lines(d, "NEW", W - 12 * SS, 24 * SS, 12 * SS)
    centred_text(img, W / 2, H / 2, lines, f, (255, 255, 255, 255), shadow=None)
    return finish(img)


def download_icon(img, d, s):
    w = s * 0.1
    d.rectangle((s / 2 - w, s * 0.22, s / 2 + w, s * 0.52), fill=WHITE)
    d.polygon([(s * 0.3, s * 0.5), (s * 0.7, s * 0.5), (s / 2, s * 0.72)], fill=WHITE)
    d.rectangle((s * 0.26, s * 0.74, s * 0.74, s * 0.8), fill=WHITE)


def gift(size=50):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle((s * 0.1, s * 0.42, s * 0.9, s * 0.95), fill=(210, 40, 60, 255))
    d.rectangle((s * 0.04, s * 0.28, s * 0.96, s * 0.44), fill=(236, 64, 80, 255))
    d.rectangle((s * 0.43, s * 0.28, s * 0.57, s * 0.95), fill=(255, 214, 70, 255))
    d.ellipse((s * 0.2, s * 0.04, s * 0.5, s * 0.3), outline=(255, 214, 70, 255), width=SS * 3)
    d.ellipse((s * 0.5, s * 0.04, s * 0.8, s * 0.3), outline=(255, 214, 70, 255), width=SS * 3)
    return finish(img)


def bonus_star(size=30):
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    star(ImageDraw.Draw(img), s / 2, s * 0.54, s * 0.48, (255, 220, 70, 255), outline=(190, 130, 20, 255), width=SS)
    return finish(img)


def rate_star(lit, size=70):
    """The rate-us popup's star: gold once chosen, grey before, each with its rim."""
    s = size * SS
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    fill, rim = ((255, 206, 40, 255), (200, 130, 10, 255)) if lit else ((88, 94, 108, 255), (140, 148, 164, 255))
    star(ImageDraw.Draw(img), s / 2, s * 0.53, s * 0.48, fill, inner=0.46, outline=rim, width=SS * 2)
    return finish(img)


def lock_icon(size=36):
    """The padlock on a stake the player may not take yet."""
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    lock(img, S / 2, S * 0.55, S * 0.55)
    return finish(img)


def stake_arrow(right, w=44, h=60):
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((0, 0, W - 1, H - 1), W // 4, fill=(250, 250, 250, 235))
    pts = [(W * 0.32, H * 0.25), (W * 0.72, H * 0.5), (W * 0.32, H * 0.75)]
    if not right:
        pts = [(W - x, y) for x, y in pts]
    d.polygon(pts, fill=(40, 60, 90, 255))
    return finish(img)


def arrow_glow(w=56, h=72):
    """A soft light round a stake arrow, clear in the middle so the arrow shows through."""
    img = Image.new("RGBA", (w, h), (255, 255, 255, 0))
    ring = Image.new("L", (w, h), 0)
    ImageDraw.Draw(ring).rounded_rectangle((3, 3, w - 4, h - 4), 12, outline=255, width=4)
    ring = ring.filter(ImageFilter.GaussianBlur(2.5))
    img.putalpha(ring)
    return img


# ---- the twenty-nine table's closed trump card ---------------------------------------------------

def trump_card_back(w=120, h=168):
    """The common back with its medallion left plain: a closed trump card shows no suit."""
    img = card_back(w, h)
    # A plain medallion with a ring, drawn large and laid over the emblem inside the rim.
    r = int(w * 0.2) - 2
    patch = canvas(2 * r, 2 * r)
    d = ImageDraw.Draw(patch)
    R = r * SS
    d.ellipse((0, 0, 2 * R - 1, 2 * R - 1), fill=(250, 250, 246, 255))
    d.ellipse((R * 0.55, R * 0.55, R * 1.45, R * 1.45), outline=(158, 24, 36, 255), width=SS * 2)
    patch = finish(patch)
    img.paste(patch, (w // 2 - r, h // 2 - r), patch)
    return img


def busy_spinner(size=96):
    """The waiting ring on the busy layer: a white arc fading round to clear, turned as it waits."""
    S = size * SS
    img = Image.new("RGBA", (S, S), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    w = int(S * 0.12)
    d.ellipse((w / 2, w / 2, S - w / 2, S - w / 2), outline=(255, 255, 255, 40), width=w)
    for k in range(27):
        a = k * 10
        d.arc((w / 2, w / 2, S - w / 2, S - w / 2), a, a + 11, fill=(255, 255, 255, int(30 + 225 * k / 26)), width=w)
    return finish(img)


def deal_header_strip(w=640, h=90):
    """The deal popup's banner: a red ribbon with folded gold-edged ends and its title."""
    W, H = w * SS, h * SS
    img = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    tail = W * 0.07
    for side in (0, 1):
        x0 = 0 if side == 0 else W - tail * 1.6
        pts = [(x0, H * 0.22), (x0 + tail * 1.6, H * 0.22), (x0 + tail * 1.6, H * 0.95), (x0, H * 0.95)]
        notch = (x0 + tail * 0.55, H * 0.585) if side == 0 else (x0 + tail * 1.05, H * 0.585)
        d.polygon(pts[:2] + [pts[2]] + [pts[3]], fill=(150, 24, 36, 255))
        d.polygon([pts[3] if side == 0 else pts[2], notch, pts[0] if side == 0 else pts[1]], fill=(0, 0, 0, 0))
    body = panel(int(W - tail * 2.2), int(H * 0.8), (226, 56, 60), (168, 26, 40), 8 * SS, (250, 206, 80, 255), 3 * SS)
    img.alpha_composite(body, (int(tail * 1.1), 0))
    layer(img, lambda d: d.rectangle((tail * 1.1 + 10 * SS, 8 * SS, W - tail * 1.1 - 10 * SS, H * 0.3),
                                     fill=(255, 255, 255, 36)))
    f = font(40 * SS)
    centred_text(img, W / 2, H * 0.4, ["SPECIAL DEAL"], f, (255, 232, 130, 255))
    return finish(img)


def deal_top_line(w=600, h=50):
    """The band under the deal's banner: dark blue with gold rules and stars at its ends."""
    W, H = w * SS, h * SS
    img = panel(W, H, (40, 58, 104), (24, 36, 70), H // 2, (230, 180, 60, 255), 2 * SS)
    d = ImageDraw.Draw(img)
    for cx in (H * 0.75, W - H * 0.75):
        star(d, cx, H / 2, H * 0.3, (250, 206, 80, 255))
    f = font(24 * SS, bold=False)
    centred_text(img, W / 2, H / 2, ["Limited time offer"], f, (240, 240, 250, 255))
    return finish(img)


def person(d, cx, cy, s, colour):
    d.ellipse((cx - s * 0.3, cy - s * 0.95, cx + s * 0.3, cy - s * 0.35), fill=colour)
    d.chord((cx - s * 0.6, cy - s * 0.3, cx + s * 0.6, cy + s * 0.9), 180, 360, fill=colour)


def invite_picture(w=340, h=240):
    """The invite popup's picture: friends round a table of cards and chips."""
    W, H = w * SS, h * SS
    img = panel(W, H, (52, 86, 150), (26, 44, 92), 18 * SS, (120, 160, 230, 255), 3 * SS)
    d = ImageDraw.Draw(img)
    d.ellipse((W * 0.12, H * 0.55, W * 0.88, H * 0.98), fill=(24, 110, 64, 255), outline=(150, 96, 40, 255),
              width=5 * SS)
    person(d, W * 0.24, H * 0.5, H * 0.3, (236, 200, 120, 255))
    person(d, W * 0.5, H * 0.42, H * 0.34, (250, 250, 250, 255))
    person(d, W * 0.76, H * 0.5, H * 0.3, (236, 200, 120, 255))
    fan(img, W * 0.42, H * 0.78, [("A", "s"), ("K", "h"), ("Q", "d")], int(W * 0.09), int(W * 0.13), 14, W * 0.05)
    chip_stack(img, W * 0.64, H * 0.8, W * 0.045, (204, 40, 50), 3)
    gift_at = (W * 0.86, H * 0.2)
    d.rounded_rectangle((gift_at[0] - H * 0.09, gift_at[1] - H * 0.07, gift_at[0] + H * 0.09, gift_at[1] + H * 0.1),
                        2 * SS, fill=(220, 50, 70, 255))
    d.rectangle((gift_at[0] - H * 0.015, gift_at[1] - H * 0.07, gift_at[0] + H * 0.015, gift_at[1] + H * 0.1),
                fill=(255, 214, 80, 255))
    return finish(img)


def share_picture(w=340, h=240):
    """The invite popup's share picture: a chat bubble carrying a card and the link's arrow."""
    W, H = w * SS, h * SS
    img = panel(W, H, (40, 128, 96), (20, 78, 60), 18 * SS, (120, 210, 170, 255), 3 * SS)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle((W * 0.12, H * 0.14, W * 0.72, H * 0.7), 16 * SS, fill=(250, 250, 250, 255))
    d.polygon([(W * 0.2, H * 0.66), (W * 0.18, H * 0.86), (W * 0.36, H * 0.68)], fill=(250, 250, 250, 255))
    paste_centred(img, small_card(int(W * 0.13), int(W * 0.18), "A", "h", -8), W * 0.32, H * 0.42)
    coin(img, W * 0.54, H * 0.42, H * 0.12)
    cx, cy = W * 0.8, H * 0.72
    d.ellipse((cx - H * 0.16, cy - H * 0.16, cx + H * 0.16, cy + H * 0.16), fill=(255, 196, 50, 255))
    d.polygon([(cx - H * 0.08, cy + H * 0.06), (cx + H * 0.02, cy - H * 0.06), (cx - H * 0.02, cy - H * 0.08),
               (cx + H * 0.09, cy - H * 0.09), (cx + H * 0.08, cy + H * 0.02), (cx + H * 0.05, cy - H * 0.02),
               (cx - H * 0.05, cy + H * 0.09)], fill=(40, 60, 90, 255))
    return finish(img)


def pictures():
    """Every picture as (bundle, name, image)."""
    out = [
        ("xjcommon", "DefaultPlayerPic", default_player_pic()),
        ("xjcommon", "TableFelt", table_felt()),
        ("xjcommon", "CardBack", card_back()),
        ("xjcommon", "CoinIcon", coin_mark()),
        ("xjcommon", "DealerMark", dealer_mark()),
        ("xjcommon", "ChipIconTeenPatti", chip_mark((204, 40, 50))),
        ("xjcommon", "ChipIconRummy", chip_mark((40, 110, 200))),
        ("xjcommon", "ChipIconPoker", chip_mark((120, 60, 170))),
        ("xjcommon", "ChipIconTwentyNine", chip_mark((30, 140, 90))),
        ("xjcommon", "ChipIconGreen", chip_mark((40, 160, 70))),
        ("xjcommon", "CheckBox", check_box()),
        ("xjcommon", "CheckBoxTick", check_tick()),
        ("xjcommon", "ChipStack", bet_stack()),
        ("xjcommon", "ChipPile", pot_pile()),
        ("xjcommon", "HammerIcon", hammer_mark()),
        ("xjcommon", "SettingsIcon", round_icon(gear)),
        ("xjcommon", "InfoIcon", round_icon(info)),
        ("xjcommon", "RateUsIcon", round_icon(rate)),
        ("xjcommon", "InboxIcon", round_icon(inbox)),
        ("xjcommon", "MenuIcon", round_icon(menu)),
        ("xjcommon", "BackToLobbyIcon", round_icon(back_arrow)),
        ("xjcommon", "ChatIcon", round_icon(chat_bubble)),
        ("xjcommon", "BuyIcon", round_icon(plus, fill=(40, 150, 70))),
        ("xjcommon", "ButtonShine", button_shine()),
        ("xjcommon", "RaiseArrow", raise_arrow()),
        ("xjcommon", "NewTag", new_tag()),
        ("xjcommon", "DownloadIcon", round_icon(download_icon, fill=(50, 110, 200), size=40)),
        ("xjcommon", "GiftIcon", gift()),
        ("xjcommon", "BonusStar", bonus_star()),
        ("xjcommon", "RateStar", rate_star(True)),
        ("xjcommon", "RateStarEmpty", rate_star(False)),
        ("xjcommon", "LockIcon", lock_icon()),
        ("xjcommon", "StakeArrowLeft", stake_arrow(False)),
        ("xjcommon", "StakeArrowRight", stake_arrow(True)),
        ("xjcommon", "StakeArrowGlow", arrow_glow()),
        ("xjcommon", "BusySpinner", busy_spinner()),
        ("xjcommon", "DealHeaderStrip", deal_header_strip()),
        ("xjcommon", "DealTopLine", deal_top_line()),
        ("xjcommon", "InvitePicture", invite_picture()),
        ("xjcommon", "SharePicture", share_picture()),
    ]
    for name, _, top, bottom, emblem, caption in BUTTONS:
        out.append(("xjcommon", name, play_button(top, bottom, emblem, caption)))
    # The twenty-nine table's.
    out.append(("xjcommon", "TrumpCardBack", trump_card_back()))
    return out


def main(argv):
    global FONT_DIR
    if len(argv) not in (2, 3):
        sys.stderr.write(__doc__)
        return 2
    out_dir = argv[1]
    if len(argv) == 3:
        FONT_DIR = argv[2]
    for bundle, name, img in pictures():
        folder = os.path.join(out_dir, bundle, "images")
        os.makedirs(folder, exist_ok=True)
        path = os.path.join(folder, name + ".png")
        tmp = path + ".tmp"
        img.save(tmp, format="PNG", optimize=False)
        os.replace(tmp, path)
    with open(os.path.join(out_dir, "stamp"), "w") as f:
        f.write("drawn\n")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
