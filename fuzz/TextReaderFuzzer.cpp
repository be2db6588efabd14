// The text reader on arbitrary bytes: it must hand out exactly the meaningful lines, in order, with their line
// numbers, and say when it is at its end; with or without a byte order mark skipped.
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

namespace {

void CheckReader(std::string_view bytes, const std::string& path, TextFileReader::ByteOrderMark mark)
{
    const std::vector<ReferenceLine> expected = MeaningfulLines(bytes, mark == TextFileReader::ByteOrderMark::Skip);

    TextFileReader reader(path, mark);
    FUZZ_CHECK(reader.IsOk() == !bytes.empty());
    FUZZ_CHECK(reader.AtEnd() == bytes.empty());

    std::size_t index = 0;
    for (;;) {
        const std::string line = reader.NextLine();
        if (line.empty()) {
            break;
        }
        FUZZ_CHECK(line.find('\n') == std::string::npos);
        FUZZ_CHECK(line.size() < 2 || line.compare(0, 2, "//") != 0);
        FUZZ_CHECK(index < expected.size());
        FUZZ_CHECK(line == expected[index].text);
        FUZZ_CHECK(reader.LineNumber() == expected[index].number);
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
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = FuzzScratchDir::Get().Write("input.txt", bytes);
    CheckReader(bytes, path, TextFileReader::ByteOrderMark::Keep);
    CheckReader(bytes, path, TextFileReader::ByteOrderMark::Skip);
    return 0;
}
