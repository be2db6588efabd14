#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace kestrovan {

/**
 * Lines of text kept end to end in one buffer, with where each one ends. A hundred thousand listed points cost a
 * few allocations and the pages their bytes fill, not an allocation of their own each: on a machine where every
 * first touch of a page is dear, that is most of the time a long point line takes.
 */
class TextLines
{
public:
    /** Walks the lines in order, each as a view into the buffer. */
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string_view*;
        using reference = std::string_view;

        Iterator(const TextLines& lines, std::size_t index) : m_lines(&lines), m_index(index) {}
        std::string_view operator*() const { return (*m_lines)[m_index]; }
        Iterator& operator++()
        {
            ++m_index;
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_index == other.m_index; }
        bool operator!=(const Iterator& other) const { return m_index != other.m_index; }

    private:
        const TextLines* m_lines;
        std::size_t m_index;
    };

    TextLines() = default;
    TextLines(std::initializer_list<std::string_view> lines)
    {
        for (const std::string_view line : lines) {
            push_back(line);
        }
    }

    // Room for this many lines of about this many bytes in all, so that they are put in without moving.
    void Reserve(std::size_t lines, std::size_t bytes)
    {
        m_ends.reserve(lines);
        m_text.reserve(bytes);
    }
    void push_back(std::string_view line)
    {
        m_text += line;
        m_ends.push_back(m_text.size());
    }

    std::size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    std::string_view operator[](std::size_t index) const
    {
        const std::size_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_text).substr(begin, m_ends[index] - begin);
    }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, m_ends.size()}; }

    bool operator==(const TextLines& other) const { return m_ends == other.m_ends && m_text == other.m_text; }
    bool operator!=(const TextLines& other) const { return !(*this == other); }
    // The same lines, held one by one.
    bool operator==(const std::vector<std::string>& other) const
    {
        if (other.size() != size()) {
            return false;
        }
        for (std::size_t i = 0; i < other.size(); ++i) {
            if ((*this)[i] != other[i]) {
                return false;
            }
        }
        return true;
    }

private:
    std::string m_text;
    std::vector<std::size_t> m_ends; // just past each line's last byte in m_text
};

} // namespace kestrovan
