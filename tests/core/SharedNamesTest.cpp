/*
 * Checks that the names a template shares between its copies get the copy's number, in plain code
 * and in strings that hold code, while ordinary text stays as it is. Names writes a short template
 * to a temporary folder and parses it once; its Copy has WriteBaseCopy write a numbered copy and
 * returns the bytes, and CopyBody cuts off the header. The tests compare these with the expected
 * text, and also compare the reports made from the same parsed names. Copies from one Names object
 * share a folder, so each takes the next number and their order counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ReportTexts.h"
#include "TempDir.h"
#include "template/BaseCopy.h"
#include "template/ParsedTemplate.h"
#include "template/TemplateReport.h"

using namespace kestrovan;
using kestrovan::testing::ReadBytes;
using kestrovan::testing::TempDir;
using kestrovan::testing::Texts;

namespace {

/** A template of a few lines, read once, and its copies with unique names. */
struct Names
{
    // The order of these three members matters: they are initialized from top to bottom, the path
    // comes from writing into the folder, and the parse reads the file at that path.
    TempDir dir;
    std::string path;
    ParsedTemplate parsed;

    explicit Names(const std::string& text) : path(dir.Write("base001.sqf", text)), parsed(ParsedTemplate::Read(path))
    {}

    // The copy's body with unique names, the names given kept as they are.
    std::string CopyBody(const std::vector<std::string>& kept = {}) const
    {
        const std::string copy = Copy(kept);
        // The header ends at the first blank line, and the 4 skips the two line ends that make it.
        // Searching from offset 2 passes over a match at the very start of the copy.
        return copy.substr(copy.find("\r\n\r\n", 2) + 4);
    }
    // Writes a new file at each call, so calling it twice gives two different numbers, even with
    // the same kept names.
    std::string Copy(const std::vector<std::string>& kept = {}) const
    {
        BaseCopyRequest request;
        request.newCenter.x = 0.0f;
        request.newCenter.y = 0.0;
        request.uniqueNames = true;
        request.keptNames = kept;
        request.templatePath = path;
        request.outputDirectory = dir.DirWithSeparator();
        // Starts from 0 for every copy, yet the results count up as 002, 003 and 004. The number
        // therefore follows what is already in the folder, where base001.sqf holds the first.
        std::int32_t number = 0;
        const BaseCopyResult result = WriteBaseCopy(request, parsed, number);
        // Checked before the file is read, so that a failed write shows up as such and not only as
        // a difference in the text.
        EXPECT_EQ(result.status, BaseCopyResult::Status::Created);
        return ReadBytes(result.path);
    }
};

// The name is found whatever its case, and the copy keeps the spelling of each place: Gate becomes
// Gate_002 and GATE becomes GATE_002. Only whole words count, so gates, _gate and gate_2 stay.
// Whether a string is code depends on the command that takes it or, for an unknown call, on what
// the string looks like.
TEST(SharedNames, ANameIsRenamedInTheCodeOfEveryStringThatHoldsCode)
{
    // gate is made on the first line; the second uses it as the case says.
    struct Case
    {
        const char* what;
        // The template's second line, without its line end, which the loop adds.
        const char* line;
        const char* copied;
    } const cases[] = {
        {"a trigger's condition, code for the command that takes it", //
         "_t setTriggerStatements [\"alive gate\", \"\", \"\"];",
         "_t setTriggerStatements [\"alive gate_002\", \"\", \"\"];"},
        {"a trigger's activation with a string in it", //
         "_t setTriggerStatements [\"this\", \"call{gate animate [\"\"Door_1_rot\"\", 1]}\", \"\"];",
         "_t setTriggerStatements [\"this\", \"call{gate_002 animate [\"\"Door_1_rot\"\", 1]}\", \"\"];"},
        {"a waypoint's statements", //
         "[_g, 1] setWaypointStatements [\"true\", \"Gate doFollow leader this\"];",
         "[_g, 1] setWaypointStatements [\"true\", \"Gate_002 doFollow leader this\"];"},
        {"an init string that names its object", //
         "[_u, \"this doWatch gate\"] call f;", "[_u, \"this doWatch gate_002\"] call f;"},
        {"an init string with a ';'", //
         "[_u, \"removeAllWeapons _u; GATE setDamage 0\"] call f;",
         "[_u, \"removeAllWeapons _u; GATE_002 setDamage 0\"] call f;"},
        {"a string in a string, its quotes kept doubled", //
         "_u setVehicleInit \"this addAction [\"\"Open\"\", \"\"gate animate ['door', 1]\"\"]\";",
         "_u setVehicleInit \"this addAction [\"\"Open\"\", \"\"gate_002 animate ['door', 1]\"\"]\";"},
        {"an addAction script, its title left alone", //
         "_u addAction [\"Open the gate\", \"gate setDamage 0\"];",
         "_u addAction [\"Open the gate\", \"gate_002 setDamage 0\"];"},
        {"a compile string, in a compile string", //
         "call compile \"call compile \"\"gate hideObject true\"\"\";",
         "call compile \"call compile \"\"gate_002 hideObject true\"\"\";"},
        {"a text left as it is", //
         "hint \"open the gate\"; _u sideChat \"gate, report\";",
         "hint \"open the gate\"; _u sideChat \"gate, report\";"},
        {"a text inside code", //
         "_t setTriggerStatements [\"this\", \"hint \"\"open the gate\"\"\", \"\"];",
         "_t setTriggerStatements [\"this\", \"hint \"\"open the gate\"\"\", \"\"];"},
        {"a word that only starts like the name", //
         "[_u, \"this doWatch gates; _gate = gate_2\"] call f;",
         "[_u, \"this doWatch gates; _gate = gate_2\"] call f;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new object, and so a new folder, for every case: each copy is the first one and its
        // suffix is _002 throughout.
        const Names names(std::string("gate = _v;\n") + c.line + "\n");
        // The template ends its lines with \n and the copy with \r\n, so the expected text differs
        // in that as well.
        EXPECT_EQ(names.CopyBody(), std::string("gate_002 = _v;\r\n") + c.copied + "\r\n");
    }
}

// A name need not be assigned in plain code to be shared. One is made inside an init string, the
// other by setVariable on missionNamespace, and both are renamed wherever they are used, including
// the string given to getVariable. A variable set on the object _o belongs to that object, so
// local_only stays, as does the group's title "Blue".
TEST(SharedNames, NamesMadeInStringsAndLayerVariablesAreRenamedEverywhere)
{
    const Names names("[_u, \"BIS_grpBlue = group this;\"] call f;\n"
                      "missionNamespace setVariable [\"base_bargate\", _this, true];\n"
                      "_o setVariable [\"local_only\", 1]; BIS_grpBlue setGroupId [\"Blue\"];\n"
                      "base_bargate hideObject true; missionNamespace getVariable \"base_bargate\";\n");
    // Listed in the order in which the template makes them, each once, however often they are used
    // later.
    EXPECT_EQ(names.parsed.Names().Names(), (std::vector<std::string>{"BIS_grpBlue", "base_bargate"}));
    EXPECT_EQ(names.CopyBody(), "[_u, \"BIS_grpBlue_002 = group this;\"] call f;\r\n"
                                "missionNamespace setVariable [\"base_bargate_002\", _this, true];\r\n"
                                "_o setVariable [\"local_only\", 1]; BIS_grpBlue_002 setGroupId [\"Blue\"];\r\n"
                                "base_bargate_002 hideObject true; missionNamespace getVariable \"base_bargate_002\";"
                                "\r\n");
}

TEST(SharedNames, KeptNamesStayAndEveryNameIsListedWithItsLine)
{
    const Names names("_m = createMarker [\"hq\", [100, 200]];\n"
                      "gate = _v; Fuel = 1;\n"
                      "[_u, \"this doWatch gate; hint str fuel; deleteMarker \"\"hq\"\"\"] call f;\n");
    // A marker counts as a name like the variables do, and the order is that of the template, not
    // of the alphabet.
    const std::vector<std::string> all{"hq", "gate", "Fuel"};
    EXPECT_EQ(names.parsed.Names().Names(), all);
    EXPECT_EQ(names.parsed.Names().Lines(), (std::vector<std::uint64_t>{1, 2, 2}));
    // The cases must stay in this order: all of them copy from one Names object, so the first gets
    // 002, the second 003 and the third 004, and the expected texts hold those numbers.
    struct Case
    {
        // Written in another case or order than in the template on purpose. GATE keeps gate, and
        // {"fuel", "hq"} is reported as "hq, Fuel", with the template's spelling and order.
        std::vector<std::string> kept;
        const char* header; // the names line of the copy's header
        std::vector<std::string> reportLines;
        const char* third; // the copy's third line
    } const cases[] = {
        {{},
         "// the names end in         _002\r\n",
         {"Names: 3 names will end in the copy's number."},
         "[_u, \"this doWatch gate_002; hint str fuel_002; deleteMarker \"\"hq_002\"\"\"] call f;"},
        {{"GATE"},
         "// the names end in         _003, but for gate\r\n",
         {"Names: 2 names will end in the copy's number.",
          "Warning: 1 name is kept and will be the same in every copy: gate."},
         "[_u, \"this doWatch gate; hint str fuel_003; deleteMarker \"\"hq_003\"\"\"] call f;"},
        {{"fuel", "hq"},
         "// the names end in         _004, but for hq, Fuel\r\n",
         {"Names: 1 name will end in the copy's number.",
          "Warning: 2 names are kept and will be the same in every copy: hq, Fuel."},
         "[_u, \"this doWatch gate_004; hint str fuel; deleteMarker \"\"hq\"\"\"] call f;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        // The report is given the kept names through these marks, while the copy takes the plain
        // list, so the case checks that both match names in the same way.
        const std::vector<bool> kept = names.parsed.Names().Marked(c.kept);
        EXPECT_EQ(Texts(HeightAndNameReportLines(names.parsed.Report(), HeightMode::Ground, true,
                                                 names.parsed.Names().NamesMarked(kept))),
                  c.reportLines);
        // One copy serves both searches below; a second call would write another file with the
        // next number.
        const std::string copy = names.Copy(c.kept);
        EXPECT_NE(copy.find(c.header), std::string::npos) << copy;
        EXPECT_NE(copy.find(std::string(c.third) + "\r\n"), std::string::npos) << copy;
    }
    EXPECT_EQ(NameDetailLines(names.parsed.Names(), true, names.parsed.Names().Marked({"gate"})),
              (std::vector<std::string>{"line 1: name hq: ends in the copy's number", "line 2: name gate: kept",
                                        "line 2: name Fuel: ends in the copy's number"}));
    // With unique names off nothing is renamed, so no marks are needed and every name is listed as
    // shared.
    EXPECT_EQ(NameDetailLines(names.parsed.Names(), false, {}),
              (std::vector<std::string>{"line 1: name hq: the same in every copy",
                                        "line 2: name gate: the same in every copy",
                                        "line 2: name Fuel: the same in every copy"}));
    // Without unique names the warning about shared names is given.
    EXPECT_EQ(Texts(HeightAndNameReportLines(names.parsed.Report(), HeightMode::Ground)),
              std::vector<std::string>{"Warning: 3 names will be the same in every copy: hq, gate, Fuel."});
}

} // namespace
