"""One PNG writer for the art scripts, with the standard library only: the same bytes on every run.

    sys.path.insert(0, ART_DIR); from pngfile import write_png
    write_png("out.png", pixels)   # pixels: uint8, height x width x 3 (RGB) or 4 (RGBA)
"""

import struct
import zlib


def write_png(path, pixels):
    height, width, channels = pixels.shape
    kind = {3: 2, 4: 6}[channels]
    rows = b"".join(b"\x00" + pixels[y].tobytes() for y in range(height))

    def chunk(tag, body):
        return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, kind, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(rows, 9)))
        f.write(chunk(b"IEND", b""))
