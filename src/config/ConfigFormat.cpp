#include "config/ConfigFormat.h"

namespace kestrovan {

std::string ExtractKey(const std::string& line)
{
    // Both searches start at the line's beginning: "] [KEY]" has no key.
    const std::string::size_type open = line.find('[');
    const std::string::size_type close = line.find(']');
    if (open == std::string::npos || close == std::string::npos || close < open) {
        return {};
    }
    return line.substr(open + 1, close - open - 1);
}

std::string ExtractValue(const std::string& line)
{
    const std::string::size_type equals = line.find('=');
    const std::string::size_type start = equals == std::string::npos ? 0 : equals + 1;
    // Only the space character is skipped; a tab belongs to the value.
    const std::string::size_type first = line.find_first_not_of(' ', start);
    if (first == std::string::npos) {
        return {};
    }
    return line.substr(first);
}

std::string FormatConfigLine(const std::string& key, const std::string& value)
{
    return "[" + key + "] = " + (value.empty() ? std::string(kConfigBlankValue) : value);
}

} // namespace kestrovan
