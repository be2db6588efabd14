/*
 * Finds a picture's pixel size from its header bytes and words the reasons for refusing a map
 * picture. The first byte of the file picks the PNG or the JPEG reader, and each reader gives up
 * on the first byte that does not fit. A file that cannot be opened is reported with its own
 * reason, ahead of any verdict on its format. The typed terrain size is checked here too.
 */
#include "preview/MapPicture.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "text/FieldNumber.h"
#include "text/FileReason.h"

namespace kestrovan {

namespace {

// Each byte shifts the earlier ones up by eight bits: 0x04 0x00 gives 1024. Four bytes at most fit
// the result.
std::uint32_t BigEndian(const unsigned char* bytes, int count)
{
    std::uint32_t value = 0;
    for (int i = 0; i < count; ++i) {
        value = (value << 8) | bytes[i];
    }
    return value;
}

// The IHDR chunk follows the eight bytes of the signature: its width and height are 32-bit big-endian.
bool ReadPngSize(std::istream& in, int& width, int& height)
{
    // Enough for the signature (8), the chunk's length (4) and type (4), then the width (4) and
    // height (4).
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) {
        return false;
    }
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (std::size_t i = 0; i < sizeof kSignature; ++i) {
        if (head[i] != kSignature[i]) {
            return false;
        }
    }
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') {
        return false;
    }
    const std::uint32_t w = BigEndian(&head[16], 4);
    const std::uint32_t h = BigEndian(&head[20], 4);
    // The upper limit keeps the casts to int below from overflowing.
    if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// Walks the markers of a JPEG file to its frame header (SOF0 to SOF15 but DHT, JPG and DAC), which holds the
// height and the width as 16-bit big-endian numbers.
bool ReadJpegSize(std::istream& in, int& width, int& height)
{
    std::array<unsigned char, 2> start{};
    if (!in.read(reinterpret_cast<char*>(start.data()), start.size()) || start[0] != 0xFF || start[1] != 0xD8) {
        return false;
    }
    for (;;) {
        int byte = in.get();
        if (byte != 0xFF) {
            return false;
        }
        // Markers may be padded with more 0xFF bytes.
        while (byte == 0xFF) {
            byte = in.get();
        }
        // End of file is not 0xFF, so it also ends the padding loop and must be caught before the
        // cast to unsigned.
        if (byte == EOF) {
            return false;
        }
        const auto marker = static_cast<unsigned>(byte);
        if (marker == 0xD9 || marker == 0xDA) {
            return false; // the end, or the scan, before any frame
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            continue; // markers without a length
        }
        std::array<unsigned char, 2> lengthBytes{};
        if (!in.read(reinterpret_cast<char*>(lengthBytes.data()), lengthBytes.size())) {
            return false;
        }
        // The length counts its own two bytes. A segment of length 16 therefore has 14 bytes left
        // to skip, and anything under 2 is malformed.
        const std::uint32_t length = BigEndian(lengthBytes.data(), 2);
        if (length < 2) {
            return false;
        }
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            std::array<unsigned char, 5> header{};
            // Seven is the two length bytes plus the five read here: one for sample precision, two
            // for height, two for width.
            if (length < 7 || !in.read(reinterpret_cast<char*>(header.data()), header.size())) {
                return false;
            }
            height = static_cast<int>(BigEndian(&header[1], 2));
            width = static_cast<int>(BigEndian(&header[3], 2));
            return width > 0 && height > 0;
        }
        // Seeking beyond the end does no harm: the next get returns EOF, which is not 0xFF, and
        // the walk stops.
        if (!in.seekg(static_cast<std::streamoff>(length - 2), std::ios::cur)) {
            return false;
        }
    }
}

} // namespace

PictureSize ReadPictureSize(const std::string& path)
{
    PictureSize size;
    const std::string unreadable = ReadFailureReason(path);
    if (!unreadable.empty()) {
        size.reason = unreadable;
        return size;
    }
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    // Peeking leaves the byte in the stream, so the chosen reader still sees the file from its
    // start.
    const int first = in.peek();
    // A JPEG with one zero side fails after both numbers are stored, so width and height count
    // only when ok is true.
    size.ok = in && ((first == 0x89 && ReadPngSize(in, size.width, size.height)) ||
                     (first == 0xFF && ReadJpegSize(in, size.width, size.height)));
    if (!size.ok) {
        size.reason = MapReadReason(path);
    }
    return size;
}

std::string MapShapeReason(const std::string& path, int width, int height)
{
    if (width == height) {
        return std::string();
    }
    return path + ": is " + std::to_string(width) + " by " + std::to_string(height) +
           " pixels, not square (a map picture covers the terrain's square)";
}

std::string MapReadReason(const std::string& path)
{
    const std::string unreadable = ReadFailureReason(path);
    return unreadable.empty() ? path + ": is not a PNG or JPEG picture" : unreadable;
}

bool ReadMapSize(const std::string& text, double& metres)
{
    const FieldNumber size = ReadFieldNumber(std::string(), text);
    // On failure metres keeps the value the caller had.
    if (!size.outcome.ok || !std::isfinite(size.value) || !(size.value > 0.0)) {
        return false;
    }
    metres = size.value;
    return true;
}

} // namespace kestrovan
