#include "template/CommandTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/ByteSearch.h"

namespace kestrovan {

namespace {

using K = CommandKind;

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Every command whose position or heading a copy rewrites. A new command is one more row.
constexpr CommandEntry kCommands[] = {
    {"setPos", K::ArrayPosition},
    {"setPosATL", K::ArrayPosition},
    {"setPosASL", K::ArrayPosition, kSeaLevel},
    {"setPosAGL", K::ArrayPosition},
    {"setPosASLW", K::ArrayPosition},
    {"setPosWorld", K::ArrayPosition, kSeaLevel},
    {"setMarkerPos", K::ArrayPosition},
    {"setMarkerPosLocal", K::ArrayPosition},
    {"createVehicle", K::CreatingPosition},
    {"createVehicleLocal", K::CreatingPosition},
    {"createUnit", K::CreatingPosition},
    {"createAgent", K::CreatingPosition},
    {"createSimpleObject", K::CreatingPosition, kSeaLevel},
    {"createMarker", K::CreatingPosition, kMarkerName},
    {"createMarkerLocal", K::CreatingPosition, kMarkerName},
    {"createTrigger", K::CreatingPosition},
    {"createMine", K::CreatingPosition},
    {"camCreate", K::ArrayPosition},
    {"doMove", K::ArrayPosition},
    {"commandMove", K::ArrayPosition},
    {"setVehiclePosition", K::CreatingPosition, 0, 0},
    {"addWaypoint", K::CreatingPosition, 0, 0},
    {"setWaypointPosition", K::CreatingPosition, 0, 0},
    {"createLocation", K::CreatingPosition},
    {"createSoundSource", K::CreatingPosition},
    {"setDestination", K::CreatingPosition, 0, 0},
    {"setDir", K::HeadingAngle, kObjectHeading},
    {"setMarkerDir", K::HeadingAngle},
    {"setMarkerDirLocal", K::HeadingAngle},
    {"setFormDir", K::HeadingAngle, kObjectHeading},
    {"setTriggerArea", K::HeadingInArray},
    {"setVehicleVarName", K::Naming},
    {"setVariable", K::NamedVariable},
    {"setVectorDir", K::HeadingVector},
    {"setVectorUp", K::HeadingVector},
    {"setVectorDirAndUp", K::HeadingVectorPair},
    {"nearestTerrainObjects", K::FirstElement},
    {"nearestObjects", K::FirstElement},
    {"nearestObject", K::FirstElement},
    {"setMarkerSize", K::NoPosition},
    {"setMarkerSizeLocal", K::NoPosition},
};

// The game's functions whose argument arrays hold positions, and the commands that take one on their left.
constexpr ArgumentsEntry kFunctions[] = {
    {"BIS_fnc_findSafePos", 1u << 0 | 1u << 8, 0xFF, true},
    {"BIS_fnc_objectsMapper", 1u << 0, 1},
    {"BIS_fnc_spawnGroup", 1u << 0, 8},
    {"BIS_fnc_spawnVehicle", 1u << 0, 1},
    {"BIS_fnc_taskCreate", 1u << 3},
    {"BIS_fnc_taskSetDestination", 1u << 1},
    {"CBA_fnc_taskPatrol", 1u << 1},
    {"CBA_fnc_taskDefend", 1u << 1},
    {"CBA_fnc_taskAttack", 1u << 1},
};
constexpr ArgumentsEntry kLeftArgumentCommands[] = {
    {"nearObjects", kWholeArray}, {"nearEntities", kWholeArray},      {"nearRoads", kWholeArray},
    {"isFlatEmpty", kWholeArray}, {"findEmptyPosition", kWholeArray},
};

// The commands that run code given as strings; whatever they are given is code, text or not.
constexpr CodeArgumentEntry kCodeArgumentCommands[] = {
    {"setTriggerStatements"}, {"setWaypointStatements"}, {"setVehicleInit"}, {"compile"}, {"addAction", 1},
};

// The commands whose value is where an object or a marker stands. ASLToAGL and the like of one of them hold one.
constexpr std::string_view kObjectPositionCommands[] = {
    "getPos",    "getPosATL",       "getPosASL",    "getPosAGL",    "getPosASLW",        "getPosWorld",
    "position",  "visiblePosition", "getMarkerPos", "modelToWorld", "modelToWorldWorld", "modelToWorldVisual",
    "getRelPos",
};

// Whether two names are the same without regard to case.
bool SameName(std::string_view a, std::string_view b)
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

template <std::size_t kSize> const ArgumentsEntry* FindIn(const ArgumentsEntry (&table)[kSize], std::string_view name)
{
    for (const ArgumentsEntry& entry : table) {
        if (SameName(entry.name, name)) {
            return &entry;
        }
    }
    return nullptr;
}

constexpr std::size_t kNameRoom = 32;

// Every command name in lower case, for the comparison below.
constexpr auto kLowerNames = [] {
    std::array<std::array<char, kNameRoom>, std::size(kCommands)> names{};
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        for (std::size_t j = 0; j < kCommands[i].name.size() && j < kNameRoom; ++j) {
            names[i][j] = Lower(kCommands[i].name[j]);
        }
    }
    return names;
}();

// Whether a word (letters, digits and "_") is the lower-case name of the same length, without regard to case.
// Setting bit 0x20 turns upper-case letters into lower-case ones and never turns a digit or "_" into a letter,
// so eight bytes are compared in one step; the last step overlaps the one before it rather than going byte by
// byte. Every name has at least four letters.
bool SameIgnoringCase(std::string_view word, const std::array<char, kNameRoom>& lowerName)
{
    const std::size_t size = word.size();
    const auto same = [&](std::size_t at, auto bits) {
        using Bits = decltype(bits);
        Bits a = 0;
        Bits b = 0;
        std::memcpy(&a, word.data() + at, sizeof a);
        std::memcpy(&b, lowerName.data() + at, sizeof b);
        constexpr Bits kFold = static_cast<Bits>(static_cast<Bits>(~Bits{0}) / 0xFF * 0x20); // 0x20 in every byte
        return static_cast<Bits>(a | kFold) == b;
    };
    if (size < 8) {
        return same(0, std::uint32_t{}) && same(size - 4, std::uint32_t{});
    }
    for (std::size_t i = 0; i + 8 < size; i += 8) {
        if (!same(i, std::uint64_t{})) {
            return false;
        }
    }
    return same(size - 8, std::uint64_t{});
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

constexpr std::uint8_t kNoCommand = 0xFF;

// Where a word's one candidate name stands: a hash of its length and of four of its letters folded to lower case,
// chosen so that no two names of the table share a slot (checked below). A word of other letters lands on some
// name and is told apart by the comparison.
constexpr std::size_t kHashSlots = 128;
constexpr std::size_t NameHash(std::size_t size, char fourth, char last2, char last6)
{
    const auto folded = [](char c) { return static_cast<std::size_t>(static_cast<unsigned char>(c | 0x20)); };
    return (size * 86 + folded(fourth) * 87 + folded(last2) * 43 + folded(last6) * 36) % kHashSlots;
}
template <typename Text> constexpr std::size_t HashOf(const Text& name, std::size_t size)
{
    return NameHash(size, name[3], name[size - 2], name[size - 6]);
}

// The command of each slot, by its index in the table, or kNoCommand.
constexpr auto kBySlot = [] {
    std::array<std::uint8_t, kHashSlots> slots{};
    for (auto& slot : slots) {
        slot = kNoCommand;
    }
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        slots[HashOf(kCommands[i].name, kCommands[i].name.size())] = static_cast<std::uint8_t>(i);
    }
    return slots;
}();
static_assert(
    [] {
        for (std::size_t i = 0; i < std::size(kCommands); ++i) {
            if (kBySlot[HashOf(kCommands[i].name, kCommands[i].name.size())] != i) {
                return false;
            }
        }
        return true;
    }(),
    "two command names share a slot of the name hash: change its factors");
static_assert(kNameShape.shortest >= 6, "the name hash reads the sixth letter from the end");
static_assert(kNameShape.longest <= kNameRoom, "a command name is longer than the lower-case table takes");
static_assert(
    [] {
        for (const CommandEntry& entry : kCommands) {
            for (const char c : entry.name) {
                if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
                    return false;
                }
            }
        }
        return true;
    }(),
    "the case-folding comparison takes command names made of letters only");

/** The lower-case first letters of the command names, at most six, for the stop search. */
struct Initials
{
    std::array<char, 6> letters{};
    bool fit = true; // false when the table has more first letters than the search takes: every letter stops
};

constexpr Initials kInitials = [] {
    Initials initials;
    std::size_t count = 0;
    for (const CommandEntry& entry : kCommands) {
        const char first = Lower(entry.name[0]);
        bool known = false;
        for (std::size_t i = 0; i < count; ++i) {
            known = known || initials.letters[i] == first;
        }
        if (known) {
            continue;
        }
        if (count == initials.letters.size()) {
            initials.fit = false;
            break;
        }
        initials.letters[count++] = first;
    }
    for (std::size_t i = count; i < initials.letters.size(); ++i) {
        initials.letters[i] = initials.letters[0];
    }
    return initials;
}();

static_assert(kInitials.fit, "the command names begin with more letters than the quick stop search takes");

// The punctuation a scan of code stops at besides the initials: quotes, "/", brackets, ",", ";" and "=".
constexpr char kCodeMarks[] = {'"', '\'', '/', '[', ']', '(', ')', '{', '}', ',', ';', '='};

// Which bytes stop a search: the initials of the command names in either case and the quotes and "/"; for code,
// the rest of kCodeMarks too.
constexpr std::array<bool, 256> StopTable(bool code)
{
    std::array<bool, 256> stops{};
    for (int c = 0; c < 256; ++c) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        bool initial = !kInitials.fit && letter;
        for (const char first : kInitials.letters) {
            initial = initial || (letter && Lower(static_cast<char>(c)) == first);
        }
        stops[static_cast<std::size_t>(c)] = initial || c == '"' || c == '\'' || c == '/';
    }
    if (code) {
        for (const char mark : kCodeMarks) {
            stops[static_cast<unsigned char>(mark)] = true;
        }
    }
    return stops;
}

constexpr std::array<bool, 256> kStringStops = StopTable(false);
constexpr std::array<bool, 256> kCodeStops = StopTable(true);

// The search behind NextCommandStop, and the mask behind TokenStopsAt. Setting bit 0x20 folds upper-case letters
// onto lower-case ones, "[" onto "{" and "]" onto "}"; it also folds a few control bytes (tab among them) onto the
// marks, which only makes the caller pass over them.
#ifdef KESTROVAN_SSE2
template <bool kCode> unsigned StopsIn16(const char* bytes)
{
    const __m128i folded = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_set1_epi8(0x20));
    const auto is = [&folded](char c) { return _mm_cmpeq_epi8(folded, _mm_set1_epi8(c)); };
    const __m128i letters = _mm_or_si128(_mm_or_si128(_mm_or_si128(is(kInitials.letters[0]), is(kInitials.letters[1])),
                                                      _mm_or_si128(is(kInitials.letters[2]), is(kInitials.letters[3]))),
                                         _mm_or_si128(is(kInitials.letters[4]), is(kInitials.letters[5])));
    __m128i marks = _mm_or_si128(_mm_or_si128(is('"'), is('\'')), is('/'));
    if (kCode) {
        const __m128i brackets = _mm_or_si128(_mm_or_si128(is('('), is(')')), _mm_or_si128(is('{'), is('}')));
        marks = _mm_or_si128(marks, _mm_or_si128(brackets, _mm_or_si128(_mm_or_si128(is(','), is(';')), is('='))));
    }
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(letters, marks)));
}
#endif

} // namespace

std::size_t NextCommandStop(std::string_view text, std::size_t from)
{
    std::size_t i = from;
#ifdef KESTROVAN_SSE2
    if (kInitials.fit) {
        for (; i + 16 <= text.size(); i += 16) {
            if (const unsigned mask = StopsIn16<false>(text.data() + i)) {
                return i + static_cast<std::size_t>(LowestSetBit(mask));
            }
        }
    }
#endif
    while (i < text.size() && !kStringStops[static_cast<unsigned char>(text[i])]) {
        ++i;
    }
    return i;
}

std::uint64_t TokenStopsAt(std::string_view text, std::size_t from)
{
    const std::size_t end = std::min(text.size(), from + 64);
    std::uint64_t mask = 0;
    std::size_t i = from;
#ifdef KESTROVAN_SSE2
    if (kInitials.fit) {
        for (; i + 16 <= end; i += 16) {
            mask |= static_cast<std::uint64_t>(StopsIn16<true>(text.data() + i)) << (i - from);
        }
        if (i < end) {
            if (end >= 16) {
                // The last sixteen bytes of the text, read again where they overlap the ones already looked at.
                const std::size_t last = end - 16;
                mask |= (static_cast<std::uint64_t>(StopsIn16<true>(text.data() + last)) >> (i - last)) << (i - from);
            } else {
                // A text shorter than sixteen bytes is looked at in a copy padded with zero bytes, which stop nothing.
                char padded[16] = {};
                std::memcpy(padded, text.data() + i, end - i);
                mask |= static_cast<std::uint64_t>(StopsIn16<true>(padded)) << (i - from);
            }
        }
        return mask;
    }
#endif
    for (; i < end; ++i) {
        mask |= static_cast<std::uint64_t>(kCodeStops[static_cast<unsigned char>(text[i])]) << (i - from);
    }
    return mask;
}

const CodeArgumentEntry* FindCodeArgumentCommand(std::string_view word)
{
    for (const CodeArgumentEntry& entry : kCodeArgumentCommands) {
        if (SameName(entry.name, word)) {
            return &entry;
        }
    }
    return nullptr;
}

bool IsObjectPositionCommand(std::string_view word)
{
    if (word.size() < 6 || word.size() > 18 || Lower(word[0]) < 'g' || Lower(word[0]) > 'v') {
        return false; // most words are told at their first letter or length
    }
    for (const std::string_view name : kObjectPositionCommands) {
        if (SameName(name, word)) {
            return true;
        }
    }
    return false;
}

const ArgumentsEntry* FindFunction(std::string_view name)
{
    return FindIn(kFunctions, name);
}

const ArgumentsEntry* FindLeftArgumentCommand(std::string_view word)
{
    return FindIn(kLeftArgumentCommands, word);
}

const CommandEntry* FindCommand(std::string_view word)
{
    const std::size_t size = word.size();
    if (size < kNameShape.shortest || size > kNameShape.longest ||
        !kNameShape.firstLetters[static_cast<unsigned char>(word[0])]) {
        return nullptr;
    }
    // Only the one name of the word's slot is compared.
    const std::uint8_t index = kBySlot[HashOf(word, size)];
    if (index == kNoCommand || kCommands[index].name.size() != size || !SameIgnoringCase(word, kLowerNames[index])) {
        return nullptr;
    }
    return &kCommands[index];
}

} // namespace kestrovan
