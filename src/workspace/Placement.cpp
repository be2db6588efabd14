/*
 * Turns the centre and rotation texts into script coordinates and back, and holds the state they
 * are read under: the Y convention with its origin, a prefilled mark per axis and the anchor. Text
 * goes through Read to Motion, which gives the preview its move; CentreText goes the other way,
 * from the template to the fields. Each Y conversion takes its rule from TypedYRule, so Configure
 * has to run before texts are read. Choosing an anchor or switching the convention changes no
 * other field by itself.
 */
#include "workspace/Placement.h"

#include <charconv>
#include <cmath>

#include "report/Reasons.h"
#include "template/CoordinateText.h"
#include "text/FieldNumber.h"
#include "text/NumberText.h"

namespace kestrovan {

namespace {

// A dragged centre's value to a hundredth of a metre, with no more decimals than it needs.
std::string HundredthsText(double value)
{
    const double rounded = std::round(value * 100.0) / 100.0;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, rounded, std::chars_format::fixed, 2);
    std::string out(text, written.ptr);
    // The loop stops at the decimal point, so whole zeros survive: 100.00 becomes "100." here and
    // "100" below, and 12.50 becomes "12.5".
    while (out.back() == '0') {
        out.pop_back();
    }
    if (out.back() == '.') {
        out.pop_back();
    }
    // A small negative such as -0.004 rounds to negative zero and is written "-0.00", which trims
    // to "-0".
    return out == "-0" ? std::string("0") : out;
}

} // namespace

void Placement::Configure(std::optional<double> origin, YConvention convention)
{
    m_origin = origin;
    m_convention = origin ? convention : YConvention::SouthToNorth;
}

YRule Placement::TypedYRule() const
{
    YRule rule;
    // Both conditions count: the member starts as NorthToSouth, so before Configure gives an
    // origin this still yields South-to-North.
    rule.countsFromNorth = m_convention == YConvention::NorthToSouth && m_origin.has_value();
    rule.origin = m_origin.value_or(kNorthToSouthOrigin);
    return rule;
}

MapPoint Placement::ScriptCenter(double x, double typedY) const
{
    return {static_cast<float>(x), TypedYRule().ScriptY(typedY)};
}

const char* Placement::YLabel() const
{
    return TypedYRule().countsFromNorth ? kNorthToSouthLabel : kSouthToNorthLabel;
}

std::string Placement::SwitchConvention(YConvention to, const std::string& yText)
{
    if (to == m_convention || (to == YConvention::NorthToSouth && !m_origin)) {
        return yText;
    }
    // The old rule must be taken before m_convention changes, because the text is still written
    // under it. With an origin of 1000, a typed 300 is script Y 700, so South-to-North shows 700.
    // The convention switches even when the text does not read.
    const YRule before = TypedYRule();
    m_convention = to;
    const FieldNumber typed = ReadFieldNumber(std::string(), yText);
    if (!typed.outcome.ok) {
        return yText;
    }
    return TypedYRule().TypedText(before.ScriptY(typed.value));
}

Placement::Reading Placement::Read(const CentreFields& fields) const
{
    Reading reading;
    // All three fields are read before any is judged, so one pass reports every refusal. On a
    // refusal newCenter and rotation keep their defaults; check outcome.ok before using them.
    const FieldNumber x = ReadFieldNumber(kWestToEastLabel, fields.x);
    const FieldNumber y = ReadFieldNumber(YLabel(), fields.y);
    const FieldNumber rotation = ReadFieldAngle(kRotationLabel, fields.rotation);
    reading.outcome.ok = true;
    for (const FieldNumber* field : {&x, &y, &rotation}) {
        if (!field->outcome.ok) {
            AppendLines(reading.outcome.lines, field->outcome.lines);
            reading.outcome.ok = false;
        }
    }
    if (reading.outcome.ok) {
        reading.newCenter = ScriptCenter(x.value, y.value);
        reading.rotation = ReducedRotation(rotation.value);
    }
    return reading;
}

std::optional<BaseMotion> Placement::Motion(const CentreFields& fields, const ParsedTemplate& parsed) const
{
    const Reading reading = Read(fields);
    if (!parsed.Readable() || !reading.outcome.ok) {
        return std::nullopt;
    }
    BaseCopyRequest request;
    request.anchor = m_anchor;
    request.newCenter = reading.newCenter;
    request.rotation = reading.rotation;
    return MotionFor(request, parsed.CenterX(), parsed.CenterY());
}

void Placement::CentreTyped(Axis axis)
{
    (axis == Axis::X ? m_xPrefilled : m_yPrefilled) = false;
}

std::string Placement::CentreText(Axis axis, const ParsedTemplate& parsed) const
{
    // In the fields' own conventions, and exact: Generate without edits makes a copy in place, its anchor too.
    BaseCopyRequest request;
    // The pivot is the point that lands on the new centre, so writing the pivot itself into the
    // fields asks for a copy that does not shift.
    request.anchor = m_anchor;
    const MapPoint pivot = CopyPivot(request, parsed.CenterX(), parsed.CenterY());
    return axis == Axis::X ? FloatFieldText(static_cast<float>(pivot.x))
                           : TypedYRule().TypedText(static_cast<float>(pivot.y));
}

Placement::CentreTexts Placement::FillCentre(const std::string& xText, const std::string& yText,
                                             const ParsedTemplate& parsed)
{
    CentreTexts texts;
    if (!parsed.Readable()) {
        return texts;
    }
    // The axes are judged apart, so a typed X can stand beside a filled-in Y. A field the user
    // cleared, or left with white space, is filled again and from then on follows the template.
    if (m_xPrefilled || TrimWhiteSpace(xText).empty()) {
        texts.x = CentreText(Axis::X, parsed);
        m_xPrefilled = true;
    }
    if (m_yPrefilled || TrimWhiteSpace(yText).empty()) {
        texts.y = CentreText(Axis::Y, parsed);
        m_yPrefilled = true;
    }
    return texts;
}

void Placement::FollowTemplate(CentreFields& fields, const ParsedTemplate& parsed) const
{
    if (m_xPrefilled) {
        fields.x = CentreText(Axis::X, parsed);
    }
    if (m_yPrefilled) {
        fields.y = CentreText(Axis::Y, parsed);
    }
}

std::string Placement::RememberedCentre(Axis axis, const std::string& text) const
{
    // An empty text makes FillCentre fill the field again from whatever template is loaded then,
    // instead of holding on to an old centre.
    return CentrePrefilled(axis) ? std::string() : text;
}

// The prefilled marks stay as they are, so a caller that wants to keep the moved centre also calls
// CentreTyped; otherwise the next FollowTemplate overwrites it. Moving 10 m north turns a
// North-to-South 300 into 290.
std::optional<CentreFields> Placement::MovedCentre(const CentreFields& fields, double east, double north) const
{
    const FieldNumber x = ReadFieldNumber(std::string(), fields.x);
    const FieldNumber y = ReadFieldNumber(std::string(), fields.y);
    if (!x.outcome.ok || !y.outcome.ok) {
        return std::nullopt;
    }
    CentreFields moved = fields;
    moved.x = HundredthsText(x.value + east);
    // A North-to-South Y counts the other way.
    moved.y = HundredthsText(y.value + (TypedYRule().countsFromNorth ? -north : north));
    return moved;
}

ReportLine Placement::ChooseAnchor(const ParsedTemplate::Position& position)
{
    m_anchor = MapPoint{static_cast<double>(position.x), static_cast<double>(position.y)};
    return {ReportLine::Kind::Info, kAnchorPrefix + FormatCoordinatePair(position.x, position.y) + ", line " +
                                        std::to_string(position.line) + "."};
}

std::optional<ReportLine> Placement::UseBoxCentre()
{
    if (!m_anchor) {
        return std::nullopt;
    }
    m_anchor.reset();
    return ReportLine{ReportLine::Kind::Info, kAnchorIsBoxCentre};
}

} // namespace kestrovan
