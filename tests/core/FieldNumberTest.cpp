// Number fields read whole or refused, and the lines that say why a file cannot be read or made.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "OrdinaryUser.h"
#include "TempDir.h"
#include "text/FieldNumber.h"
#include "text/FileReason.h"

using namespace kestrovan;
using namespace kestrovan::testing;

namespace {

// Runs tables of field texts through three number readers and compares success, status line and
// value; then sets up real files and folders and compares the reason given when one cannot be read
// or made. The number tests share one row type, and each loop streams the row's text into its
// failure messages. Expected messages are written out in full, so rewording a message or changing
// how it quotes the input fails a test. Every file test builds its own temporary directory, so no
// test depends on another.
struct FieldCase
{
    const char* text;
    bool ok;
    // The number and angle tests compare this only when ok is true; the count test compares it for
    // refused rows too.
    double value;
    // The whole status line, field label included; empty for an accepted row, so one comparison
    // serves both outcomes.
    const char* refusal;
};

// Blanks and tabs around a number are dropped, but a refusal quotes the text untrimmed, as " 5,5 "
// shows. A d marks an exponent just as e does: "1d2" is 1 times 10 squared, 100. Text of blanks
// alone counts as empty, not as a bad number.
TEST(FieldNumber, WholeTextIsOneNumberOrRefused)
{
    const FieldCase cases[] = {
        {"6000", true, 6000.0, ""},
        {"  -12.5\t", true, -12.5, ""},
        {"1d2", true, 100.0, ""},
        {"2.5E-1", true, 0.25, ""},
        {".5", true, 0.5, ""},
        {"6o00", false, 0, "Error: West-to-East X is not a number: \"6o00\"."},
        {"12abc", false, 0, "Error: West-to-East X is not a number: \"12abc\"."},
        {"1 2", false, 0, "Error: West-to-East X is not a number: \"1 2\"."},
        {"0x10", false, 0, "Error: West-to-East X is not a number: \"0x10\"."},
        {"inf", false, 0, "Error: West-to-East X is not a number: \"inf\"."},
        {" 5,5 ", false, 0, "Error: West-to-East X is not a number: \" 5,5 \"."},
        {"", false, 0, "Error: West-to-East X is empty."},
        {"   ", false, 0, "Error: West-to-East X is empty."},
    };
    for (const FieldCase& c : cases) {
        const FieldNumber read = ReadFieldNumber("West-to-East X", c.text);
        EXPECT_EQ(read.outcome.ok, c.ok) << c.text;
        EXPECT_EQ(read.outcome.StatusLine(), c.refusal) << c.text;
        if (c.ok) {
            // Exact equality works because the accepted values, such as 0.25 and -12.5, have exact
            // binary forms.
            EXPECT_EQ(read.value, c.value) << c.text;
        }
        // The yes-or-no check has to agree with the reader on every row, blank text included.
        EXPECT_EQ(FieldHoldsNumber(c.text), c.ok) << c.text;
    }
    // An empty rotation is no turn; text in it is still refused.
    EXPECT_TRUE(ReadFieldNumber("Rotation, CW, deg", " ", true).outcome.ok);
    EXPECT_EQ(ReadFieldNumber("Rotation, CW, deg", "9O", true).outcome.StatusLine(),
              "Error: Rotation, CW, deg is not a number: \"9O\".");
}

// The limit itself is accepted with either sign, while 1.0000001e19 is refused. Two refusals are
// kept apart: digits that spell too large a value are "not an angle", even 1e400, but the words
// inf and nan are "not a number".
TEST(FieldNumber, AngleIsAFiniteNumberWithinTenToTheNineteenDegrees)
{
    const FieldCase cases[] = {
        {"", true, 0.0, ""}, // no turn
        {" 37.5 ", true, 37.5, ""},
        {"1e9", true, 1e9, ""},
        {"-1e9", true, -1e9, ""},
        {"999999999.5", true, 999999999.5, ""},
        {"1.000000001e9", true, 1.000000001e9, ""},
        {"1e19", true, 1e19, ""},
        {"-1e19", true, -1e19, ""},
        {"1.0000001e19", false, 0, "Error: Rotation, CW, deg is not an angle: \"1.0000001e19\"."},
        {"-20000000000000000000", false, 0, "Error: Rotation, CW, deg is not an angle: \"-20000000000000000000\"."},
        {"1e300", false, 0, "Error: Rotation, CW, deg is not an angle: \"1e300\"."},
        {"1e400", false, 0, "Error: Rotation, CW, deg is not an angle: \"1e400\"."}, // beyond double: infinite
        {"inf", false, 0, "Error: Rotation, CW, deg is not a number: \"inf\"."},
        {"nan", false, 0, "Error: Rotation, CW, deg is not a number: \"nan\"."},
        {"9O", false, 0, "Error: Rotation, CW, deg is not a number: \"9O\"."},
    };
    for (const FieldCase& c : cases) {
        const FieldNumber read = ReadFieldAngle("Rotation, CW, deg", c.text);
        EXPECT_EQ(read.outcome.ok, c.ok) << c.text;
        EXPECT_EQ(read.outcome.StatusLine(), c.refusal) << c.text;
        if (c.ok) {
            EXPECT_EQ(read.value, c.value) << c.text;
        }
    }
}

// A sign and outer blanks are allowed, but a point or exponent is refused even where the value is
// whole, as in "1e2". Too many digits do not fail: 99999999999 is held at 2147483647, the largest
// signed 32-bit value. Negative counts pass here, so a caller needing at least one must check that
// itself.
TEST(FieldNumber, CountIsWholeDigits)
{
    const FieldCase cases[] = {
        {"12", true, 12, ""},
        {" +3 ", true, 3, ""},
        {"-4", true, -4, ""},
        {"99999999999", true, 2147483647.0, ""},
        {"2.9", false, 0, "Error: Number of Points is not a whole number: \"2.9\"."},
        {"1e2", false, 0, "Error: Number of Points is not a whole number: \"1e2\"."},
        {"-", false, 0, "Error: Number of Points is not a whole number: \"-\"."},
        {"", false, 0, "Error: Number of Points is empty."},
    };
    for (const FieldCase& c : cases) {
        const FieldNumber read = ReadFieldCount("Number of Points", c.text);
        EXPECT_EQ(read.outcome.ok, c.ok) << c.text;
        EXPECT_EQ(read.outcome.StatusLine(), c.refusal) << c.text;
        // Not guarded by ok: a refused count must leave 0.
        EXPECT_EQ(read.value, c.value) << c.text;
    }
}

TEST(FileReason, SaysWhyAFileDoesNotRead)
{
    TempDir dir;
    const std::string missing = dir.File("missing.sqf");
    const std::string empty = dir.Write("empty.sqf", "");
    const std::string good = dir.Write("good.sqf", "_v setPos [1, 2, 0];\r\n");
    // Named like a template, so the reason has to come from what is at the path, not from its
    // extension.
    std::filesystem::create_directory(dir.Path() / "folder.sqf");
    EXPECT_EQ(ReadFailureReason(missing), missing + ": no such file");
    EXPECT_EQ(ReadFailureReason(dir.File("folder.sqf")), dir.File("folder.sqf") + ": is a folder");
    EXPECT_EQ(ReadFailureReason(empty), empty + ": is empty");
    EXPECT_EQ(ReadFailureReason(good), "");
}

TEST(FileReason, SaysWhyAFileCannotBeMade)
{
    TempDir dir;
    const std::string existing = dir.Write("outpost008.sqf", "x");
    std::filesystem::create_directory(dir.Path() / "sub");
    const std::string inMissingFolder = dir.File("gone/outpost008.sqf");
    EXPECT_EQ(CreateFailureReason(existing), existing + ": already exists");
    EXPECT_EQ(CreateFailureReason(dir.File("sub")), dir.File("sub") + ": is a folder");
    // A missing folder is made on the way: only a file in the way stops it.
    EXPECT_EQ(CreateFailureReason(inMissingFolder), inMissingFolder + ": cannot be written");
    // The blocking file lies two levels above the requested one, and the reason names that file
    // rather than the full path.
    EXPECT_EQ(CreateFailureReason(dir.File("outpost008.sqf/deeper/copy.sqf")),
              dir.File("outpost008.sqf") + ": is a file, not a folder");
}

#ifndef _WIN32
TEST(FileReason, PermissionDeniedForAnOrdinaryUser)
{
    TempDir dir;
    const std::string locked = dir.Write("locked.sqf", "_v setPos [1, 2, 0];\r\n");
    std::filesystem::create_directory(dir.Path() / "shut");
    // No permission bits at all, so even the file's owner is refused.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    // The folder can be listed and entered but not written, so a lookup inside it works while
    // making a file fails.
    std::filesystem::permissions(dir.Path() / "shut",
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                                     std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
    // The user the body drops to must reach the folder.
    std::filesystem::permissions(dir.Path(), std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // The content must be written before the next step takes the write permission away.
    const std::string replaced = dir.Write("points.txt", "x");
    std::filesystem::permissions(replaced, std::filesystem::perms::owner_read | std::filesystem::perms::others_read);
    // Root passes over permission bits, so these checks would fail if run as root.
    RunAsOrdinaryUser([&] {
        EXPECT_EQ(ReadFailureReason(locked), locked + ": permission denied");
        EXPECT_EQ(CreateFailureReason(dir.File("shut/copy.sqf")), dir.File("shut") + ": permission denied");
        // With true, an existing file is no obstacle in itself; its missing write permission is
        // what gets reported.
        EXPECT_EQ(CreateFailureReason(replaced, true), replaced + ": permission denied");
    });
}
#endif

} // namespace
