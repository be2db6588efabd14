#pragma once

#include <string>
#include <vector>

#include "text/ReportLine.h"

namespace kestrovan::testing {

// The lines' texts, in order, for comparing with the texts a case expects.
inline std::vector<std::string> Texts(const ReportLines& lines)
{
    std::vector<std::string> texts;
    texts.reserve(lines.size());
    for (const ReportLine& line : lines) {
        texts.push_back(line.text);
    }
    return texts;
}

} // namespace kestrovan::testing
