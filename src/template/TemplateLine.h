#pragma once

#include <string>

namespace kestrovan {

/** One template line, split once at load: the text before X, X and Y, and the text after Y. */
struct TemplateLine
{
    std::string prefix;       // up to and including the position's "[", or the whole plain line
    std::string suffix;       // everything after the Y number; empty for a plain line
    bool hasPosition = false; // the line holds a position that is moved
    float x = 0.0f;
    float y = 0.0f;
};

} // namespace kestrovan
