/*
 * Turns numbers into display text and makes random names. The two functions in detail also serve
 * the time texts: one finds the shortest text of a float, the other rounds and pads an integer.
 */
#include "foundation/utils/StringExtension.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Random.h"
#include "foundation/utils/CoreExtensions.h"

namespace Tinkerkit {

std::string StringExtension::Contract(long long value, bool ceil, bool only10K, int sizeRatio) {
    long long unit = 1000;
    std::string letter = "k";
    if (value > 999999) {
        unit = 1000000;
        letter = "m";
    } else if (value < (only10K ? 10000 : 1000)) {
        return std::to_string(value);
    }
    // Integer arithmetic avoids float rounding. 1234 gives whole 1, rest 234 and digit 2, so
    // "1,2k"; with ceil the leftover 34 raises it to "1,3k". For 1950 the digit is already 9, so
    // it carries into the whole part: "2,0k".
    long long whole = value / unit;
    long long rest = value % unit;
    long long tenth = unit / 10;
    long long digit = rest / tenth;
    if (ceil && rest % tenth != 0) {
        if (digit == 9) {
            digit = 0;
            ++whole;
        } else {
            ++digit;
        }
    }
    if (sizeRatio != 100) letter = "<size=" + std::to_string(sizeRatio) + "%>" + letter + "</size>";
    return std::to_string(whole) + "," + std::to_string(digit) + letter;
}

std::string StringExtension::SeparateThousands(long long n) {
    return CorvaneTools::Core::Extensions::StringX::SeparateThousands(n, " ");
}

std::string StringExtension::RandomAlphanumericString(int count) {
    static constexpr char kChars[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string out;
    if (count <= 0) return out;
    out.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The ninth character is a dot, so a count of 12 gives eight characters, the dot and three
        // more.
        if (i == 8) {
            out += '.';
            continue;
        }
        out += kChars[engine::Random::Range(0, 36)];
    }
    return out;
}

namespace detail {

std::string DefaultFloatText(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[32];
    // Nine significant digits are enough to restore any finite float, so the loop ends with a text
    // that reads back exactly; 0.1 already stops at one digit.
    for (int precision = 1; precision <= 9; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) break;
    }
    // %g turns to exponents once they reach the precision ("4e+02" for 400); the float text
    // stays fixed below 1e7, so widen the precision to the integer digits there.
    if (const char* e = std::strchr(buffer, 'e')) {
        int exponent = std::atoi(e + 1);
        // Negative exponents are left alone, so 0.00001 stays "1e-05".
        if (exponent >= 0 && exponent < 7)
            std::snprintf(buffer, sizeof buffer, "%.*g", exponent + 1, static_cast<double>(value));
    }
    return buffer;
}

std::string PaddedInteger(double value, int digits) {
    double rounded = std::nearbyint(value);  // the default rounding mode: halves to even
    long long n = static_cast<long long>(rounded);
    // The sign comes off before padding, so -5 with two digits reads "-05", not "-5".
    std::string text = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(text.size()) < digits) text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return n < 0 ? "-" + text : text;
}

}  // namespace detail

}  // namespace Tinkerkit
