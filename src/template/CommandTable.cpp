#include "template/CommandTable.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "text/ByteSearch.h"

namespace kestrovan {

namespace {

using K = CommandKind;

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
    {"setVehiclePosition", K::CreatingPosition},
    {"addWaypoint", K::CreatingPosition},
    {"setWaypointPosition", K::CreatingPosition},
    {"createLocation", K::CreatingPosition},
    {"createSoundSource", K::CreatingPosition},
    {"setDestination", K::CreatingPosition},
    {"setDir", K::HeadingAngle},
    {"setMarkerDir", K::HeadingAngle},
    {"setMarkerDirLocal", K::HeadingAngle},
    {"setFormDir", K::HeadingAngle},
    {"setTriggerArea", K::HeadingInArray},
    {"setVehicleVarName", K::Naming},
    {"setVectorDir", K::HeadingVector},
    {"setVectorUp", K::HeadingVector},
    {"setVectorDirAndUp", K::HeadingVectorPair},
};

constexpr char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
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
// so eight bytes are compared in one step.
bool SameIgnoringCase(std::string_view word, const std::array<char, kNameRoom>& lowerName)
{
    constexpr std::uint64_t kFold = 0x2020202020202020ULL;
    std::size_t i = 0;
    for (; i + 8 <= word.size(); i += 8) {
        std::uint64_t a = 0;
        std::uint64_t b = 0;
        std::memcpy(&a, word.data() + i, 8);
        std::memcpy(&b, lowerName.data() + i, 8);
        if ((a | kFold) != b) {
            return false;
        }
    }
    for (; i < word.size(); ++i) {
        if (static_cast<char>(word[i] | 0x20) != lowerName[i]) {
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

constexpr std::size_t kLongestName = 32;
constexpr std::size_t kMostOfOneLength = 8;
constexpr std::uint8_t kNoCommand = 0xFF;

// The commands of each name length, by their index in the table, ended by kNoCommand.
constexpr auto kByLength = [] {
    std::array<std::array<std::uint8_t, kMostOfOneLength + 1>, kLongestName + 1> byLength{};
    for (auto& names : byLength) {
        for (auto& index : names) {
            index = kNoCommand;
        }
    }
    for (std::size_t i = 0; i < std::size(kCommands); ++i) {
        auto& names = byLength[kCommands[i].name.size()];
        std::size_t slot = 0;
        while (names[slot] != kNoCommand) {
            ++slot;
        }
        names[slot] = static_cast<std::uint8_t>(i);
    }
    return byLength;
}();
static_assert(kNameShape.longest <= kLongestName, "a command name is longer than the length table takes");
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

/** The lower-case first letters of the command names, at most four, for the stop search. */
struct Initials
{
    std::array<char, 4> letters{};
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
    const __m128i letters = _mm_or_si128(_mm_or_si128(is(kInitials.letters[0]), is(kInitials.letters[1])),
                                         _mm_or_si128(is(kInitials.letters[2]), is(kInitials.letters[3])));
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

const CommandEntry* FindCommand(std::string_view word)
{
    if (word.size() < kNameShape.shortest || word.size() > kNameShape.longest ||
        !kNameShape.firstLetters[static_cast<unsigned char>(word[0])]) {
        return nullptr;
    }
    // Only the names of the word's length are compared.
    for (const std::uint8_t index : kByLength[word.size()]) {
        if (index == kNoCommand) {
            break;
        }
        if (SameIgnoringCase(word, kLowerNames[index])) {
            return &kCommands[index];
        }
    }
    return nullptr;
}

} // namespace kestrovan
