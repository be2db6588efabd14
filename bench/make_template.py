#!/usr/bin/env python3
"""Writes a synthetic base template of a given number of lines, for the benchmarks.

The lines mix createVehicle and setPos lines (with positions), setDir lines, plain script lines and
"//" comment lines, each ended by CR LF. The same arguments always give the same file.

With --table, the file is a server map edit instead: a table of LINES records, one to a line, and the loop
that places them.

Usage: make_template.py LINES OUTPUT [--seed N] [--table]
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


LOOP = ["];", "{", "    private _o = (_x select 0) createVehicle [0, 0, 0];", "    _o setDir (_x select 2);",
        "    _o setPosATL (_x select 1);", "}", "forEach _objects;"]


def make_record(rng, i, last):
    return '    ["%s", [%.3f, %.3f, %.4f], %.3f, true]%s' % (
        rng.choice(CLASSES), rng.uniform(14000.0, 15000.0), rng.uniform(16000.0, 17000.0), rng.uniform(0.0, 1.0),
        rng.uniform(0.0, 360.0), "" if last else ",")


def main():
    parser = argparse.ArgumentParser(description="Write a synthetic base template (CR LF lines).")
    parser.add_argument("lines", type=int, help="number of lines")
    parser.add_argument("output", help="file to write")
    parser.add_argument("--seed", type=int, default=7, help="random seed (default 7)")
    parser.add_argument("--table", action="store_true", help="a table of records placed by a loop")
    args = parser.parse_args()
    if args.lines < 0:
        parser.error("the number of lines cannot be negative")

    rng = random.Random(args.seed)
    with open(args.output, "wb") as out:
        chunk = ["private _objects = ["] if args.table else []
        for i in range(args.lines):
            chunk.append(make_record(rng, i, i + 1 == args.lines) if args.table else make_line(rng, i))
            if len(chunk) == 10000:
                out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))
                chunk = []
        if args.table:
            chunk += LOOP
        if chunk:
            out.write(("\r\n".join(chunk) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    main()
