#pragma once

#include <cstdint>
#include <string>

#include "preview/PreviewScene.h"
#include "workspace/Placement.h"
#include "workspace/PointList.h"
#include "workspace/TemplateSession.h"

namespace kestrovan {

/** The fields the preview's copies follow as they are typed. */
struct PreviewFields
{
    CentreFields centre;
    std::string angle; // the Angle field, which turns the copies at points with the line
    bool turnWithLine = false;
};

/** Builds the preview's whole scene from the workspace's parts: the template, the copy the fields ask for, the point
 *  line and the copies at its points. The map is the window's and is not part of it. */
class SceneBuilder
{
public:
    // The scene as the parts are now. The template's footprint is made again only when the template changed.
    const PreviewScene& Build(const TemplateSession& session, const Placement& placement, const PointList& points,
                              const PreviewFields& fields);
    const PreviewScene& Scene() const { return m_scene; }

private:
    PreviewScene m_scene;
    std::uint64_t m_templateRevision = ~std::uint64_t(0); // the session's revision the footprint was made for
    std::uint64_t m_pointsRevision = ~std::uint64_t(0);   // the point list's revision the dots were taken from
};

} // namespace kestrovan
