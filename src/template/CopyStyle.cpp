/*
 * Converts height modes to names and back, both ways from the one set of spellings in
 * HeightModeName.
 */
#include "template/CopyStyle.h"

namespace kestrovan {

const char* HeightModeName(HeightMode mode)
{
    switch (mode) {
    case HeightMode::Shape:
        return "shape";
    case HeightMode::Absolute:
        return "absolute";
    case HeightMode::Ground:
        break;
    }
    return "ground";
}

bool ReadHeightMode(std::string_view name, HeightMode& mode)
{
    // A mode left out of this list could be named but not read back.
    for (const HeightMode candidate : {HeightMode::Ground, HeightMode::Shape, HeightMode::Absolute}) {
        if (name == HeightModeName(candidate)) {
            mode = candidate;
            return true;
        }
    }
    // No match, including different case, leaves mode unchanged.
    return false;
}

} // namespace kestrovan
