#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "points/PointLine.h"
#include "template/BaseCopy.h"
#include "template/BaseMotion.h"
#include "template/MapPoint.h"
#include "text/Outcome.h"
#include "text/TextLines.h"

namespace kestrovan {

/** The texts of the point line's fields. */
struct PointFields
{
    std::string originX;
    std::string originY;
    std::string distance;
    std::string angle;
    std::string count;
};

/** The point line Make Points made last: its lines as the list shows them and its points, kept until the next
 *  line is made. The copies at points stand at the points as listed, which is what a points file holds. */
class PointList
{
public:
    // Labels of the fields, as the refusals name them.
    static constexpr const char* kOriginXLabel = "Origin X";
    static constexpr const char* kOriginYLabel = "Origin Y";
    static constexpr const char* kDistanceLabel = "Distance";
    static constexpr const char* kAngleLabel = "Angle from N, CW, deg";
    static constexpr const char* kPointCountLabel = "Number of Points";

    /** The turn of every copy at the points, or the refusal of the first field that does not read. */
    struct Turn
    {
        Outcome outcome;
        float rotation = 0.0f; // reduced to less than a turn
    };
    // The rotation field's turn and, with turnWithLine, the line's bearing (the Angle field's text) added.
    static Turn ReadTurn(const std::string& rotationText, const std::string& angleText, bool turnWithLine);

    // Makes the point line the fields ask for and keeps it; a refusal (of each field that does not read, or of
    // the line) keeps the line made before.
    PointLineResult Make(const PointFields& fields);

    bool Empty() const { return m_points.empty(); }
    // The lines as the list shows them ("X , Y", four decimals), written from the points the first time they are
    // asked for: the list has its own, and most lines are never written to a file.
    const TextLines& Lines() const;
    // The points as made, for the preview's dots.
    const std::vector<MapPoint>& Points() const { return m_points; }
    // The points as listed ("X , Y", four decimals): the copies' centres, read from the list the first time they
    // are asked for (a long line is often made and never copied at).
    const std::vector<MapPoint>& Centres() const;
    // Counts the lines made, so that a view can tell when the points changed.
    std::uint64_t Revision() const { return m_revision; }
    // How each copy at the points would move a template centred at (centerX, centerY), turned as the request
    // says, for the preview.
    std::vector<BaseMotion> Motions(BaseCopyRequest request, float centerX, float centerY) const;

private:
    std::vector<MapPoint> m_points;
    mutable TextLines m_lines;
    mutable bool m_linesWritten = false;
    mutable std::vector<MapPoint> m_centres;
    mutable bool m_centresRead = false;
    std::uint64_t m_revision = 0;
};

} // namespace kestrovan
