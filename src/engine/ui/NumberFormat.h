#pragma once
// Numbers as text with the game's format strings, culture-invariant: custom patterns ("0",
// "0.0", "0.##", "0,0", "_0000", "#.##", sections with ';', "%"), standard ones ("F1", "N0", "D3", "G")
// and composite patterns ("{0}", "+{0:0,0}", "{0} / {1}").
//
// Rounding: a double is first taken to 15 significant digits, a float to 7, then rounded half away
// from zero at the last shown digit (12.5 with "0" gives "13"; 2.675f with "0.00" gives "2.68").
// Integers are exact. A result that rounds to zero carries no minus sign.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatInteger(int64_t value, std::string_view format);
template <class T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
std::string FormatNumber(T value, std::string_view format) {
    return FormatInteger(int64_t(value), format);
}

// One argument of a composite pattern.
class FormatArg {
public:
    FormatArg(double v) : kind(Kind::Double), d(v) {}
    FormatArg(float v) : kind(Kind::Float), f(v) {}
    FormatArg(int v) : kind(Kind::Int), i(v) {}
    FormatArg(long v) : kind(Kind::Int), i(v) {}
    FormatArg(long long v) : kind(Kind::Int), i(v) {}
    FormatArg(unsigned v) : kind(Kind::Int), i(v) {}
    FormatArg(unsigned long v) : kind(Kind::Int), i(int64_t(v)) {}
    FormatArg(unsigned long long v) : kind(Kind::Int), i(int64_t(v)) {}
    FormatArg(const char* v) : kind(Kind::Text), text(v) {}
    FormatArg(std::string_view v) : kind(Kind::Text), text(v) {}
    FormatArg(const std::string& v) : kind(Kind::Text), text(v) {}

    std::string ToText(std::string_view format) const;

private:
    enum class Kind { Double, Float, Int, Text };
    Kind kind;
    double d = 0.0;
    float f = 0.0f;
    int64_t i = 0;
    std::string_view text;
};

// "{index[,alignment][:format]}" with "{{" and "}}" for braces. A placeholder naming a missing
// argument, or an unclosed brace, logs a warning and is copied as it stands.
std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args);

}  // namespace engine
