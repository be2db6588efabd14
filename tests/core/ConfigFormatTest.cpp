#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "config/ConfigFileText.h"
#include "config/ConfigFormat.h"

namespace kestrovan {
namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, std::string>>;

struct LineCase
{
    const char* line;
    const char* key;
    const char* value; // ExtractValue's result, before "(blank)" is mapped
};

TEST(ConfigFormatTest, KeyAndValueRules)
{
    const LineCase cases[] = {
        {"[SYSTEM_PATH] = SystemData", "SYSTEM_PATH", "SystemData"},
        {"[ KEY ] = v", " KEY ", "v"},    // a spaced key is another key; trimming would merge the two
        {"[KEY] =    v  ", "KEY", "v  "}, // alignment goes, a value that ends in blanks keeps them
        {"[KEY] =\tv", "KEY", "\tv"},     // only spaces count as alignment
        {"[KEY]=v", "KEY", "v"},
        {"[KEY] junk = v", "KEY", "v"}, // a note before the "=" does not spoil the entry
        {"  [KEY] = v", "KEY", "v"},    // indenting does not hide an entry
        {"  //[KEY] = v", "KEY", "v"},  // nor does an indented "//": comments start in the first column
        {"x[KEY]y = v", "KEY", "v"},
        {"[A=B] = v", "A=B", "B] = v"},     // key and value are looked for each on its own
        {"[KEY] v", "KEY", "[KEY] v"},      // a forgotten "=" shows in the value instead of vanishing
        {"   [KEY] v ", "KEY", "[KEY] v "}, // ... without the indent
        {"[KEY] =", "KEY", ""},             // a bare "=" gives an empty value
        {"[KEY] =   ", "KEY", ""},          // and so does alignment alone
        {"[KEY] = (blank) ", "KEY", "(blank) "},
        {"[KEY] = a = b", "KEY", "a = b"}, // a value may hold "=" itself
        {"[[KEY]] = v", "[KEY", "v"},      // brackets do not nest
        {"] [KEY] = v", "", "v"},          // a stray "]" in front makes the line no entry
        {"[] = v", "", "v"},
        {"[KEY = v", "", "v"}, // half a pair of brackets is no key
        {"KEY] = v", "", "v"},
        {"free text", "", "free text"},
        {" [END]", "END", "[END]"},
        {"[END] ", "END", "[END] "},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(std::string("line: \"") + c.line + "\"");
        EXPECT_EQ(ExtractKey(c.line), c.key);
        EXPECT_EQ(ExtractValue(c.line), c.value);
    }
}

struct ScanCase
{
    const char* name;
    std::string bytes;
    Entries expected;
};

Entries Scan(const std::string& bytes)
{
    return ConfigFileText(bytes).Entries();
}

TEST(ConfigFormatTest, EntryScan)
{
    const ScanCase cases[] = {
        {"end marker stops the scan", "[A] = 1\r\n[END]\r\n[B] = 2\r\n[END]\r\n", {{"A", "1"}}},
        {"end marker with blanks is an entry",
         " [END]\r\n[END] \r\n[end]\r\n[A] = 1\r\n",
         {{"END", "[END]"}, {"END", "[END] "}, {"end", "[end]"}, {"A", "1"}}},
        {"blank value",
         "[A] = (blank)\r\n[B] = (blank) \r\n[C] = (BLANK)\r\n[D] =\r\n[E] =  \r\n",
         {{"A", ""}, {"B", "(blank) "}, {"C", "(BLANK)"}, {"D", ""}, {"E", ""}}},
        {"keyless lines and comments are passed over",
         "// [X] = 1\r\n\r\nfree text\r\n] [Y] = 2\r\n[] = 3\r\n  // [Z] = 4\r\n[A] = 1\r\n",
         {{"Z", "4"}, {"A", "1"}}},
        {"repeated keys are all handed on", "[A] = 1\r\n[A] = 2\r\n", {{"A", "1"}, {"A", "2"}}},
        {"bare line feeds", "[A] = 1\n[B] = 2\n", {{"A", "1"}, {"B", "2"}}},
        {"last line without a line end", "[A] = 1\r\n[B] = 2", {{"A", "1"}, {"B", "2"}}},
        {"single line without a line end", "[A] = 1", {{"A", "1"}}},
        {"end marker without a line end", "[A] = 1\r\n[END]", {{"A", "1"}}},
        {"only the end marker", "[END]\r\n[A] = 1\r\n", {}},
        {"only comments", "// nothing here\r\n\r\n", {}},
        {"nothing at all", "", {}},
        // An editor may end lines with CR alone; each CR ends a line as LF and CR LF do.
        {"lone carriage returns", "// mine\r[A] = 1\r\r[B] = 2\r[END]\r[C] = 3\r", {{"A", "1"}, {"B", "2"}}},
        {"every kind of line end",
         "[A] = 1\r\n[B] = 2\n[C] = 3\r[D] = 4\r\r\n[E] = 5\n\r[F] = 6",
         {{"A", "1"}, {"B", "2"}, {"C", "3"}, {"D", "4"}, {"E", "5"}, {"F", "6"}}},
        {"a zero byte ends a line's text, not the line", "[A] = 1\0[B] = 2\r[C] = 3"s, {{"A", "1"}, {"C", "3"}}},
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Scan(c.bytes), c.expected);
    }
}

TEST(ConfigFormatTest, EveryByteReadsBackAsItWas)
{
    for (const std::string bytes :
         {"", "\r", "\n", "\r\n", "\r\r\n\n\r", "[A] = 1", "// x\r[A] = 1\r", "[A] = 1\n\r[B]\r\n[END]\rmore"}) {
        EXPECT_EQ(ConfigFileText(bytes).Bytes(), bytes);
    }
}

TEST(ConfigFormatTest, WrittenFormReadsBack)
{
    struct
    {
        const char* key;
        const char* value;
        const char* line;
        const char* readBack; // the value after the line is scanned again
    } const cases[] = {
        {"OUTPUT_PATH", "Missions", "[OUTPUT_PATH] = Missions", "Missions"},
        {"KEY", "", "[KEY] = (blank)", ""},
        {" KEY ", "  v  ", "[ KEY ] =   v  ", "v  "}, // reading back cannot tell a leading blank from alignment
        {"KEY", "\tv", "[KEY] = \tv", "\tv"},
        {"KEY", "a = b", "[KEY] = a = b", "a = b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string line = FormatConfigLine(c.key, c.value);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(Scan(line + "\r\n[END]\r\n"), (Entries{{c.key, c.readBack}}));
    }
}

} // namespace
} // namespace kestrovan
