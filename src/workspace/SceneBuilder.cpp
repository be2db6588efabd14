/*
 * Assembles the preview scene from the template, the placement and the point line. The template's
 * footprint and the line's dots are renewed only when their revision changes; the rest is worked
 * out on every call. The scene is a member that each Build updates in place, so the returned
 * reference shows the latest call.
 */
#include "workspace/SceneBuilder.h"

#include "preview/Footprint.h"
#include "preview/TemplatePositions.h"

namespace kestrovan {

const PreviewScene& SceneBuilder::Build(const TemplateSession& session, const Placement& placement,
                                        const PointList& points, const PreviewFields& fields)
{
    const ParsedTemplate& parsed = session.Template();
    if (m_templateRevision != session.Revision()) {
        m_templateRevision = session.Revision();
        m_scene.original = TemplateFootprint(TemplatePositions(parsed), {parsed.CenterX(), parsed.CenterY()});
        m_scene.lookAlikes = session.Loaded() ? parsed.Report().LookAlikePositions() : std::vector<MapPoint>();
    }
    m_scene.anchor = placement.Anchor();

    const std::optional<BaseMotion> motion = placement.Motion(fields.centre, parsed);
    // Without a motion an empty footprint replaces the last copy, so no stale one stays on view.
    m_scene.copy = motion ? CopyFootprint(m_scene.original, *motion) : Footprint();
    m_scene.showCopy = m_scene.copy.any && m_scene.copy.inRange;

    if (m_pointsRevision != points.Revision()) {
        m_pointsRevision = points.Revision();
        m_scene.pointLine = points.Points();
    }
    // The box of the copy at each listed point, turned as it would be.
    m_scene.pointCopies.clear();
    // Only the rotation and angle texts matter here, so the boxes at the points appear even while
    // the centre's X or Y does not read.
    const PointList::Turn turn = PointList::ReadTurn(fields.centre.rotation, fields.angle, fields.turnWithLine);
    if (session.Loaded() && m_scene.original.any && turn.outcome.ok) {
        BaseCopyRequest request;
        request.anchor = placement.Anchor();
        request.rotation = turn.rotation;
        for (const BaseMotion& at : points.Motions(request, parsed.CenterX(), parsed.CenterY())) {
            m_scene.pointCopies.push_back(CopyBox(m_scene.original, at));
        }
    }
    return m_scene;
}

} // namespace kestrovan
