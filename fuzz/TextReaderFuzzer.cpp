// The text reader on arbitrary bytes: it must hand out exactly the meaningful lines, in order, and say
// when it is at its end.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzScratchDir.h"
#include "ReferenceLines.h"
#include "text/TextFileReader.h"

using namespace kestrovan;
using namespace kestrovan::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = FuzzScratchDir::Get().Write("input.txt", bytes);
    const std::vector<ReferenceLine> expected = MeaningfulLines(bytes);

    TextFileReader reader(path);
    FUZZ_CHECK(reader.IsOk() == !bytes.empty());
    FUZZ_CHECK(reader.AtEnd() == bytes.empty());

    std::size_t index = 0;
    for (;;) {
        const std::string line = reader.NextLine();
        if (line.empty()) {
            break;
        }
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(line.find('\0') == std::string::npos);
        FUZZ_CHECK(line.size() < 2 || line.compare(0, 2, "//") != 0);
        FUZZ_CHECK(index < expected.size());
        FUZZ_CHECK(line == expected[index].text);
        FUZZ_CHECK(reader.AtEnd() == expected[index].endsAtEndOfFile);
        ++index;
        // A reader at its end hands out nothing more.
        if (reader.AtEnd()) {
            FUZZ_CHECK(reader.NextLine().empty());
            break;
        }
    }
    FUZZ_CHECK(index == expected.size());
    FUZZ_CHECK(reader.AtEnd());
    FUZZ_CHECK(reader.NextLine().empty());
    reader.Close();
    FUZZ_CHECK(reader.AtEnd());
    return 0;
}
