#pragma once

#include <cstddef>
#include <string>

#include "template/LineScan.h"

namespace kestrovan::reference {

/** One meaningful template line as read, with what the scanner found in it. */
struct TemplateLine
{
    std::string text;           // the line without its line end
    std::size_t lineNumber = 0; // counted from 1 over every line of the file, blank and comment lines included
    LineScan scan;
};

} // namespace kestrovan::reference
