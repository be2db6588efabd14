#!/usr/bin/env python3
"""Writes a synthetic base template of a given number of lines, for the benchmarks.

The lines mix createVehicle and setPos lines (with positions), setDir lines, plain script lines and
"//" comment lines, each ended by CR LF. The same arguments always give the same file.

Usage: make_template.py LINES OUTPUT [--seed N]
"""
import argparse
import random

CLASSES = ["Land_Cargo_House_V1_F", "Land_BagFence_Long_F", "Land_HBarrier_5_F", "Land_Razorwire_F",
           "Land_CncBarrier_stripes_F", "Land_PortableLight_single_F", "B_Truck_01_box_F", "Land_TTowerSmall_1_F"]
PLAIN = ["_v allowDamage false;", "_v enableSimulation false;", "if (isServer) then {", "};",
         "_objects pushBack _v;", "    _v setVectorUp [0, 0, 1];", "_v lock 2;"]


def make_line(rng, i):
    kind = rng.random()
    x = rng.uniform(0.0, 30000.0)
    y = rng.uniform(0.0, 30000.0)
    if kind < 0.30:
        return '_v%d = createVehicle ["%s", [%.2f, %.2f, 0], [], 0, "CAN_COLLIDE"];' % (
            i, rng.choice(CLASSES), x, y)
    if kind < 0.55:
        return "_v%d setPos [%.3f, %.3f, %.1f];" % (i, x, y, rng.uniform(0.0, 5.0))
    if kind < 0.75:
        return "_v%d setDir %.1f;" % (i, rng.uniform(0.0, 360.0))
    if kind < 0.90:
        return rng.choice(PLAIN)
    return "// section %d: %s" % (i, rng.choice(CLASSES))


def main():
    parser = argparse.ArgumentParser(description="Write a synthetic base template (CR LF lines).")
    parser.add_argument("lines", type=int, help="number of lines")
    parser.add_argument("output", help="file to write")
    parser.add_argument("--seed", type=int, default=7, help="random seed (default 7)")
    args = parser.parse_args()
    if args.lines < 0:
        parser.error("the number of lines cannot be negative")

    rng = random.Random(args.seed)
    with open(args.output, "wb") as out:
        chunk = []
        for i in range(args.lines):
            chunk.append(make_line(rng, i))
            if len(chunk) == 10000:
                out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))
                chunk = []
        if chunk:
            out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
