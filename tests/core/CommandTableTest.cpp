/*
 * Checks that FindCommand accepts the listed command names in any letter case and returns null for
 * other words. The names in kNames are the yardstick: the test looks each one up as written, then
 * in the three casings made by Cased, then with single bytes changed and with letters cut off or
 * added. Changed words go through ExpectFoundOnlyAsAName, which works out from kNames whether a
 * word should be found, because a change can turn one name into another.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "template/CommandTable.h"

using namespace kestrovan;

namespace {

// Every command of the table, as the table writes it.
constexpr std::string_view kNames[] = {"setPos",
                                       "setPosATL",
                                       "setPosASL",
                                       "setPosAGL",
                                       "setPosASLW",
                                       "setPosWorld",
                                       "setMarkerPos",
                                       "setMarkerPosLocal",
                                       "createVehicle",
                                       "createVehicleLocal",
                                       "createUnit",
                                       "createAgent",
                                       "createSimpleObject",
                                       "createMarker",
                                       "createMarkerLocal",
                                       "createTrigger",
                                       "createMine",
                                       "camCreate",
                                       "doMove",
                                       "commandMove",
                                       "setVehiclePosition",
                                       "addWaypoint",
                                       "setWaypointPosition",
                                       "createLocation",
                                       "createSoundSource",
                                       "setDestination",
                                       "setDir",
                                       "setMarkerDir",
                                       "setMarkerDirLocal",
                                       "setFormDir",
                                       "setTriggerArea",
                                       "setVehicleVarName",
                                       "setVectorDir",
                                       "setVectorUp",
                                       "setVectorDirAndUp"};

// Form 0 is all lower case, 1 all upper case, and any other value alternates from an upper-case
// first letter, so setPos becomes SeTpOs. Just ASCII letters change, whatever the locale; digits
// and underscores pass through.
std::string Cased(std::string_view name, int form)
{
    std::string text(name);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        const char upper = lower >= 'a' && lower <= 'z' ? static_cast<char>(lower - 'a' + 'A') : lower;
        switch (form) {
        case 0:
            text[i] = lower;
            break;
        case 1:
            text[i] = upper;
            break;
        default:
            text[i] = i % 2 == 0 ? upper : lower;
            break;
        }
    }
    return text;
}

// A word that is no name of the table is not found; one that is, in any case, is found as that name.
void ExpectFoundOnlyAsAName(const std::string& word)
{
    // Looked up first and judged afterwards by a plain scan over kNames, which shares no code with
    // the lookup under test.
    const CommandEntry* found = FindCommand(word);
    bool isName = false;
    for (const std::string_view name : kNames) {
        isName = isName || Cased(name, 0) == Cased(word, 0);
    }
    if (!isName) {
        EXPECT_EQ(found, nullptr) << word;
    } else {
        // Stops this helper before the null pointer is read below. The assertion returns from the
        // helper alone, so the calling test goes on with its next word.
        ASSERT_NE(found, nullptr) << word;
        EXPECT_EQ(Cased(found->name, 0), Cased(word, 0)) << word;
    }
}

} // namespace

// The lookup goes by a hash of a few letters and compares one name: every name is found in any case, and a word
// that differs from a name anywhere, by one byte, or by its length, is none.
TEST(FindCommand, FindsEveryNameInAnyCaseAndNothingElse)
{
    // A command added to the table needs an entry in kNames too, or its own spelling is not tried
    // here, and a changed word that happens to match it would be reported as a false find.
    for (const std::string_view name : kNames) {
        const CommandEntry* entry = FindCommand(name);
        ASSERT_NE(entry, nullptr) << name;
        // Compared with case, so kNames must spell each name just as the table does.
        EXPECT_EQ(entry->name, name);
        for (int form = 0; form < 3; ++form) {
            const CommandEntry* cased = FindCommand(Cased(name, form));
            // Compares pointers, not text: every casing must lead to the very same table entry.
            EXPECT_EQ(cased, entry) << Cased(name, form);
        }
        for (std::size_t i = 0; i < name.size(); ++i) {
            // The last candidate flips the lowest bit, giving a neighbouring character such as r
            // for s. The others put a digit, an underscore and letters of both cases at every
            // position, so a position left out of the comparison would let a wrong word through.
            for (const char other : {'0', '_', 'q', 'Z', static_cast<char>(name[i] ^ 0x01)}) {
                std::string changed(name);
                changed[i] = other;
                ExpectFoundOnlyAsAName(changed);
            }
        }
        // Cutting or adding a letter can give another name: setPosASLW without its end is
        // setPosASL, and setPosASL with a W is setPosASLW. A flat demand for null would fail on
        // these.
        ExpectFoundOnlyAsAName(std::string(name.substr(0, name.size() - 1)));
        ExpectFoundOnlyAsAName(std::string(name.substr(1)));
        ExpectFoundOnlyAsAName(std::string(name) + "s");
        ExpectFoundOnlyAsAName(std::string(name) + "W");
        ExpectFoundOnlyAsAName(std::string(name) + "0");
        ExpectFoundOnlyAsAName("_" + std::string(name));
    }
    // None of these is a name in any case, so null is demanded outright. They include beginnings
    // of names such as setPo, names with something added such as setpos2, and a name enclosed in a
    // longer word, x_setDir_x.
    for (const std::string_view word : {"", "s", "set", "setPo", "setPosition", "createVehicles", "_v", "this",
                                        "setPosASLX", "setPos_ASL", "setpos2", "SETPOSATLW", "x_setDir_x"}) {
        EXPECT_EQ(FindCommand(word), nullptr) << word;
    }
}
