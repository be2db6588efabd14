#pragma once

#include <string_view>

#include "template/LineScan.h"
#include "template/LineTokens.h"

namespace kestrovan {

/**
 * Finds every command of the command table in one line (without its line end) and what a copy rewrites for it:
 * the positions to move and the headings to turn. The line is read once into tokens and the commands are
 * interpreted on them, so a line costs time linear in its length whatever it holds. Text from a "//" outside
 * quoted strings is a comment and is not looked at. Its buffers are kept from line to line.
 */
class LineScanner
{
public:
    void Scan(std::string_view line, LineScan& out);

private:
    LineTokens m_tokens;
};

// One line scanned by a scanner of its own, for callers that scan a line now and then.
void ScanTemplateLine(std::string_view line, LineScan& out);

} // namespace kestrovan
