/*
 * Parses pasted text into X and Y in two stages. Outer blanks, one trailing ";" and one pair of
 * brackets are peeled off first; then a single loop scans a number, checks the separator after it
 * and repeats. Failure at either stage gives nullopt, so no partial position gets out.
 */
#include "template/PastedPosition.h"

#include <cmath>

#include "text/NumberText.h"

namespace kestrovan {

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

std::optional<PastedPosition> ParsePastedPosition(std::string_view text)
{
    text = Trimmed(text);
    if (!text.empty() && text.back() == ';') {
        text = Trimmed(text.substr(0, text.size() - 1));
    }
    if (!text.empty() && text.front() == '[') {
        if (text.back() != ']') {
            return std::nullopt;
        }
        // The check on back() also refuses a lone "[", so at least two characters remain and
        // size() - 2 cannot wrap.
        text = Trimmed(text.substr(1, text.size() - 2));
    }

    constexpr int kMostElements = 3;
    double values[kMostElements] = {};
    int count = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // Stops a fourth number before it is written past the end of values.
        if (count == kMostElements) {
            return std::nullopt;
        }
        const ScannedNumber number = ScanDecimal(text.substr(i));
        if (!number.found) {
            return std::nullopt;
        }
        values[count++] = number.value;
        i += number.end;
        // Between two numbers stands a comma, blanks, or both; after the last one nothing.
        const std::size_t separatorStart = i;
        while (i < text.size() && IsBlank(text[i])) {
            ++i;
        }
        if (i < text.size() && text[i] == ',') {
            ++i;
            while (i < text.size() && IsBlank(text[i])) {
                ++i;
            }
            // A comma promises another number, so "1, 2," is refused here.
            if (i == text.size()) {
                return std::nullopt;
            }
        } else if (i == separatorStart && i < text.size()) {
            // Neither blank nor comma followed the number, as in "12x".
            return std::nullopt;
        }
    }
    if (count < 2) {
        return std::nullopt;
    }
    PastedPosition position;
    position.x = static_cast<float>(values[0]);
    position.y = static_cast<float>(values[1]);
    // Checked after narrowing: 1e39 is finite as a double but not as a float. A third element is
    // parsed but not kept.
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        return std::nullopt;
    }
    return position;
}

} // namespace kestrovan
