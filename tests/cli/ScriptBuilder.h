#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "template/CoordinateText.h"
#include "text/NumberText.h"

namespace kestrovan::testing {

/**
 * Writes a template line by line the way a mission maker does (CR LF, any spacing), and knows without any
 * scanning which of its texts are positions, so that it can tell what the copy of each line must be.
 */
class ScriptBuilder
{
public:
    struct Position
    {
        float x;
        float y;
    };

    // Text that the copy keeps as it is.
    ScriptBuilder& Text(const std::string& text)
    {
        m_line.push_back({text, std::string(), false});
        return *this;
    }
    // The X and Y of a position that moves, written right after its "[": X, a comma, Y, each with its spacing.
    ScriptBuilder& At(const std::string& xText, const std::string& yText)
    {
        m_line.push_back({xText, yText, true});
        m_positions.push_back({ReadFloat(xText), ReadFloat(yText)});
        return *this;
    }
    // Ends the line; unmoved is the number of its commands whose position does not move.
    ScriptBuilder& EndLine(int unmoved = 0)
    {
        m_lines.push_back(m_line);
        m_line.clear();
        if (unmoved > 0) {
            m_unmoved += unmoved;
            m_unmovedLines.push_back(m_lines.size());
        }
        return *this;
    }
    ScriptBuilder& Line(const std::string& text, int unmoved = 0) { return Text(text).EndLine(unmoved); }

    // The file, with a UTF-8 byte order mark when asked, every line ended by CR LF.
    std::string Bytes(bool byteOrderMark) const
    {
        std::string bytes = byteOrderMark ? "\xEF\xBB\xBF" : "";
        for (const auto& line : m_lines) {
            for (const Piece& piece : line) {
                bytes += piece.isPosition ? piece.text + "," + piece.yText : piece.text;
            }
            bytes += "\r\n";
        }
        return bytes;
    }

    // What the copy holds after its header when every position moves by (dx, dy): the meaningful lines in order,
    // each position written " X , Y" in four decimals and followed by the white space that followed its Y.
    std::string CopyBody(float dx, float dy) const
    {
        std::string body;
        for (const auto& line : m_lines) {
            std::string text;
            for (const Piece& piece : line) {
                if (!piece.isPosition) {
                    text += piece.text;
                    continue;
                }
                const float x = ReadFloat(piece.text);
                const float y = ReadFloat(piece.yText);
                text += " " + FormatCoordinate(static_cast<float>(static_cast<double>(x) + dx)) + " , " +
                        FormatCoordinate(static_cast<float>(static_cast<double>(y) + dy)) +
                        piece.yText.substr(piece.yText.find_last_not_of(" \t") + 1);
            }
            if (text.empty() || text.compare(0, 2, "//") == 0) {
                continue;
            }
            body += text + "\r\n";
            if (text == "};") {
                body += "\r\n";
            }
        }
        return body;
    }

    const std::vector<Position>& Positions() const { return m_positions; }
    int Unmoved() const { return m_unmoved; }
    // Line numbers (from 1) of the lines with commands that do not move.
    const std::vector<std::size_t>& UnmovedLines() const { return m_unmovedLines; }

private:
    struct Piece
    {
        std::string text; // the text, or the X text of a position
        std::string yText;
        bool isPosition;
    };

    std::vector<Piece> m_line;
    std::vector<std::vector<Piece>> m_lines;
    std::vector<Position> m_positions;
    int m_unmoved = 0;
    std::vector<std::size_t> m_unmovedLines;
};

} // namespace kestrovan::testing
