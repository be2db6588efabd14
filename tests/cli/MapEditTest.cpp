// Server map edits as mission makers export them: tables of objects placed in a loop, each record with its class,
// its position and its heading or vectors. Each goes through kestrovan-cli generate, moved and turned, and the
// copy is held against the text the records themselves say it must be.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TempDir.h"
#include "cli/CliRunner.h"
#include "template/BaseCopy.h"
#include "template/CoordinateText.h"

namespace kestrovan::testing {
namespace {

// Builds a template and the text expected of its copy from the same records, so that the two can
// differ only where a record's numbers are rewritten. TextOf joins an edit's head, records and
// loop: a null Copy gives the template, and a filled one gives the expected body. Copy works out
// the moved and turned numbers through its motion, which must be set before any record is written.
// The test writes each template to disk, runs the program at several rotations and compares the
// body of each result byte for byte.
const std::string kCli = KESTROVAN_CLI_PATH;

/** One object of a map edit. */
struct Record
{
    std::string type;
    double x, y, z;
    double heading;   // degrees
    double vector[6]; // a direction and an up vector
};

// The format must take exactly one double. Text longer than 63 characters would be cut off by
// snprintf.
std::string Number(double value, const char* format = "%.3f")
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Sixty objects of a checkpoint about (14500, 16700), in a fixed pattern.
std::vector<Record> Checkpoint()
{
    const char* const types[] = {"Land_HBarrier_5_F", "Land_Cargo_HQ_V1_F", "Land_BagFence_Long_F",
                                 "Land_CncBarrier_stripes_F", "Land_PortableLight_single_F"};
    std::vector<Record> records;
    for (int i = 0; i < 60; ++i) {
        Record r;
        r.type = types[i % 5];
        // Ten objects stand in each row. For i = 23, row 2 and column 3 give x = 14500 + 21.375 +
        // 1 = 14522.375 and y = 16700 + 22.5 - 2.25 = 16720.25. The steps are multiples of an
        // eighth, so three decimals write them without rounding and a float holds them exactly.
        const int row = i / 10;
        const int column = i % 10;
        r.x = 14500.0 + column * 7.125 + row * 0.5;
        r.y = 16700.0 + row * 11.25 - column * 0.75;
        r.z = (i % 4) * 0.125;
        // Wraps into 0 up to but not including 360: i = 23 gives 862.5 and so 142.5. Multiples of
        // 37.5 need one decimal at most, so "%.1f" loses nothing.
        r.heading = std::fmod(i * 37.5, 360.0);
        const double a = r.heading * 3.14159265358979323846 / 180.0;
        const double tilt = (i % 3) * 0.05;
        // Sine goes first and cosine second, so heading 0 points along +Y and heading 90 along +X.
        r.vector[0] = std::sin(a);
        r.vector[1] = std::cos(a);
        r.vector[2] = 0.0;
        // The lean cycles through 0, 0.05 and 0.10. At zero the negated element is a negative
        // zero, which printf writes as "-0.00", so the template holds that spelling too.
        r.vector[3] = tilt;
        r.vector[4] = -tilt;
        r.vector[5] = 1.0;
        records.push_back(r);
    }
    return records;
}

/** How the copy is made: the motion its header says, and what it writes for the rewritten numbers. */
struct Copy
{
    BaseMotion motion;
    bool seaLevel = false;

    // Only X and Y go through the motion; Z keeps the template's text. With withHeight, a term
    // built from the old X and Y as written and the new ones follows Z inside the bracket.
    std::string Position(const Record& r, bool withHeight) const
    {
        float x = 0.0f;
        float y = 0.0f;
        motion.MovePosition(static_cast<float>(r.x), static_cast<float>(r.y), x, y);
        std::string text = "[ " + FormatCoordinatePair(x, y) + ", " + Number(r.z);
        if (withHeight) {
            AppendHeightTerm(text, HeightMode::Ground, motion, Number(r.x), Number(r.y), x, y);
        }
        return text + "]";
    }
    std::string Heading(const Record& r) const
    {
        // Without a turn the heading must keep its one-decimal text; a turned one takes
        // FormatCoordinate's form instead.
        return motion.rotation.IsNone() ? Number(r.heading, "%.1f")
                                        : FormatCoordinate(motion.TurnHeading(static_cast<float>(r.heading)));
    }
    std::string Vector(const double* v, const char* format) const
    {
        if (motion.rotation.IsNone()) {
            return "[" + Number(v[0], format) + ", " + Number(v[1], format) + ", " + Number(v[2], format) + "]";
        }
        // For example, the sine of 37.5 degrees stands in the template as 0.6088, and turning the
        // unrounded 0.60876 could end in another last digit.
        float a = 0.0f;
        float b = 0.0f;
        // Turned from the numbers as written, as the copy reads them.
        motion.TurnVector(std::stof(Number(v[0], format)), std::stof(Number(v[1], format)), a, b);
        // The third number is not turned, so it keeps the template's decimals while the first two
        // change form.
        return "[" + FormatCoordinate(a) + ", " + FormatCoordinate(b) + ", " + Number(v[2], format) + "]";
    }
};

/** A map edit: its records written one way, and its loop. */
struct MapEdit
{
    const char* name;
    bool seaLevel;
    // A record's line in the template (copy == nullptr) or in the copy.
    std::function<std::string(const Record&, const Copy* copy)> record;
    // Lines before the records. Those starting with "//" appear in the template only.
    std::vector<std::string> head;
    // Lines after the records, starting with the bracket that closes the table; they are the same
    // in template and copy.
    std::vector<std::string> loop;
};

// seaLevel matters only for a copy: the template's position is three plain numbers either way.
std::string Written(const Record& r, const Copy* copy, bool seaLevel)
{
    return copy != nullptr ? copy->Position(r, seaLevel)
                           : "[" + Number(r.x) + ", " + Number(r.y) + ", " + Number(r.z) + "]";
}

// The layouts differ in indentation, spacing and how the loop places its objects. The one that
// uses setPosASL asks for the height term. Each record function must end its line with a comma,
// because TextOf strips the last one.
std::vector<MapEdit> MapEdits()
{
    return {
        {"a heading as a number, sea-level positions",
         true,
         [](const Record& r, const Copy* copy) {
             return "\t[\"" + r.type + "\"," + Written(r, copy, true) + "," +
                    (copy != nullptr ? copy->Heading(r) : Number(r.heading, "%.1f")) + ",true,false],";
         },
         {"// Checkpoint Delta, exported from the editor", "private _objects = ["},
         {"];", "{", "\tprivate _obj = createVehicle [_x select 0, [0,0,0], [], 0, \"CAN_COLLIDE\"];",
          "\t_obj setDir (_x select 2);", "\t_obj setPosASL (_x select 1);", "\t_obj enableSimulation (_x # 4);",
          "} forEach _objects;"}},
        {"a direction and an up vector as two elements",
         false,
         [](const Record& r, const Copy* copy) {
             const std::string dir = copy != nullptr
                                         ? copy->Vector(r.vector, "%.4f")
                                         : "[" + Number(r.vector[0], "%.4f") + ", " + Number(r.vector[1], "%.4f") +
                                               ", " + Number(r.vector[2], "%.4f") + "]";
             // Adding 3 skips the direction and hands over the up vector. The format must match
             // the template branch, since it also decides the digits that get turned.
             const std::string up = copy != nullptr
                                        ? copy->Vector(r.vector + 3, "%.2f")
                                        : "[" + Number(r.vector[3], "%.2f") + ", " + Number(r.vector[4], "%.2f") +
                                              ", " + Number(r.vector[5], "%.2f") + "]";
             return "    [\"" + r.type + "\", " + Written(r, copy, false) + ", " + dir + ", " + up + "],";
         },
         {"ChairPositions =", "["},
         {"];", "{", "    _x params [\"_class\", \"_pos\", [\"_dir\", [0, 1, 0]], [\"_up\", [0, 0, 1]]];",
          "    private _o = _class createVehicle [0, 0, 0];", "    _o setPosATL _pos;", "    _o setVectorDir _dir;",
          "    _o setVectorUp _up;", "    true", "}", "count ChairPositions;"}},
        {"a vector pair as one element",
         false,
         [](const Record& r, const Copy* copy) {
             const std::string pair =
                 copy != nullptr
                     ? "[" + copy->Vector(r.vector, "%.4f") + ", " + copy->Vector(r.vector + 3, "%.2f") + "]"
                     : "[[" + Number(r.vector[0], "%.4f") + ", " + Number(r.vector[1], "%.4f") + ", " +
                           Number(r.vector[2], "%.4f") + "], [" + Number(r.vector[3], "%.2f") + ", " +
                           Number(r.vector[4], "%.2f") + ", " + Number(r.vector[5], "%.2f") + "]]";
             return "  [\"" + r.type + "\", " + Written(r, copy, false) + ", " + pair + "],";
         },
         {"_compositionObjects = ["},
         {"];", "{", "  private _v = _x select 2;",
          "  private _o = createVehicle [_x select 0, _x select 1, [], 0, \"CAN_COLLIDE\"];",
          "  _o setVectorDirAndUp _v;", "} forEach _compositionObjects;"}},
    };
}

std::string TextOf(const MapEdit& edit, const std::vector<Record>& records, const Copy* copy)
{
    std::string text;
    for (const std::string& line : edit.head) {
        // rfind with position 0 tests only whether the line starts with "//".
        if (copy == nullptr || line.rfind("//", 0) != 0) {
            text += line + "\r\n";
        }
    }
    for (std::size_t i = 0; i < records.size(); ++i) {
        std::string line = edit.record(records[i], copy);
        if (i + 1 == records.size()) {
            line.pop_back(); // the last record has no comma after it
        }
        text += line + "\r\n";
    }
    for (const std::string& line : edit.loop) {
        text += line + "\r\n";
    }
    return text;
}

TEST(MapEdits, EveryRecordMovesAndTurnsAndNoOtherByteChanges)
{
    const std::vector<Record> records = Checkpoint();
    // The box of every record's position, which the copy's centre must be.
    double minX = records[0].x;
    double maxX = minX;
    double minY = records[0].y;
    double maxY = minY;
    // Narrowing to float first makes the box from the same values that Position moves.
    for (const Record& r : records) {
        minX = std::min(minX, static_cast<double>(static_cast<float>(r.x)));
        maxX = std::max(maxX, static_cast<double>(static_cast<float>(r.x)));
        minY = std::min(minY, static_cast<double>(static_cast<float>(r.y)));
        maxY = std::max(maxY, static_cast<double>(static_cast<float>(r.y)));
    }
    // The box runs from 14500 to 14566.625 and from 16693.25 to 16756.25, so the centre is
    // (14533.3125, 16724.75).
    const auto centerX = static_cast<float>((maxX + minX) * 0.5);
    const auto centerY = static_cast<float>((maxY + minY) * 0.5);
    int n = 0;
    for (const MapEdit& edit : MapEdits()) {
        SCOPED_TRACE(edit.name);
        TempDir dir;
        const std::string path = dir.Write("mapedit00" + std::to_string(++n) + ".sqf", TextOf(edit, records, nullptr));
        for (const char* rotation : {"0", "90", "37.5"}) {
            SCOPED_TRACE(rotation);
            // Each rotation needs its own directory, because the copy's file name is the same for
            // all of them.
            const std::string out = dir.File(std::string("out") + rotation);
            std::filesystem::create_directory(out);
            const CliRun run = RunProgram(kCli, {"generate", path, "--west-to-east", "2500.5", "--south-to-north",
                                                 "3000.25", "--rotate", rotation, "--output-dir", out});
            // Stops the test here, as the steps below read the file that a successful run writes.
            ASSERT_EQ(run.exitCode, 0) << run.err;
            // The error output must begin with this line; anything may follow it. The count shows
            // that all sixty records were taken as positions.
            EXPECT_EQ(run.err.rfind("Positions: 60, center: " + FormatCoordinatePair(centerX, centerY) + "\n", 0), 0u)
                << run.err;
            // Repeats the command line's values, so a change to either must be made in both.
            BaseCopyRequest request;
            request.newCenter.x = 2500.5f;
            request.newCenter.y = 3000.25;
            request.rotation = std::stof(rotation);
            Copy copy;
            copy.motion = MotionFor(request, centerX, centerY);
            // The copy's number is one above its template's: mapedit001 is read back as
            // mapedit002.
            const std::string written = ReadBytes(out + "/mapedit00" + std::to_string(n + 1) + ".sqf");
            // The header ends at the first blank line found from byte 2 on; the 4 skips the two
            // line ends themselves.
            const std::string body = written.substr(written.find("\r\n\r\n", 2) + 4);
            EXPECT_EQ(body, TextOf(edit, records, &copy));
        }
    }
}

} // namespace
} // namespace kestrovan::testing
