#!/usr/bin/env python3
"""Checks that a rectangle of a screenshot shows a demo panorama: a photograph's
many colours, with its blue sky and its green meadows, not a blank, grey or
black window.
   picture_on_screen.py SCREEN.ppm X Y WIDTH HEIGHT"""
import sys


def read_ppm(path):
    with open(path, "rb") as file:
        data = file.read()
    fields, position = [], 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        end = position
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[position:end])
        position = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    return int(fields[1]), int(fields[2]), data[position + 1:]


def main():
    path, x, y, width, height = sys.argv[1], *map(int, sys.argv[2:6])
    screen_width, screen_height, pixels = read_ppm(path)
    x, y = max(x, 0), max(y, 0)
    width, height = min(width, screen_width - x), min(height, screen_height - y)
    colours, sky, meadow, count = set(), 0, 0, 0
    for row in range(y, y + height, 2):
        start = (row * screen_width + x) * 3
        line = pixels[start:start + width * 3]
        for i in range(0, len(line), 6):
            r, g, b = line[i], line[i + 1], line[i + 2]
            colours.add((r >> 3, g >> 3, b >> 3))
            sky += b > r + 40 and b > g + 10
            meadow += g > r + 15 and g > b + 15
            count += 1
    if count == 0:
        sys.exit("the rectangle lies outside the screen")
    report = f"{len(colours)} colours, sky {100 * sky // count}%, meadow {100 * meadow // count}%"
    if len(colours) < 300 or sky * 20 < count or meadow * 50 < count:
        sys.exit(f"no panorama in {width}x{height}+{x}+{y}: {report}")
    print(f"panorama shown in {width}x{height}+{x}+{y}: {report}")


main()
