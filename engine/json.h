#pragma once

#include "utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

// A small JSON writer for the page's answers and the replay tool's state:
// text stays UTF-8, with quotes, backslashes and control characters escaped
// and bytes that are no UTF-8 written as U+FFFD, so the output is always
// valid JSON. Commas are placed by the writer; callers only open, name and
// close.
namespace json {

class Writer
{
public:
    Writer& beginObject() { return open('{'); }
    Writer& endObject() { return close('}'); }
    Writer& beginArray() { return open('['); }
    Writer& endArray() { return close(']'); }

    Writer& key(std::string_view name)
    {
        separate();
        string(name);
        m_out += ':';
        m_afterKey = true;
        return *this;
    }

    Writer& value(std::string_view text)
    {
        separate();
        string(text);
        return *this;
    }
    Writer& value(const char* text) { return value(std::string_view(text)); }
    Writer& value(const std::string& text) { return value(std::string_view(text)); }
    Writer& value(bool on)
    {
        separate();
        m_out += on ? "true" : "false";
        return *this;
    }
    Writer& value(int number) { return value(std::int64_t(number)); }
    Writer& value(std::int64_t number)
    {
        separate();
        m_out += std::to_string(number);
        return *this;
    }
    // A whole number without a fraction; any other in the fewest digits
    // that read back as the same number.
    Writer& value(double number)
    {
        if (std::floor(number) == number && std::fabs(number) < 1e15)
            return value(std::int64_t(number));
        separate();
        if (!std::isfinite(number)) {
            m_out += "null";
            return *this;
        }
        char buffer[32];
        for (int digits = 1; digits <= 17; ++digits) {
            std::snprintf(buffer, sizeof buffer, "%.*g", digits, number);
            if (std::strtod(buffer, nullptr) == number)
                break;
        }
        m_out += buffer;
        return *this;
    }
    Writer& null()
    {
        separate();
        m_out += "null";
        return *this;
    }

    std::string take() { return std::move(m_out); }

private:
    Writer& open(char bracket)
    {
        separate();
        m_out += bracket;
        m_first.push_back(true);
        return *this;
    }
    Writer& close(char bracket)
    {
        m_out += bracket;
        m_first.pop_back();
        return *this;
    }
    // A comma before every member but the first, and none after a key.
    void separate()
    {
        if (m_afterKey) {
            m_afterKey = false;
            return;
        }
        if (m_first.empty())
            return;
        if (!m_first.back())
            m_out += ',';
        m_first.back() = false;
    }
    void string(std::string_view text)
    {
        m_out += '"';
        for (std::size_t i = 0; i < text.size();) {
            const char c = text[i];
            const auto u = static_cast<unsigned char>(c);
            if (u >= 0x80) {
                utf8::append(m_out, utf8::next(text, i));
                continue;
            }
            ++i;
            if (c == '"' || c == '\\') {
                m_out += '\\';
                m_out += c;
            } else if (c == '\n') {
                m_out += "\\n";
            } else if (c == '\r') {
                m_out += "\\r";
            } else if (c == '\t') {
                m_out += "\\t";
            } else if (c == '\b') {
                m_out += "\\b";
            } else if (c == '\f') {
                m_out += "\\f";
            } else if (u < 0x20) {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\u%04x", u);
                m_out += buffer;
            } else {
                m_out += c;
            }
        }
        m_out += '"';
    }

    std::string m_out;
    std::vector<bool> m_first;
    bool m_afterKey = false;
};

} // namespace json
