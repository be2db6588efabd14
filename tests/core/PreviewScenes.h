#pragma once

#include "preview/Footprint.h"
#include "preview/PreviewScene.h"
#include "preview/TemplatePositions.h"
#include "template/BaseCopy.h"
#include "template/YRule.h"
#include "template/ParsedTemplate.h"

namespace kestrovan::testing {

// The preview of a parsed template with the copy that Generate would write for the typed centre (Y counted
// southwards from the shipped origin) and rotation.
inline PreviewScene SceneWithCopy(const ParsedTemplate& parsed, float x, double northToSouth, float rotation)
{
    PreviewScene scene;
    scene.original = TemplateFootprint(TemplatePositions(parsed), {parsed.CenterX(), parsed.CenterY()});
    BaseCopyRequest request;
    request.newCenter.x = x;
    request.newCenter.y = YRule().ScriptY(northToSouth);
    request.rotation = rotation;
    scene.copy = CopyFootprint(scene.original, MotionFor(request, parsed.CenterX(), parsed.CenterY()));
    scene.showCopy = true;
    return scene;
}

} // namespace kestrovan::testing
