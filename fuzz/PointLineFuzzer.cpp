// The point-line computation on arbitrary inputs: either one refusal, chosen by the checks in their order,
// or exactly count lines of the form "X , Y" in the four-decimal text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "CoordinateTextCheck.h"
#include "FuzzCheck.h"
#include "points/PointLine.h"
#include "text/NumberText.h"
#include "text/StatusTexts.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;

namespace {

/** The five fields of one Make Points run. */
struct Fields
{
    float originX = 0.0f;
    float originY = 0.0f;
    float distance = 0.0f;
    float angle = 0.0f;
    std::int32_t count = 0;
};

template <typename T> T ValueAt(const std::uint8_t* data, std::size_t size, std::size_t offset)
{
    std::uint8_t bits[sizeof(T)] = {};
    for (std::size_t i = 0; i < sizeof(T) && offset + i < size; ++i) {
        bits[i] = data[offset + i];
    }
    T value;
    std::memcpy(&value, bits, sizeof value);
    return value;
}

// An input starting with "T" holds the fields as typed text, one per line, read by the edit-field rules;
// any other input holds their bit patterns.
Fields Decode(const std::uint8_t* data, std::size_t size)
{
    Fields fields;
    if (size > 0 && data[0] == 'T') {
        std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
        std::vector<std::string_view> parts;
        while (parts.size() < 5) {
            const std::size_t lf = text.find('\n');
            parts.push_back(text.substr(0, lf));
            text = lf == std::string_view::npos ? std::string_view() : text.substr(lf + 1);
        }
        fields.originX = ReadFloat(parts[0]);
        fields.originY = ReadFloat(parts[1]);
        fields.distance = ReadFloat(parts[2]);
        fields.angle = ReadFloat(parts[3]);
        fields.count = ReadInteger(parts[4]);
        return fields;
    }
    fields.originX = ValueAt<float>(data, size, 0);
    fields.originY = ValueAt<float>(data, size, 4);
    fields.distance = ValueAt<float>(data, size, 8);
    fields.angle = ValueAt<float>(data, size, 12);
    fields.count = ValueAt<std::int32_t>(data, size, 16);
    return fields;
}

// The refusal the checks give, in their order; empty when the inputs pass them all.
std::string ExpectedInputRefusal(const Fields& f)
{
    if (f.distance < 0.0f) {
        return status::kNegativeDistance;
    }
    if (std::fabs(f.distance) < 1e-8) {
        return status::kDistanceTooSmall;
    }
    if (f.angle > 180.0f) {
        return status::kAngleTooLarge;
    }
    if (f.count < 1) {
        return status::kTooFewPoints;
    }
    if (f.count > kMaxPointCount) {
        return status::kTooManyPoints;
    }
    return std::string();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const Fields f = Decode(data, size);
    const PointLineResult result = MakePointLine(f.originX, f.originY, f.distance, f.angle, f.count);
    const std::string inputRefusal = ExpectedInputRefusal(f);

    if (!result.outcome.ok) {
        FUZZ_CHECK(result.lines.empty());
        if (!inputRefusal.empty()) {
            FUZZ_CHECK(result.outcome.StatusLine() == inputRefusal);
        } else {
            // The inputs passed; only a point beyond the four-decimal range stops the line.
            FUZZ_CHECK(result.outcome.StatusLine() == status::kCoordinatesOutOfRange);
        }
        return 0;
    }
    FUZZ_CHECK(inputRefusal.empty());
    FUZZ_CHECK(result.outcome.StatusLine().empty());
    FUZZ_CHECK(result.lines.size() == static_cast<std::size_t>(f.count));
    for (const std::string_view line : result.lines) {
        const std::size_t joint = line.find(" , ");
        FUZZ_CHECK(joint != std::string_view::npos);
        FUZZ_CHECK(IsFourDecimalText(line.substr(0, joint)));
        FUZZ_CHECK(IsFourDecimalText(line.substr(joint + 3)));
    }
    // The first point is one step from the origin along the bearing (north is +Y, east is +X). Single precision
    // bounds how close it is: the angle in radians, the step and the sum are each rounded to float.
    if (std::fabs(f.angle) <= 720.0f && f.distance <= 1e6f && std::fabs(f.originX) <= 1e6f &&
        std::fabs(f.originY) <= 1e6f) {
        const double radians = static_cast<double>(f.angle) * 3.14159265358979323846 / 180.0;
        const std::string_view first = result.lines[0];
        const std::size_t joint = first.find(" , ");
        const double x = ReadDecimal(first.substr(0, joint));
        const double y = ReadDecimal(first.substr(joint + 3));
        const double slack = 0.0002 + 1e-6 * (std::fabs(f.originX) + std::fabs(f.originY)) + 5e-6 * f.distance;
        FUZZ_CHECK(std::fabs(x - (f.originX + std::sin(radians) * f.distance)) <= slack);
        FUZZ_CHECK(std::fabs(y - (f.originY + std::cos(radians) * f.distance)) <= slack);
    }
    return 0;
}
