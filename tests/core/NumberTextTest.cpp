/*
 * Pins down how numbers are read from text and written back, mostly through tables of a text and
 * its exact expected result. The readers take the longest number at the front and ignore what
 * follows, while IsWholeNumber demands that nothing surrounds it. ScanDecimal is also compared
 * with ScanDecimalInFull, so that the two cannot drift apart. The float table runs twice, once
 * under the starting locale and once under a German one, and ProcessLocale puts the process back
 * afterwards so that later tests start from "C".
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <string>

#include "template/CoordinateText.h"
#include "text/NumberText.h"

using namespace kestrovan;

namespace {

struct FloatCase
{
    std::string text;
    float expected;
};

// The atof rules of the C locale, checked under whatever locale the process has at the time.
void ExpectTheAtofRules()
{
    const float inf = std::numeric_limits<float>::infinity();
    // The table goes its own way from the C library in two places: d opens an exponent just as e
    // does, and "inf", "nan" and hexadecimal digits are not read, so "0x1A" stops after its 0. An
    // exponent without digits is dropped, which makes "1e+" 1. The 39-digit text giving infinity
    // lies exactly halfway between the largest float and 2^128, and the tie rounds up.
    // "180.000001" gives 180 because floats near there are about 0.000015 apart.
    const FloatCase cases[] = {
        {"1d2", 100.0f},
        {"1D2", 100.0f},
        {"2.5e3", 2500.0f},
        {"2.5E-1", 0.25f},
        {"12abc", 12.0f},
        {"", 0.0f},
        {"   ", 0.0f},
        {"abc", 0.0f},
        {" \t-7.5", -7.5f},
        {"+3", 3.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"1.2.3", 1.2f},
        {"1e", 1.0f},
        {"1e+", 1.0f},
        {"1dx", 1.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"0x1A", 0.0f},
        {"-", 0.0f},
        {".", 0.0f},
        {"1,5", 1.0f},
        {"1e39", inf},
        {"-1e39", -inf},
        {"1e-50", 0.0f},
        {"1e99999999999", inf},
        {"4.76837e-007", 4.76837e-7f},
        {"340282356779733661637539395458142568448", inf},
        {"340282346638528859811704183484516925440", std::numeric_limits<float>::max()},
        {"1e-45", 1e-45f},
        {"0.00000000000000000000000000000000000000000000000000001e60", 1e7f},
        {"15350", 15350.0f},
        {"180.000001", 180.0f},
    };
    for (const auto& c : cases) {
        // The comparison is exact, but it takes -0 and 0 as equal, so the sign of zero needs its
        // own test.
        EXPECT_EQ(ReadFloat(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(ReadFloat, FollowsTheAtofRules)
{
    ExpectTheAtofRules();
}

// Switches the whole process, C library and C++ streams alike, to a locale and back to "C" at the end.
class ProcessLocale
{
public:
    explicit ProcessLocale(const char* name) : m_ok(std::setlocale(LC_ALL, name) != nullptr)
    {
        // std::locale throws on a name it does not know, so it is built only once the C library
        // has accepted the name.
        if (m_ok) {
            std::locale::global(std::locale(name));
        }
    }
    // Runs also when a failed ASSERT leaves the test early. It goes to "C" and not to the locale
    // found before, so two of these objects must not be nested.
    ~ProcessLocale()
    {
        std::locale::global(std::locale::classic());
        std::setlocale(LC_ALL, "C");
    }
    // A copy would reset the locale when it dies, while the first object is still in use.
    ProcessLocale(const ProcessLocale&) = delete;
    ProcessLocale& operator=(const ProcessLocale&) = delete;

    // False when setlocale refused the name, in which case the constructor left the locale as it
    // was.
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

TEST(ReadFloat, IgnoresADecimalCommaLocale)
{
#ifdef _WIN32
    GTEST_SKIP() << "the de_DE.UTF-8 locale is installed on the Linux machines that run it";
#endif
    // A German system writes 1,5 where the script writes 1.5; the C library follows the locale, the scripts do
    // not. scripts/install-deps.sh generates this locale.
    const ProcessLocale german("de_DE.UTF-8");
    ASSERT_TRUE(german.Ok()) << "the locale de_DE.UTF-8 is not installed; run scripts/install-deps.sh";
    // Proves that the switch took effect: under "C" strtod would stop at the comma and give 1.
    // Without this check the test could pass while still running under "C".
    ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the C library did not take the locale";

    ExpectTheAtofRules();
    EXPECT_EQ(FormatCoordinatePair(1.5f, -2147483648.0f), "1.5000 , -2147483648.0000");
    // 3e9 is above the largest 32-bit signed integer, 2147483647, and a float holds it exactly.
    // The text must have a point for the decimals and no grouping of thousands.
    EXPECT_EQ(FormatCoordinate(3e9f), "3000000000.0000");
}

TEST(ReadFloat, KeepsTheSignOfZero)
{
    // -0 == 0 is true, so only signbit can tell the two apart.
    EXPECT_TRUE(std::signbit(ReadFloat("-0")));
    EXPECT_FALSE(std::signbit(ReadFloat("0")));
}

TEST(ReadDecimal, RoundsInDoubleFirst)
{
    // These comparisons need a result in full double precision: 0.1 rounded to a float and widened
    // again is no longer equal to 0.1. The cases below go to both ends of the range, with 1e309
    // too large and 4.9e-324 the smallest double above zero.
    EXPECT_EQ(ReadDecimal("0.1"), 0.1);
    EXPECT_EQ(ReadDecimal("1e-8"), 1e-8);
    EXPECT_EQ(ReadDecimal("1e308"), 1e308);
    EXPECT_TRUE(std::isinf(ReadDecimal("1e309")));
    EXPECT_EQ(ReadDecimal("4.9e-324"), 4.9e-324);
}

TEST(ScanDecimal, TellsWhereTheNumberEnds)
{
    struct Case
    {
        std::string text;
        bool found;
        // Index just past the number, counted from the start of the text with leading blanks
        // included: "  -3d-2;" gives 7. It stays 0 when no number is found.
        std::size_t end;
    };
    const Case cases[] = {
        {"2.5e3, 0]", true, 5}, {"5678.25, 0]", true, 7}, {"1e+x", true, 1}, {"  -3d-2;", true, 7},
        {"abc", false, 0},      {"-.", false, 0},         {"", false, 0},
    };
    for (const auto& c : cases) {
        const ScannedNumber n = ScanDecimal(c.text);
        EXPECT_EQ(n.found, c.found) << c.text;
        EXPECT_EQ(n.end, c.end) << c.text;
    }
}

// The direct reading of plain decimals stops at its limits (fifteen digits, an exponent, no digit at all) and
// hands the text to the full reading; on both sides of each limit the two read the same number to the last bit.
TEST(ScanDecimal, DirectReadingAgreesWithTheFullReadingAtItsLimits)
{
    // Neighbours in the list sit on either side of a limit, such as fifteen digits and then
    // sixteen, with the point in different places. 18446744073709551616 is 2^64, one more than 64
    // unsigned bits hold. 4503599627370497.5 lies halfway between two doubles, so it shows whether
    // both readings break a tie the same way.
    const std::string texts[] = {"0",
                                 "-0",
                                 "+0.0",
                                 "-0.000",
                                 ".5",
                                 "-.5",
                                 "+.5",
                                 "5.",
                                 "-5.",
                                 ".",
                                 "+",
                                 "-",
                                 "+-1",
                                 "--1",
                                 "..5",
                                 "1..5",
                                 "123456789012345",
                                 "1234567890123456",
                                 "12345678.9012345",
                                 "12345678.90123456",
                                 ".123456789012345",
                                 ".1234567890123456",
                                 "-999999999999999.",
                                 "-9999999999999999",
                                 "000000000000001.5",
                                 "0000000000000000000001",
                                 "0.000000000000001",
                                 "0.0000000000000001",
                                 "99999999999999999999999",
                                 "18446744073709551616",
                                 "1e5",
                                 "1E5",
                                 "1d5",
                                 "1D-5",
                                 "1.5e+3",
                                 ".5e1",
                                 "5.e1",
                                 "1e",
                                 "1e+",
                                 "1ex",
                                 "1dx",
                                 "1f",
                                 "1x",
                                 "1.5.5",
                                 "12,5",
                                 "12 5",
                                 "30000.005",
                                 "16777217",
                                 "0.1",
                                 "2.675",
                                 "1e308",
                                 "1e309",
                                 "1e-400",
                                 "4503599627370497.5",
                                 "7.0e-10;"};
    for (const std::string& text : texts) {
        // Each text is read alone and with something after it, since a number may end at the end
        // of the text or at another character.
        for (const std::string& tail : {std::string(), std::string(", 0]"), std::string(" ")}) {
            const std::string whole = text + tail;
            const ScannedNumber direct = ScanDecimal(whole);
            const ScannedNumber full = ScanDecimalInFull(whole);
            EXPECT_EQ(direct.found, full.found) << whole;
            EXPECT_EQ(direct.end, full.end) << whole;
            EXPECT_EQ(direct.value, full.value) << whole;
            // Needed beside the comparison of values, which would let "-0" pass as 0.
            EXPECT_EQ(std::signbit(direct.value), std::signbit(full.value)) << whole;
        }
    }
}

TEST(NumberShape, TrimsWhiteSpaceAndTellsWhatANumberLooksLike)
{
    EXPECT_EQ(TrimWhiteSpace(" \t\r\n\v\f1 2\f\v\n\r\t "), "1 2");
    EXPECT_EQ(TrimWhiteSpace(" \t "), "");

    struct Case
    {
        std::string text;
        bool startsWithNumber;
        bool isWholeNumber;
        double value; // when it is one
    };
    // Leading white space and trailing text are fine for StartsWithNumber but not for
    // IsWholeNumber. "1e" starts with the number 1 and leaves the e over, so it is not whole. In
    // "- 5" the blank parts the sign from the digit, so it does not even start with a number.
    const Case cases[] = {
        {"1", true, true, 1.0},     {"-12.5", true, true, -12.5}, {"+.5", true, true, 0.5},
        {"5.", true, true, 5.0},    {"2d1", true, true, 20.0},    {"1.5E+2", true, true, 150.0},
        {" \t7", true, false, 0.0}, // a whole number has nothing around it
        {"7 ", true, false, 0.0},   {"2.5.5", true, false, 0.0},  {"1e", true, false, 0.0},
        {"1 2", true, false, 0.0},  {"0x10", true, false, 0.0},   {"- 5", false, false, 0.0},
        {".", false, false, 0.0},   {".e1", false, false, 0.0},   {"_x", false, false, 0.0},
        {"(1)", false, false, 0.0}, {"inf", false, false, 0.0},   {"", false, false, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StartsWithNumber(c.text), c.startsWithNumber) << c.text;
        // No case expects -1, so a call that returns true without setting the value is caught.
        // After a false result the value is not looked at.
        double value = -1.0;
        EXPECT_EQ(IsWholeNumber(c.text, value), c.isWholeNumber) << c.text;
        if (c.isWholeNumber) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(ReadInteger, FollowsTheAtoiRulesAndSaturates)
{
    struct Case
    {
        std::string text;
        std::int32_t expected;
        // Tells a text without a number from one that reads as 0, since ReadInteger gives 0 for
        // "abc" too.
        bool holds;
    };
    // Reading stops at the first character that is no digit, so "2.9" gives 2 and "1e5" gives 1.
    // Values out of range stick at the nearest limit, even where the digits exceed 64 bits. The
    // lower limit is written as -2147483647 - 1 because 2147483648 by itself does not fit a 32-bit
    // int.
    const Case cases[] = {
        {"3", 3, true},
        {"2.9", 2, true},
        {" -17x", -17, true},
        {"+8", 8, true},
        {"", 0, false},
        {"abc", 0, false},
        {"- 5", 0, false},
        {"2147483647", 2147483647, true},
        {"2147483648", 2147483647, true},
        {"99999999999999999999", 2147483647, true},
        {"-2147483648", -2147483647 - 1, true},
        {"-99999999999999999999", -2147483647 - 1, true},
        {"1e5", 1, true},
        {"007", 7, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadInteger(c.text), c.expected) << '"' << c.text << '"';
        EXPECT_EQ(HoldsInteger(c.text), c.holds) << '"' << c.text << '"';
    }
}

TEST(FloatFieldText, IsTheShortestTextThatReadsBackTheSameFloat)
{
    // Shortest means the fewest significant digits, not characters: 2.5e9 is written out, while
    // 1e30 takes an exponent. Floats near 123456.789 are 1/128 apart, so two decimals are enough
    // to find the same one again, but one decimal, 123456.8, would land on another.
    const std::pair<float, std::string> cases[] = {
        {0.0f, "0"},        {1200.0f, "1200"},          {3400.5f, "3400.5"},
        {0.1f, "0.1"},      {-7.25f, "-7.25"},          {3400.123f, "3400.123"},
        {1.0e-3f, "0.001"}, {123456.789f, "123456.79"}, {2.5e9f, "2500000000"},
        {1.0e30f, "1e+30"}, {1.0e-30f, "1e-30"},        {-3.0e20f, "-3e+20"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FloatFieldText(value), text) << value;
        // Exact equality is the point here: a field written and read again must not drift.
        EXPECT_EQ(ReadFloat(FloatFieldText(value)), value) << value;
    }
}

TEST(ShortestDecimalText, TakesTheFewestDecimalsTheTestAccepts)
{
    // Accepting anything within a half stops at no decimal, within a tenth at one, an exact test goes on as far as
    // needed.
    EXPECT_EQ(ShortestDecimalText(2.345, [](double read) { return std::fabs(read - 2.345) < 0.5; }), "2");
    // "2" is off by 0.345 and refused, while "2.3" is off by only 0.045 and taken.
    EXPECT_EQ(ShortestDecimalText(2.345, [](double read) { return std::fabs(read - 2.345) < 0.1; }), "2.3");
    EXPECT_EQ(ShortestDecimalText(2.345, [](double read) { return read == 2.345; }), "2.345");
    // Nothing accepted: the shortest text of the value itself.
    EXPECT_EQ(ShortestDecimalText(2.345, [](double) { return false; }), "2.345");
}

} // namespace
