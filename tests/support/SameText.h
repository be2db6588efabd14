#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace kestrovan::testing {

// Whether two texts are the same bytes. When they are not, says where they first differ (line and byte) and shows a
// little of each side there, so that a test on outputs of many megabytes fails in a few lines instead of printing
// both whole.
inline ::testing::AssertionResult SameText(std::string_view actual, std::string_view expected)
{
    const std::size_t common = std::min(actual.size(), expected.size());
    std::size_t at = 0;
    while (at < common && actual[at] == expected[at]) {
        ++at;
    }
    if (at == common && actual.size() == expected.size()) {
        return ::testing::AssertionSuccess();
    }
    const std::size_t line = 1 + static_cast<std::size_t>(std::count(expected.begin(), expected.begin() + at, '\n'));
    const std::size_t lineStart = expected.rfind('\n', at == 0 ? 0 : at - 1);
    const std::size_t from = lineStart == std::string_view::npos || at == 0 ? 0 : lineStart + 1;
    const auto excerpt = [from](std::string_view text) {
        constexpr std::size_t kShown = 120;
        std::string shown(text.substr(std::min(from, text.size()), kShown));
        if (text.size() > from + kShown) {
            shown += "...";
        }
        return shown;
    };
    return ::testing::AssertionFailure() << "the texts differ first at byte " << at << " (line " << line << "); sizes "
                                         << actual.size() << " and " << expected.size() << "\n  actual:   \""
                                         << excerpt(actual) << "\"\n  expected: \"" << excerpt(expected) << "\"";
}

} // namespace kestrovan::testing
