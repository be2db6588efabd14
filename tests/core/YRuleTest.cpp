/*
 * Checks how a Y origin is read from text or configuration, and how it then converts between the Y
 * a user types and the script's Y. With an origin, script Y is the origin minus the typed Y; an
 * empty value leaves Y unchanged. Unusable text yields an empty optional instead of a default. The
 * cases run from parsing, through both directions of conversion, to reading the key through a
 * ConfigStore backed by files.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TempDir.h"
#include "config/ConfigStore.h"
#include "template/YRule.h"
#include "text/NumberText.h"

namespace kestrovan {
namespace {

TEST(YRule, ReadsTheConfigurationValue)
{
    struct Case
    {
        std::string value;
        bool usable;
        bool countsFromNorth;
        // Compared only when countsFromNorth is true, so the 0.0 in the other rows is filler,
        // except for the hex row, where 0 is the expected origin.
        double origin;
    };
    const Case cases[] = {
        {"15350", true, true, 15350.0},
        {"10240", true, true, 10240.0},
        {"30720.5", true, true, 30720.5},
        {"-100", true, true, -100.0},
        {"1.024d4", true, true, 10240.0},
        {"20480   ", true, true, 20480.0}, // trailing blanks belong to a value
        {"", true, false, 0.0},
        {"abc", false, false, 0.0},
        {"north", false, false, 0.0},
        {"1e39", false, false, 0.0},
        {"inf", false, false, 0.0},
        {"0x3BF6", true, true, 0.0}, // hex is no number: 0 followed by text, as in a field
    };
    for (const auto& c : cases) {
        const std::optional<YRule> read = YRule::FromValue(c.value);
        ASSERT_EQ(read.has_value(), c.usable) << c.value;
        // An unusable value leaves the optional empty, so the checks below must not dereference
        // it.
        if (!read) {
            continue;
        }
        EXPECT_EQ(read->countsFromNorth, c.countsFromNorth) << c.value;
        if (c.countsFromNorth) {
            EXPECT_EQ(read->origin, c.origin) << c.value;
        }
    }
}

TEST(YRule, TurnsTypedValuesIntoScriptY)
{
    const YRule standard;
    EXPECT_EQ(standard.ScriptY(0.0), 15350.0f);
    EXPECT_EQ(standard.ScriptY(2000.0), 13350.0f);
    // A negative typed Y lies beyond the origin: 15350 - (-650) = 16000.
    EXPECT_EQ(standard.ScriptY(-650.0), 16000.0f);

    const YRule smallMap = *YRule::FromValue("10240");
    EXPECT_EQ(smallMap.ScriptY(2000.0), 8240.0f);

    const YRule southToNorth = *YRule::FromValue("");
    EXPECT_EQ(southToNorth.ScriptY(2000.0), 2000.0f);
    EXPECT_EQ(southToNorth.ScriptY(0.1), 0.1f);
}

TEST(YRule, TypedTextIsShortAndGivesBackTheSameScriptY)
{
    const YRule conventions[] = {YRule(), *YRule::FromValue("10240.5"), *YRule::FromValue("")};
    const float scriptYs[] = {3400.0f, 3400.123f, 0.1f, 10250.25f, -7.75f, 15350.0f, 1.0e-3f, 123456.789f, 2.5e9f};
    for (const auto& convention : conventions) {
        for (float y : scriptYs) {
            const std::string text = convention.TypedText(y);
            // The comparison is exact, with no tolerance: the text must keep enough digits for
            // origin minus typed value to narrow to the same float.
            EXPECT_EQ(convention.ScriptY(ReadDecimal(text)), y) << text;
            EXPECT_LE(text.size(), 39u) << text; // a number field reads 39 characters
        }
    }
    // The texts a user would type.
    EXPECT_EQ(YRule().TypedText(3400.0f), "11950");
    // 15350 - 10250.25 = 5099.75, written without trailing zeros.
    EXPECT_EQ(YRule().TypedText(10250.25f), "5099.75");
    EXPECT_EQ(YRule::FromValue("")->TypedText(3400.5f), "3400.5");
}

TEST(YRule, ComesFromTheConfigurationOr15350)
{
    struct Case
    {
        std::string programConfig;
        bool usable;
        bool countsFromNorth;
        double origin;
    };
    const Case cases[] = {
        {"// written before the key existed\r\n", true, true, 15350.0},
        {"[NORTH_TO_SOUTH_ORIGIN] = 15350\r\n", true, true, 15350.0},
        {"[NORTH_TO_SOUTH_ORIGIN] = 8192\r\n", true, true, 8192.0},
        {"[NORTH_TO_SOUTH_ORIGIN] = (blank)\r\n", true, false, 0.0},
        {"[NORTH_TO_SOUTH_ORIGIN] = far north\r\n", false, false, 0.0},
    };
    for (const auto& c : cases) {
        testing::TempDir dir;
        // The defaults name the program configuration but set no origin, so the first case's 15350
        // comes from neither file.
        const std::string defaults = dir.Write("Kestrovan.defaults", "[PROGRAM_CONFIG_FILE_NAME] = Kestrovan.cfg\r\n");
        dir.Write("Kestrovan.cfg", c.programConfig);
        const ConfigStore store(defaults);
        const std::optional<YRule> read = YRule::FromConfig(store);
        ASSERT_EQ(read.has_value(), c.usable) << c.programConfig;
        if (read) {
            EXPECT_EQ(read->countsFromNorth, c.countsFromNorth) << c.programConfig;
            // Without a north origin the field's content is left unchecked; 0.0 stands in to match
            // the table.
            EXPECT_EQ(read->countsFromNorth ? read->origin : 0.0, c.origin) << c.programConfig;
        }
    }
}

} // namespace
} // namespace kestrovan
