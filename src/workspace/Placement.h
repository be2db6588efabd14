#pragma once

#include <optional>
#include <string>

#include "template/BaseCopy.h"
#include "template/BaseMotion.h"
#include "template/MapPoint.h"
#include "template/ParsedTemplate.h"
#include "template/YRule.h"
#include "text/Outcome.h"

namespace kestrovan {

/** How the typed Y of a centre counts. */
enum class YConvention
{
    NorthToSouth, // script Y = origin - typed
    SouthToNorth  // script Y = typed
};

/** The texts of the fields that place a copy. */
struct CentreFields
{
    std::string x;
    std::string y;
    std::string rotation; // empty: no turn
};

/**
 * Where a copy goes: the centre fields read under the Y convention, which of them the workspace filled in from the
 * template, and the anchor, the template's point that goes to the new centre. The Y convention is known only here:
 * what the fields ask for leaves in script coordinates.
 */
class Placement
{
public:
    enum class Axis
    {
        X,
        Y
    };
    /** The texts for the centre fields that the workspace fills in; nullopt keeps what the user typed. */
    struct CentreTexts
    {
        std::optional<std::string> x;
        std::optional<std::string> y;
    };
    /** A copy's centre and turn as the fields ask for them, in script coordinates, or the lines that refuse them. */
    struct Reading
    {
        Outcome outcome; // the refusal of each field that does not read
        MapPoint newCenter;
        float rotation = 0.0f; // reduced to less than a turn
    };

    // Labels of the fields, as the refusals name them.
    static constexpr const char* kWestToEastLabel = "West-to-East X";
    static constexpr const char* kNorthToSouthLabel = "North-to-South Y";
    static constexpr const char* kSouthToNorthLabel = "South-to-North Y";
    static constexpr const char* kRotationLabel = "Rotation, CW, deg";

    // The configuration's origin of North-to-South Y, if it gives one, and the convention to start with; without an
    // origin only South-to-North is offered.
    void Configure(std::optional<double> origin, YConvention convention);
    YConvention Convention() const { return m_convention; }
    std::optional<double> Origin() const { return m_origin; }
    // The rule that turns the typed Y into the script's Y under the convention in use.
    YRule TypedYRule() const;
    // A centre as the fields hold it, in script coordinates: the Y turned by the convention chosen, once, here.
    MapPoint ScriptCenter(double x, double typedY) const;
    const char* YLabel() const;
    // Switches the convention and gives the Y field's text converted so that it names the same place; a text that
    // is no number stays as it is. Switching to North-to-South without an origin changes nothing.
    std::string SwitchConvention(YConvention to, const std::string& yText);

    // Reads the centre fields whole (labels name the refusals).
    Reading Read(const CentreFields& fields) const;
    // How the copy the fields ask for moves the template, or nothing while a field does not read.
    std::optional<BaseMotion> Motion(const CentreFields& fields, const ParsedTemplate& parsed) const;

    // The user typed or pasted into a centre field: its value is the user's from now on.
    void CentreTyped(Axis axis);
    bool CentrePrefilled(Axis axis) const { return axis == Axis::X ? m_xPrefilled : m_yPrefilled; }
    // The texts for the centre fields that are empty or were filled in from the template before. They count as
    // filled in.
    CentreTexts FillCentre(const std::string& xText, const std::string& yText, const ParsedTemplate& parsed);
    // The filled-in fields follow the template they were filled in from, as it is now.
    void FollowTemplate(CentreFields& fields, const ParsedTemplate& parsed) const;
    // The text to remember of a centre field at exit: empty for a filled-in one.
    std::string RememberedCentre(Axis axis, const std::string& text) const;
    // The centre fields moved by the metres east and north, each in its own convention and rounded to 0.01 m;
    // nullopt while X or Y does not read.
    std::optional<CentreFields> MovedCentre(const CentreFields& fields, double east, double north) const;

    // The template's position becomes the anchor: the line to report, "Anchor: X , Y, line N.".
    ReportLine ChooseAnchor(const ParsedTemplate::Position& position);
    // Back to the centre of the box: "Anchor: the centre of the box." when an anchor was chosen, else nothing.
    std::optional<ReportLine> UseBoxCentre();
    // The anchor belongs to the template it was chosen on.
    void ForgetAnchor() { m_anchor.reset(); }
    const std::optional<MapPoint>& Anchor() const { return m_anchor; }

private:
    // The centre field's text the workspace would fill in now, in the field's convention.
    std::string CentreText(Axis axis, const ParsedTemplate& parsed) const;

    std::optional<double> m_origin;
    YConvention m_convention = YConvention::NorthToSouth;
    bool m_xPrefilled = false;
    bool m_yPrefilled = false;
    std::optional<MapPoint> m_anchor;
};

} // namespace kestrovan
