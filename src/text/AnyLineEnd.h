#pragma once

#include <cstddef>
#include <string_view>

namespace kestrovan {

/** Where a line of a configuration file or a points file ends, and where the next one starts. */
struct AnyLineEnd
{
    std::size_t textEnd = 0; // just past the line's last byte, before its line end
    std::size_t next = 0;    // the start of the next line; the size of the bytes when none follows
};

// The end of the line that starts at begin: LF, CR LF and a lone CR each end a line. These files are written by
// hand, in editors that may end lines with CR alone; a template's lines end at LF only and are read elsewhere.
inline AnyLineEnd FindAnyLineEnd(std::string_view bytes, std::size_t begin)
{
    const std::size_t end = bytes.find_first_of("\r\n", begin);
    if (end == std::string_view::npos) {
        return {bytes.size(), bytes.size()};
    }
    const bool crLf = bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n';
    return {end, end + (crLf ? 2 : 1)};
}

} // namespace kestrovan
