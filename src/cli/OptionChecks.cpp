/*
 * Builds the CLI11 validators of the options and the readers that go with them. A validator
 * answers with empty text to accept a value, or with the message that refuses it. Several of them
 * run a full reader and drop the value it gives, so the option's text is read again once parsing
 * is over.
 */
#include "cli/OptionChecks.h"

#include <cmath>

#include "preview/MapPicture.h"
#include "template/CopyStyle.h"
#include "text/FieldNumber.h"
#include "text/NumberText.h"

namespace kestrovan {

// After the function come the type shown in the option's help and the validator's own name.
CLI::Validator NumberCheck()
{
    return CLI::Validator(
        [](std::string& value) { return FieldHoldsNumber(value) ? std::string() : "not a number: \"" + value + "\""; },
        "NUMBER", "number");
}

// 1e300 is refused here, not passed on to be rounded to an infinite float that the copy would blame on the new
// centre.
CLI::Validator AngleCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            // Tested first, so that text which is no number gets a different message from a number
            // that cannot serve as an angle.
            if (!FieldHoldsNumber(value)) {
                return "not a number: \"" + value + "\"";
            }
            return ReadFieldAngle(std::string(), value).outcome.ok ? std::string() : "not an angle: \"" + value + "\"";
        },
        "DEG", "angle");
}

CLI::Validator CountCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            return ReadFieldCount(std::string(), value).outcome.ok ? std::string()
                                                                   : "not a whole number: \"" + value + "\"";
        },
        "N", "count");
}

CLI::Validator OriginCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            double read = 0.0;
            // Blanks around the number are trimmed here just as NewCentreOptions::Read trims them,
            // so both see the same text.
            if (!IsWholeNumber(TrimWhiteSpace(value), read)) {
                return "not a number: \"" + value + "\"";
            }
            // The origin must survive as a float: 1e39 is finite as a double but becomes infinite
            // here, and is refused.
            return std::isfinite(static_cast<float>(read)) ? std::string()
                                                           : "beyond single precision: \"" + value + "\"";
        },
        "V", "origin");
}

bool ReadAnchor(const std::string& value, MapPoint& anchor)
{
    const std::string::size_type comma = value.find(',');
    // Exactly one comma is allowed: "100,200" splits into 100 and 200, while "100" and "1,2,3"
    // fail. A comma therefore cannot be a decimal sign in either half.
    if (comma == std::string::npos || value.find(',', comma + 1) != std::string::npos) {
        return false;
    }
    const FieldNumber x = ReadFieldNumber(std::string(), value.substr(0, comma));
    const FieldNumber y = ReadFieldNumber(std::string(), value.substr(comma + 1));
    if (!x.outcome.ok || !y.outcome.ok) {
        return false;
    }
    // Written only when both halves are good, so a failed call leaves the caller's point as it
    // was.
    anchor = {x.value, y.value};
    return true;
}

CLI::Validator AnchorCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            MapPoint anchor;
            return ReadAnchor(value, anchor) ? std::string() : "not two numbers X,Y: \"" + value + "\"";
        },
        "X,Y", "anchor");
}

CLI::Validator MapSizeCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            double metres = 0.0;
            return ReadMapSize(value, metres) ? std::string() : "not a size in metres above 0: \"" + value + "\"";
        },
        "METRES", "map size");
}

CLI::Validator HeightModeCheck()
{
    return CLI::Validator(
        [](std::string& value) {
            HeightMode mode = HeightMode::Ground;
            return ReadHeightMode(value, mode) ? std::string()
                                               : "needs ground, shape or absolute, not \"" + value + "\"";
        },
        "MODE", "height mode");
}

CLI::Validator NotEmpty(const char* what)
{
    // The lambda keeps only the pointer, so the text must live as long as the validator, as a
    // string literal does. It must not be empty either, or an empty value would be accepted.
    return CLI::Validator([what](std::string& value) { return value.empty() ? std::string(what) : std::string(); }, "",
                          "not empty");
}

double ReadCheckedNumber(const std::string& text)
{
    double value = 0.0;
    // The result is dropped, so a failure goes unreported; the text must have passed its option's
    // check before.
    IsWholeNumber(TrimWhiteSpace(text), value);
    return value;
}

} // namespace kestrovan
