/*
 * Keeps the last point line in three forms: the points as made, their listed text, and the centres
 * read back from that text. Make replaces the points and drops the other two, which Lines and
 * Centres build again on demand. Motions works from the centres, so previewed copies stand where
 * the list says. References handed out by these getters show the new line after the next
 * successful Make.
 */
#include "workspace/PointList.h"

#include <cstdint>
#include <utility>

#include "points/PointsFile.h"
#include "template/CoordinateText.h"
#include "text/FieldNumber.h"
#include "workspace/Placement.h"

namespace kestrovan {

PointList::Turn PointList::ReadTurn(const std::string& rotationText, const std::string& angleText, bool turnWithLine)
{
    Turn turn;
    const FieldNumber rotation = ReadFieldAngle(Placement::kRotationLabel, rotationText);
    const FieldNumber angle = ReadFieldNumber(kAngleLabel, angleText);
    for (const FieldNumber* field : {&rotation, &angle}) {
        // The angle's refusal counts only when the line's bearing is used, so a bad Angle text
        // does not block copies that ignore it. Rotation is checked first and its refusal wins.
        if (!field->outcome.ok && (field == &rotation || turnWithLine)) {
            turn.outcome = field->outcome;
            return turn;
        }
    }
    turn.outcome = Outcome::Done();
    // The sum is reduced after adding: a rotation of 300 with a bearing of 90 gives 390, which
    // becomes 30.
    turn.rotation = ReducedRotation(rotation.value + (turnWithLine ? angle.value : 0.0));
    return turn;
}

PointLineResult PointList::Make(const PointFields& fields)
{
    PointLineResult made;
    const FieldNumber originX = ReadFieldNumber(kOriginXLabel, fields.originX);
    const FieldNumber originY = ReadFieldNumber(kOriginYLabel, fields.originY);
    const FieldNumber distance = ReadFieldNumber(kDistanceLabel, fields.distance);
    const FieldNumber angle = ReadFieldNumber(kAngleLabel, fields.angle);
    const FieldNumber count = ReadFieldCount(kPointCountLabel, fields.count);
    for (const FieldNumber* field : {&originX, &originY, &distance, &angle, &count}) {
        if (!field->outcome.ok) {
            AppendLines(made.outcome.lines, field->outcome.lines);
        }
    }
    if (!made.outcome.lines.empty()) {
        return made;
    }
    made = MakePointLine(static_cast<float>(originX.value), static_cast<float>(originY.value),
                         static_cast<float>(distance.value), static_cast<float>(angle.value),
                         static_cast<std::int32_t>(count.value));
    if (made.outcome.ok) {
        m_points = made.points;
        // Both derived forms go together, since the centres come from the lines; keeping either
        // would mix the old line with the new points. The revision rises only here, so a refused
        // line leaves views undisturbed.
        m_lines = TextLines();
        m_linesWritten = false;
        m_centres.clear();
        m_centresRead = false;
        ++m_revision;
    }
    return made;
}

const TextLines& PointList::Lines() const
{
    if (!m_linesWritten) {
        // The points are the line's floats, so each line comes out as Make Points listed it.
        m_lines.Reserve(m_points.size(), m_points.size() * 24);
        for (const MapPoint& point : m_points) {
            m_lines.push_back(FormatCoordinatePair(static_cast<float>(point.x), static_cast<float>(point.y)));
        }
        m_linesWritten = true;
    }
    return m_lines;
}

const std::vector<MapPoint>& PointList::Centres() const
{
    if (!m_centresRead) {
        // Going through the text gives the centres its four decimals: a point at 12.34567 is
        // listed, and so copied, at 12.3457. A line that does not read is skipped, so do not
        // assume that indexes match Points.
        const TextLines& lines = Lines();
        m_centres.reserve(lines.size());
        for (const std::string_view text : lines) {
            MapPoint point;
            if (ReadPointLine(text, point)) {
                m_centres.push_back(point);
            }
        }
        m_centresRead = true;
    }
    return m_centres;
}

std::vector<BaseMotion> PointList::Motions(BaseCopyRequest request, float centerX, float centerY) const
{
    std::vector<BaseMotion> motions;
    const std::vector<MapPoint>& centres = Centres();
    motions.reserve(centres.size());
    for (const MapPoint& point : centres) {
        // The request is this method's own copy; only its centre changes from point to point,
        // while the anchor and rotation stay as the caller set them.
        request.newCenter = point;
        motions.push_back(MotionFor(request, centerX, centerY));
    }
    return motions;
}

} // namespace kestrovan
