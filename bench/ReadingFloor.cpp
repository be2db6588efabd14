// The least a reading of a template can cost, for the benchmark to set the CLI's figures beside: the template
// handed out line by line through the line stream, and, with "numbers", the X and Y of each line's first array
// that starts with a number read too. No scanner, no box, no report: what any reading of every line and every position
// pays.
//
// Usage: reading_floor TEMPLATE lines|numbers
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "template/LineStream.h"
#include "text/NumberText.h"

int main(int argc, char** argv)
{
    if (argc != 3 || (std::strcmp(argv[2], "lines") != 0 && std::strcmp(argv[2], "numbers") != 0)) {
        std::fprintf(stderr, "usage: reading_floor TEMPLATE lines|numbers\n");
        return 2;
    }
    const bool numbers = std::strcmp(argv[2], "numbers") == 0;
    const kestrovan::TemplateReadOptions options;
    kestrovan::LineStream stream(options);
    if (!stream.Open(argv[1])) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    std::size_t meaningful = 0;
    double sum = 0.0;
    const bool read = stream.ForEachLine(
        [&](const char* text, std::size_t begin, std::size_t end, std::size_t, std::size_t, bool isMeaningful) {
            if (!isMeaningful) {
                return;
            }
            ++meaningful;
            if (!numbers) {
                return;
            }
            // The first "[" that a number follows opens the line's position: "createVehicle ["T", [x, y, z], …]".
            const std::string_view line(text + begin, end - begin);
            for (std::size_t open = line.find('['); open != std::string_view::npos; open = line.find('[', open + 1)) {
                const kestrovan::ScannedNumber x = kestrovan::ScanDecimal(line.substr(open + 1));
                if (!x.found) {
                    continue;
                }
                const std::size_t comma = line.find(',', open + 1 + x.end);
                if (comma != std::string_view::npos) {
                    sum += x.value + kestrovan::ScanDecimal(line.substr(comma + 1)).value;
                }
                break;
            }
        });
    if (!read) {
        std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
        return 1;
    }
    // Printed so that the reading cannot be left out.
    std::printf("%zu meaningful lines, numbers adding up to %.1f\n", meaningful, sum);
    return 0;
}
