#include "template/TemplateLineParser.h"

#include "text/NumberText.h"

namespace kestrovan {

namespace {

const char kNumberChars[] = "0123456789.";

std::string_view TrimSpaces(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return std::string_view();
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

int CountCommas(const std::string& text)
{
    int count = 0;
    for (char c : text) {
        if (c == ',') {
            ++count;
        }
    }
    return count;
}

std::string& TrimLeadingSpaces(std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    text.erase(0, first == std::string::npos ? text.size() : first);
    return text;
}

std::string& TrimTrailingSpaces(std::string& text)
{
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

int SplitByComma(std::string text, std::vector<std::string>& tokens)
{
    tokens.clear();
    const int commas = CountCommas(text);
    if (commas == 0) {
        tokens.push_back(text);
        return 1;
    }
    TrimLeadingSpaces(text);
    for (int i = 0; i < commas; ++i) {
        const auto comma = text.find(',');
        std::string token = text.substr(0, comma);
        tokens.push_back(TrimTrailingSpaces(token));
        text.erase(0, comma + 1);
        TrimLeadingSpaces(text);
    }
    tokens.push_back(TrimTrailingSpaces(text));
    return commas + 1;
}

void ParseTemplateLine(TemplateLine& record, const std::string& line)
{
    const bool isCreate = line.find("createVehicle") != std::string::npos;
    const bool isSetPos = !isCreate && line.find("setPos") != std::string::npos;
    // Fields are reset in place, so that a record reused line after line keeps its text buffers.
    auto keepPlain = [&record, &line]() {
        record.prefix.assign(line);
        record.suffix.clear();
        record.hasPosition = false;
        record.x = 0.0f;
        record.y = 0.0f;
    };
    if (!isCreate && !isSetPos) {
        keepPlain();
        return;
    }

    // The position is the array opened by the second "[" for createVehicle, by the first for setPos.
    std::string::size_type bracket = line.find('[');
    if (isCreate && bracket != std::string::npos) {
        bracket = line.find('[', bracket + 1);
    }
    if (bracket == std::string::npos) {
        keepPlain();
        return;
    }
    const auto comma = line.find(',', bracket);
    if (comma == std::string::npos) {
        keepPlain();
        return;
    }
    const auto yStart = line.find_first_of(kNumberChars, comma + 1);
    if (yStart == std::string::npos) {
        keepPlain();
        return;
    }
    // Y ends where the number rules end, exponent included.
    const ScannedNumber yNumber = MeasureDecimal(std::string_view(line).substr(yStart));
    if (!yNumber.found) {
        keepPlain();
        return;
    }
    const auto yEnd = yStart + yNumber.end;
    if (yEnd >= line.size()) {
        keepPlain();
        return;
    }

    // The middle text must split into exactly two tokens, as SplitByComma would give them, and both must be
    // plain numbers: a position built from variables or expressions is left alone.
    const std::string_view middle = std::string_view(line).substr(bracket + 1, yEnd - bracket - 1);
    const auto middleComma = middle.find(',');
    if (middle.find(',', middleComma + 1) != std::string_view::npos) {
        keepPlain();
        return;
    }
    const std::string_view xToken = TrimSpaces(middle.substr(0, middleComma));
    const std::string_view yToken = TrimSpaces(middle.substr(middleComma + 1));
    const ScannedNumber x = ScanDecimal(xToken);
    const ScannedNumber y = ScanDecimal(yToken);
    if (!x.found || x.end != xToken.size() || !y.found || y.end != yToken.size()) {
        keepPlain();
        return;
    }

    record.hasPosition = true;
    record.prefix.assign(line, 0, bracket + 1);
    record.suffix.assign(line, yEnd, std::string::npos);
    record.x = static_cast<float>(x.value);
    record.y = static_cast<float>(y.value);
}

} // namespace kestrovan
