#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "template/CoordinateText.h"
#include "text/NumberText.h"

namespace kestrovan::testing {

/**
 * Writes a template line by line the way a mission maker does (CR LF, any spacing), and knows without any
 * scanning which of its texts are positions and headings, so that it can tell what the copy of each line must be.
 */
class ScriptBuilder
{
public:
    struct Pair
    {
        float first;
        float second;
    };

    /** The numbers a copy holds where the template had positions and headings, in template order. */
    struct CopyValues
    {
        std::vector<Pair> positions;
        std::vector<float> headings;
        std::vector<Pair> vectors; // a and b; c stands in the template's text
    };

    // Text that the copy keeps as it is.
    ScriptBuilder& Text(const std::string& text) { return Add({Kind::Text, text, {}}); }
    // The X and Y of a position that moves, written right after its "[": X, a comma, Y, each with its spacing.
    ScriptBuilder& At(const std::string& xText, const std::string& yText)
    {
        m_values.positions.push_back({ReadFloat(xText), ReadFloat(yText)});
        return Add({Kind::Position, xText, yText});
    }
    // The number of a setDir, with no blanks around it.
    ScriptBuilder& Dir(const std::string& degrees)
    {
        m_values.headings.push_back(ReadFloat(degrees));
        return Add({Kind::Heading, degrees, {}});
    }
    // The a and b of a direction vector, each with its spacing, joined by a comma.
    ScriptBuilder& Vector(const std::string& aText, const std::string& bText)
    {
        m_values.vectors.push_back({ReadFloat(aText), ReadFloat(bText)});
        return Add({Kind::Vector, aText, bText});
    }
    // The height of a sea-level position (its third element, no blanks around it): a copy that follows the ground
    // adds the difference of the terrain's height between the position's new and old places.
    ScriptBuilder& Height(const std::string& text) { return Add({Kind::Height, text, {}}); }
    // Ends the line; unmoved and unturned count its position and heading commands that stay as they are.
    ScriptBuilder& EndLine(int unmoved = 0, int unturned = 0)
    {
        m_lines.push_back(m_line);
        m_line.clear();
        if (unmoved > 0) {
            m_unmoved += unmoved;
            m_unmovedLines.push_back(m_lines.size());
        }
        if (unmoved + unturned > 0) {
            m_stuck += unmoved + unturned;
            m_stuckLines.push_back(m_lines.size());
        }
        return *this;
    }
    ScriptBuilder& Line(const std::string& text, int unmoved = 0, int unturned = 0)
    {
        return Text(text).EndLine(unmoved, unturned);
    }

    // The file, with a UTF-8 byte order mark when asked, every line ended by CR LF.
    std::string Bytes(bool byteOrderMark) const
    {
        std::string bytes = byteOrderMark ? "\xEF\xBB\xBF" : "";
        for (const auto& line : m_lines) {
            for (const Piece& piece : line) {
                bytes += piece.kind == Kind::Position || piece.kind == Kind::Vector ? piece.text + "," + piece.other
                                                                                    : piece.text;
            }
            bytes += "\r\n";
        }
        return bytes;
    }

    // What the copy holds after its header when every position moves by (dx, dy) without a turn: the meaningful
    // lines in order, each position written " X , Y" in four decimals and followed by the white space that
    // followed its Y, every heading as it was.
    // Every height above the sea gets the ground's difference between the position's new and old places; with
    // sameTerm, that text instead (the centre's difference, or nothing for heights as written).
    std::string CopyBody(float dx, float dy, const std::string* sameTerm = nullptr) const
    {
        std::string body;
        for (const auto& line : MeaningfulLines()) {
            std::string text;
            std::string oldX;
            std::string oldY;
            std::string newX;
            std::string newY;
            for (const Piece& piece : *line) {
                if (piece.kind == Kind::Height) {
                    text += piece.text + (sameTerm != nullptr
                                              ? *sameTerm
                                              : " + (getTerrainHeightASL [" + newX + ", " + newY +
                                                    "] - getTerrainHeightASL [" + oldX + ", " + oldY + "])");
                    continue;
                }
                if (piece.kind != Kind::Position) {
                    text += piece.kind == Kind::Vector ? piece.text + "," + piece.other : piece.text;
                    continue;
                }
                oldX = Trimmed(piece.text);
                oldY = Trimmed(piece.other);
                newX = FormatCoordinate(static_cast<float>(static_cast<double>(ReadFloat(piece.text)) + dx));
                newY = FormatCoordinate(static_cast<float>(static_cast<double>(ReadFloat(piece.other)) + dy));
                text += " " + newX + " , " + newY + TrailingBlanks(piece.other);
            }
            body += text + "\r\n";
            if (text == "};") {
                body += "\r\n";
            }
        }
        return body;
    }

    // Reads a copy's body back along the template: every text stands unchanged, every position is " X , Y"
    // and every heading number is a number in four decimals, each with the template's blanks around it. False
    // at the first difference.
    bool ReadCopy(std::string_view body, CopyValues& values) const
    {
        values = CopyValues();
        std::size_t at = 0;
        for (const auto& line : MeaningfulLines()) {
            for (const Piece& piece : *line) {
                float first = 0.0f;
                float second = 0.0f;
                switch (piece.kind) {
                case Kind::Text:
                    if (!Expect(body, at, piece.text)) {
                        return false;
                    }
                    break;
                case Kind::Position:
                    if (!Expect(body, at, " ") || !ReadNumber(body, at, first) || !Expect(body, at, " , ") ||
                        !ReadNumber(body, at, second) || !Expect(body, at, TrailingBlanks(piece.other))) {
                        return false;
                    }
                    values.positions.push_back({first, second});
                    break;
                case Kind::Heading:
                    if (!ReadNumber(body, at, first)) {
                        return false;
                    }
                    values.headings.push_back(first);
                    break;
                case Kind::Vector:
                    if (!ReadPadded(body, at, piece.text, first) || !Expect(body, at, ",") ||
                        !ReadPadded(body, at, piece.other, second)) {
                        return false;
                    }
                    values.vectors.push_back({first, second});
                    break;
                case Kind::Height:
                    // The height as written, then the ground's difference between two places.
                    if (!Expect(body, at, piece.text + " + (getTerrainHeightASL [") || !ReadNumber(body, at, first) ||
                        !Expect(body, at, ", ") || !ReadNumber(body, at, second) ||
                        !Expect(body, at, "] - getTerrainHeightASL [")) {
                        return false;
                    }
                    at = body.find("])", at);
                    if (at == std::string_view::npos) {
                        return false;
                    }
                    at += 2;
                    break;
                }
            }
            if (!Expect(body, at, "\r\n")) {
                return false;
            }
            if (line->size() == 1 && line->front().kind == Kind::Text && line->front().text == "};" &&
                !Expect(body, at, "\r\n")) {
                return false;
            }
        }
        return at == body.size();
    }

    // The numbers as the template holds them.
    const CopyValues& Values() const { return m_values; }
    int Unmoved() const { return m_unmoved; }
    // Line numbers (from 1) of the lines with position commands that do not move.
    const std::vector<std::size_t>& UnmovedLines() const { return m_unmovedLines; }
    // The number of lines ended so far: the number of the last one.
    std::size_t LineCount() const { return m_lines.size(); }
    // With a turn: position and heading commands that stay as they are, and their lines.
    int Stuck() const { return m_stuck; }
    const std::vector<std::size_t>& StuckLines() const { return m_stuckLines; }

private:
    enum class Kind
    {
        Text,
        Position,
        Heading,
        Vector,
        Height
    };
    struct Piece
    {
        Kind kind;
        std::string text;  // the text, the X of a position, the degrees or a vector's a
        std::string other; // the Y of a position or a vector's b
    };

    ScriptBuilder& Add(Piece piece)
    {
        m_line.push_back(std::move(piece));
        return *this;
    }

    std::vector<const std::vector<Piece>*> MeaningfulLines() const
    {
        std::vector<const std::vector<Piece>*> lines;
        for (const auto& line : m_lines) {
            // A line begins with text: a position or a heading never stands first.
            const std::string first = line.empty() ? std::string() : line.front().text;
            if (!first.empty() && first.compare(0, 2, "//") != 0) {
                lines.push_back(&line);
            }
        }
        return lines;
    }

    static std::string LeadingBlanks(const std::string& text) { return text.substr(0, text.find_first_not_of(" \t")); }
    static std::string TrailingBlanks(const std::string& text) { return text.substr(text.find_last_not_of(" \t") + 1); }
    static std::string Trimmed(const std::string& text)
    {
        const std::size_t begin = text.find_first_not_of(" \t");
        return begin == std::string::npos ? std::string()
                                          : text.substr(begin, text.find_last_not_of(" \t") + 1 - begin);
    }

    static bool Expect(std::string_view body, std::size_t& at, std::string_view text)
    {
        if (body.substr(at, text.size()) != text) {
            return false;
        }
        at += text.size();
        return true;
    }

    // "-?digits.dddd"
    static bool ReadNumber(std::string_view body, std::size_t& at, float& value)
    {
        std::size_t end = at < body.size() && body[at] == '-' ? at + 1 : at;
        const std::size_t digits = end;
        while (end < body.size() && body[end] >= '0' && body[end] <= '9') {
            ++end;
        }
        if (end == digits || body.substr(end, 1) != ".") {
            return false;
        }
        for (int i = 1; i <= 4; ++i) {
            if (end + i >= body.size() || body[end + i] < '0' || body[end + i] > '9') {
                return false;
            }
        }
        value = ReadFloat(body.substr(at, end + 5 - at));
        at = end + 5;
        return true;
    }

    static bool ReadPadded(std::string_view body, std::size_t& at, const std::string& original, float& value)
    {
        return Expect(body, at, LeadingBlanks(original)) && ReadNumber(body, at, value) &&
               Expect(body, at, TrailingBlanks(original));
    }

    std::vector<Piece> m_line;
    std::vector<std::vector<Piece>> m_lines;
    CopyValues m_values;
    int m_unmoved = 0;
    std::vector<std::size_t> m_unmovedLines;
    int m_stuck = 0;
    std::vector<std::size_t> m_stuckLines;
};

} // namespace kestrovan::testing
