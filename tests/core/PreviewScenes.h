#pragma once

#include "preview/Footprint.h"
#include "preview/PreviewScene.h"
#include "preview/TemplatePositions.h"
#include "template/BaseCopy.h"
#include "template/TemplateLoader.h"

namespace kestrovan::testing {

// The preview of a loaded template with the copy that Generate would write for the typed centre (Y counted
// southwards from the shipped origin) and rotation.
inline PreviewScene SceneWithCopy(const LoadedTemplate& loaded, float x, double northToSouth, float rotation)
{
    PreviewScene scene;
    scene.original = TemplateFootprint(TemplatePositions(loaded.lines), {loaded.centerX, loaded.centerY});
    BaseCopyRequest request;
    request.centerX = loaded.centerX;
    request.centerY = loaded.centerY;
    request.typedX = x;
    request.typedNorthToSouth = northToSouth;
    request.rotation = rotation;
    scene.copy = CopyFootprint(scene.original, MotionFor(request));
    scene.showCopy = true;
    return scene;
}

} // namespace kestrovan::testing
