"""Each player fighter's portrait: a small flat picture of head and shoulders drawn
from the fighter's look (its sizes and colours), so a new look gets its portrait
with no drawing by hand. Written as PNG with nothing but zlib."""
import struct
import zlib

from .looks import BASE_LOOK, MATERIALS

SIZE = 128
PIXELS_PER_METRE = 205
BACKGROUND = (0.13, 0.12, 0.18)
PICTURES = "pictures/portraits"


def portrait_path(name):
    return PICTURES + "/" + name


def _png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    def __init__(self):
        bg = [round(c * 255) for c in BACKGROUND] + [255]
        self.rows = [[*bg] * SIZE for _ in range(SIZE)]

    def put(self, x, y, rgb):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.rows[y][4 * x:4 * x + 4] = [round(min(1.0, c) * 255) for c in rgb] + [255]

    def box(self, cx, cy, w, h, rgb, round_ends=False):
        for y in range(int(cy - h / 2), int(cy + h / 2) + 1):
            for x in range(int(cx - w / 2), int(cx + w / 2) + 1):
                if round_ends and ((x - cx) / (w / 2)) ** 2 + ((y - cy) / (h / 2)) ** 2 > 1.0:
                    continue
                self.put(x, y, rgb)


def _part(parts, kind):
    size, offset, mat = parts.get(kind, (None, None, None))
    base = BASE_LOOK[kind]
    return size or base[1], offset or base[2], MATERIALS[mat or base[3]]


def portrait(look):
    """PNG bytes of the look's head and shoulders, face on."""
    parts, s = look["parts"], PIXELS_PER_METRE
    c = Canvas()
    head_size, _, skin = _part(parts, "Head")
    hair_size, hair_offset, hair = _part(parts, "Hair")
    chest_size, _, top = _part(parts, "Chest")
    arm_size, _, sleeve = _part(parts, "UpperArm")
    head_x, head_y = SIZE / 2, 46
    # The hair sits on the head bone 0.23 up, the head's sphere 0.12 up: y from the sphere's centre.
    hair_x, hair_y = head_x + hair_offset[0] * s, head_y - (0.11 + hair_offset[1]) * s
    behind = hair_offset[2] - 0.01 + hair_size[2] / 2 < 0.02   # a ponytail or hood back: under the head
    shoulders = head_y + 0.19 * s
    # Shoulders and chest first, the head over them.
    c.box(head_x, shoulders + chest_size[1] * s / 2, chest_size[0] * s, chest_size[1] * s, top)
    for side in (-1, 1):
        c.box(head_x + side * (chest_size[0] / 2 + arm_size[0] / 3) * s, shoulders + arm_size[1] * s / 2,
              arm_size[0] * s, arm_size[1] * s, sleeve)
    c.box(head_x, head_y + 0.14 * s, 0.09 * s, 0.1 * s, skin)   # the neck
    if behind:
        c.box(hair_x, hair_y, hair_size[0] * s, hair_size[1] * s, hair)
    c.box(head_x, head_y, head_size[0] * s, head_size[1] * s, skin, round_ends=True)
    if not behind:
        c.box(hair_x, hair_y, hair_size[0] * s, hair_size[1] * s, hair)
    # Two dark eyes, so the picture reads as a face.
    for side in (-1, 1):
        c.box(head_x + side * 0.045 * s, head_y - 0.035 * s, 0.025 * s, 0.025 * s, (0.05, 0.05, 0.06))
    return _png(c.rows)
