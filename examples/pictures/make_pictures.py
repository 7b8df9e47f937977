#!/usr/bin/env python3
"""Writes the example pictures: small gradients as baseline JPEG, PNG and TIFF, with known sizes and resolutions.

Run from anywhere; the files land beside this script. Only the standard library is used, so the bytes are the same
on every machine.
"""
import math
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def gradient(width, height, tint):
    """Rows of (r, g, b) tuples: a diagonal gradient with a circle, tinted."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            t = (x + y) / (width + height - 2)
            inside = (x - width / 2) ** 2 + (y - height / 2) ** 2 < (min(width, height) / 3) ** 2
            base = (int(255 * t), int(255 * (1 - t)), 160 if inside else 40)
            row.append(tuple(min(255, (c + k) // 2) for c, k in zip(base, tint)))
        rows.append(row)
    return rows


# ---- PNG


def png(path, rows, dpi):
    height, width = len(rows), len(rows[0])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)
    ppm = round(dpi / 0.0254)
    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"pHYs", struct.pack(">IIB", ppm, ppm, 1)) + chunk(b"IDAT", zlib.compress(raw, 9)) +
            chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


# ---- TIFF (big-endian, uncompressed, one strip)


def tiff(path, rows, dpi, gray=False):
    height, width = len(rows), len(rows[0])
    if gray:
        pixels = bytes((r * 299 + g * 587 + b * 114) // 1000 for row in rows for r, g, b in row)
    else:
        pixels = bytes(c for row in rows for px in row for c in px)
    samples = 1 if gray else 3
    entries = []  # (tag, type, count, value bytes)

    def short(tag, *values):
        entries.append((tag, 3, len(values), b"".join(struct.pack(">H", v) for v in values)))

    def long(tag, value):
        entries.append((tag, 4, 1, struct.pack(">I", value)))

    def rational(tag, num, den):
        entries.append((tag, 5, 1, struct.pack(">II", num, den)))

    def ascii_(tag, text):
        data = text.encode("ascii") + b"\0"
        entries.append((tag, 2, len(data), data))

    header = 8
    long(256, width)
    long(257, height)
    short(258, *([8] * samples))
    short(259, 1)
    short(262, 1 if gray else 2)
    ascii_(305, "Tallisk example generator")
    long(273, 0)  # strip offset, patched below
    short(277, samples)
    long(278, height)
    long(279, len(pixels))
    rational(282, dpi, 1)
    rational(283, dpi, 1)
    short(296, 2)
    entries.sort(key=lambda e: e[0])
    ifd_size = 2 + 12 * len(entries) + 4
    extra_at = header + ifd_size
    extra = b""
    offsets = {}
    for tag, typ, count, data in entries:
        if len(data) > 4:
            offsets[tag] = extra_at + len(extra)
            extra += data + (b"\0" if len(data) % 2 else b"")
    strip_at = extra_at + len(extra)
    ifd = struct.pack(">H", len(entries))
    for tag, typ, count, data in entries:
        if tag == 273:
            data = struct.pack(">I", strip_at)
        value = struct.pack(">I", offsets[tag]) if tag in offsets else data.ljust(4, b"\0")
        ifd += struct.pack(">HHI", tag, typ, count) + value
    ifd += struct.pack(">I", 0)
    with open(path, "wb") as f:
        f.write(b"MM\0*" + struct.pack(">I", header) + ifd + extra + pixels)


# ---- JPEG (baseline, 4:4:4, standard tables)

ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20, 13, 6, 7, 14,
          21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52, 45, 38, 31, 39, 46, 53,
          60, 61, 54, 47, 55, 62, 63]
LUMA_Q = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56, 14, 17, 22,
          29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113, 92, 49, 64, 78, 87, 103,
          121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_Q = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99,
            99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728292a3435363738"
    "393a434445464748494a535455565758595a636465666768696a737475767778797a838485868788898a92939495969798999aa2a3a4a5"
    "a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a262728292a353637"
    "38393a434445464748494a535455565758595a636465666768696a737475767778797a82838485868788898a92939495969798999aa2a3"
    "a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))


def huffman_codes(table):
    counts, symbols = table
    codes, code, k = {}, 0, 0
    for length in range(1, 17):
        for _ in range(counts[length - 1]):
            codes[symbols[k]] = (code, length)
            code += 1
            k += 1
        code <<= 1
    return codes


class Bits:
    def __init__(self):
        self.out = bytearray()
        self.acc = 0
        self.n = 0

    def put(self, value, length):
        for i in range(length - 1, -1, -1):
            self.acc = (self.acc << 1) | ((value >> i) & 1)
            self.n += 1
            if self.n == 8:
                self.out.append(self.acc)
                if self.acc == 0xFF:
                    self.out.append(0)
                self.acc, self.n = 0, 0

    def flush(self):
        if self.n:
            self.put((1 << (8 - self.n)) - 1, 8 - self.n)


def scaled(q, quality):
    s = 5000 // quality if quality < 50 else 200 - 2 * quality
    return [min(255, max(1, (v * s + 50) // 100)) for v in q]


def fdct(block):
    out = [0.0] * 64
    for v in range(8):
        for u in range(8):
            total = 0.0
            for y in range(8):
                for x in range(8):
                    total += block[y * 8 + x] * math.cos((2 * x + 1) * u * math.pi / 16) * math.cos(
                        (2 * y + 1) * v * math.pi / 16)
            cu = math.sqrt(0.5) if u == 0 else 1
            cv = math.sqrt(0.5) if v == 0 else 1
            out[v * 8 + u] = 0.25 * cu * cv * total
    return out


def magnitude(v):
    n = abs(v).bit_length()
    return n, (v if v >= 0 else v + (1 << n) - 1)


def jpeg(path, rows, dpi, quality=75):
    height, width = len(rows), len(rows[0])
    lq, cq = scaled(LUMA_Q, quality), scaled(CHROMA_Q, quality)
    planes = [[], [], []]
    for row in rows:
        for r, g, b in row:
            planes[0].append(0.299 * r + 0.587 * g + 0.114 * b - 128)
            planes[1].append(-0.168736 * r - 0.331264 * g + 0.5 * b)
            planes[2].append(0.5 * r - 0.418688 * g - 0.081312 * b)
    tables = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA), lq), (huffman_codes(DC_CHROMA),
                                                                     huffman_codes(AC_CHROMA), cq),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA), cq)]
    bits = Bits()
    previous = [0, 0, 0]
    for by in range(0, height, 8):
        for bx in range(0, width, 8):
            for c in range(3):
                block = [planes[c][min(by + y, height - 1) * width + min(bx + x, width - 1)] for y in range(8)
                         for x in range(8)]
                dc_codes, ac_codes, q = tables[c]
                coeffs = fdct(block)
                quantised = [int(round(coeffs[ZIGZAG[i]] / q[ZIGZAG[i]])) for i in range(64)]
                diff = quantised[0] - previous[c]
                previous[c] = quantised[0]
                n, m = magnitude(diff)
                bits.put(*dc_codes[n])
                bits.put(m, n)
                run = 0
                for i in range(1, 64):
                    v = quantised[i]
                    if v == 0:
                        run += 1
                        continue
                    while run > 15:
                        bits.put(*ac_codes[0xF0])
                        run -= 16
                    n, m = magnitude(v)
                    bits.put(*ac_codes[(run << 4) | n])
                    bits.put(m, n)
                    run = 0
                if run:
                    bits.put(*ac_codes[0x00])
    bits.flush()

    def segment(marker, data):
        return struct.pack(">BBH", 0xFF, marker, len(data) + 2) + data

    def dht(klass, ident, table):
        counts, symbols = table
        return bytes([(klass << 4) | ident]) + bytes(counts) + bytes(symbols)

    out = b"\xFF\xD8"
    out += segment(0xE0, b"JFIF\0" + struct.pack(">BBBHHBB", 1, 1, 1, dpi, dpi, 0, 0))
    out += segment(0xDB, bytes([0]) + bytes(lq[ZIGZAG[i]] for i in range(64)) + bytes([1]) +
                   bytes(cq[ZIGZAG[i]] for i in range(64)))
    out += segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1]))
    out += segment(0xC4, dht(0, 0, DC_LUMA) + dht(1, 0, AC_LUMA) + dht(0, 1, DC_CHROMA) + dht(1, 1, AC_CHROMA))
    out += segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0]))
    out += bytes(bits.out) + b"\xFF\xD9"
    with open(path, "wb") as f:
        f.write(out)


if __name__ == "__main__":
    jpeg(os.path.join(HERE, "cover.jpg"), gradient(96, 64, (255, 200, 120)), 72)
    png(os.path.join(HERE, "chart.png"), gradient(80, 60, (120, 200, 255)), 300)
    tiff(os.path.join(HERE, "portrait.tif"), gradient(48, 64, (200, 160, 220)), 150)
    tiff(os.path.join(HERE, "map-gray.tif"), gradient(40, 40, (255, 255, 255)), 96, gray=True)
