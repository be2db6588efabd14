#include "template/CommandTable.h"

#include <algorithm>
#include <array>

namespace kestrovan {

namespace {

using K = CommandKind;

// Every command whose position or heading a copy rewrites. A new command is one more row.
constexpr CommandEntry kCommands[] = {
    {"setPos", K::ArrayPosition},
    {"setPosATL", K::ArrayPosition},
    {"setPosASL", K::ArrayPosition},
    {"setPosAGL", K::ArrayPosition},
    {"setPosASLW", K::ArrayPosition},
    {"setPosWorld", K::ArrayPosition},
    {"setMarkerPos", K::ArrayPosition},
    {"setMarkerPosLocal", K::ArrayPosition},
    {"createVehicle", K::CreatingPosition},
    {"createVehicleLocal", K::CreatingPosition},
    {"createUnit", K::CreatingPosition},
    {"createAgent", K::CreatingPosition},
    {"createSimpleObject", K::CreatingPosition},
    {"createMarker", K::CreatingPosition},
    {"createMarkerLocal", K::CreatingPosition},
    {"createTrigger", K::CreatingPosition},
    {"createMine", K::CreatingPosition},
    {"setDir", K::HeadingAngle},
    {"setMarkerDir", K::HeadingAngle},
    {"setMarkerDirLocal", K::HeadingAngle},
    {"setVectorDir", K::HeadingVector},
    {"setVectorUp", K::HeadingVector},
    {"setVectorDirAndUp", K::HeadingVectorPair},
};

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i])) {
            return false;
        }
    }
    return true;
}

/** What every command name has in common, so that most words are turned away at a glance. */
struct NameShape
{
    std::size_t shortest = 0;
    std::size_t longest = 0;
    std::array<bool, 256> firstLetters{};
};

constexpr NameShape kNameShape = [] {
    NameShape shape;
    shape.shortest = kCommands[0].name.size();
    for (const CommandEntry& entry : kCommands) {
        shape.shortest = std::min(shape.shortest, entry.name.size());
        shape.longest = std::max(shape.longest, entry.name.size());
        const char first = Lower(entry.name[0]);
        shape.firstLetters[static_cast<unsigned char>(first)] = true;
        shape.firstLetters[static_cast<unsigned char>(first - 'a' + 'A')] = true;
    }
    return shape;
}();

} // namespace

const CommandEntry* FindCommand(std::string_view word)
{
    if (word.size() < kNameShape.shortest || word.size() > kNameShape.longest ||
        !kNameShape.firstLetters[static_cast<unsigned char>(word[0])]) {
        return nullptr;
    }
    for (const CommandEntry& entry : kCommands) {
        if (SameIgnoringCase(word, entry.name)) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace kestrovan
