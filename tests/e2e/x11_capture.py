#!/usr/bin/env python3
"""Saves what an X11 window shows as a PNG, or tells the colour of one of its pixels.

    x11_capture.py WINDOW_ID OUTPUT.png
    x11_capture.py WINDOW_ID --pixel X Y

Reads the window on $DISPLAY (24-bit colour, as the virtual displays run); a pixel's colour is
printed as six upper-case hexadecimal digits, red first.
"""

import ctypes
import struct
import sys
import zlib

Z_PIXMAP = 2
ALL_PLANES = 0xFFFFFFFF


class XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("pad", ctypes.c_char * 256)]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.POINTER(ctypes.c_ubyte)),
                ("byte_order", ctypes.c_int), ("bitmap_unit", ctypes.c_int),
                ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


def window_pixels(window):
    """The window's rows, each as bytes of red, green, blue per pixel."""
    xlib = ctypes.CDLL("libX11.so.6")
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong,
                                          ctypes.POINTER(XWindowAttributes)]
    xlib.XGetImage.restype = ctypes.POINTER(XImage)
    xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                               ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise RuntimeError("cannot open the display")
    attributes = XWindowAttributes()
    xlib.XGetWindowAttributes(display, window, ctypes.byref(attributes))
    image = xlib.XGetImage(display, window, 0, 0, attributes.width, attributes.height,
                           ALL_PLANES, Z_PIXMAP)
    if not image or image.contents.bits_per_pixel != 32:
        raise RuntimeError("the window cannot be read as 32-bit pixels")
    picture = image.contents
    data = ctypes.string_at(picture.data, picture.bytes_per_line * picture.height)
    rows = []
    for y in range(picture.height):
        row = data[y * picture.bytes_per_line:y * picture.bytes_per_line + 4 * picture.width]
        # Little-endian 32-bit pixels: blue, green, red, unused.
        rows.append(bytes(value for x in range(picture.width)
                          for value in (row[4 * x + 2], row[4 * x + 1], row[4 * x])))
    xlib.XCloseDisplay(display)
    return rows


def write_png(path, rows):
    def chunk(kind, body):
        return (struct.pack("!I", len(body)) + kind + body +
                struct.pack("!I", zlib.crc32(kind + body) & 0xFFFFFFFF))

    width, height = len(rows[0]) // 3, len(rows)
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as png:
        png.write(b"\x89PNG\r\n\x1a\n" +
                  chunk(b"IHDR", struct.pack("!IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                  chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main(arguments):
    if len(arguments) == 2:
        write_png(arguments[1], window_pixels(int(arguments[0], 0)))
        return 0
    if len(arguments) == 4 and arguments[1] == "--pixel":
        x, y = int(arguments[2]), int(arguments[3])
        row = window_pixels(int(arguments[0], 0))[y]
        print(row[3 * x:3 * x + 3].hex().upper())
        return 0
    print(__doc__.strip().splitlines()[2].strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
