// FormatCoordinate on arbitrary float bit patterns: four decimals that read back to the value where the whole
// part fits 32 bits, the C library's "%.4f" text everywhere else.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "CoordinateTextCheck.h"
#include "FuzzCheck.h"
#include "template/CoordinateText.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;

namespace {

float FloatAt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    std::uint8_t bits[4] = {0, 0, 0, 0};
    for (std::size_t i = 0; i < 4 && offset + i < size; ++i) {
        bits[i] = data[offset + i];
    }
    float value;
    std::memcpy(&value, bits, sizeof value);
    return value;
}

void CheckOne(float value)
{
    const std::string text = FormatCoordinate(value);
    if (IsPrintable(value)) {
        FUZZ_CHECK(IsFourDecimalText(text));
        FUZZ_CHECK(ReadsBackClose(text, value));
        // Only a value below zero is written with a minus; -0 is not.
        FUZZ_CHECK((text[0] == '-') == (value < 0.0f));
        return;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(value));
    FUZZ_CHECK(text == buffer);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const float first = FloatAt(data, size, 0);
    const float second = FloatAt(data, size, 4);
    CheckOne(first);
    CheckOne(second);
    FUZZ_CHECK(FormatCoordinatePair(first, second) == FormatCoordinate(first) + " , " + FormatCoordinate(second));
    return 0;
}
