#pragma once
// Money and number texts.
#include <string>

namespace Tinkerkit {

class StringExtension {
public:
    // Short money text: "999", "1,5k", "2,4m". The currency display passes ceil true and ratio 80,
    // which wraps the letter in "<size=80%>...</size>".
    static std::string Contract(long long value, bool ceil, bool only10K, int sizeRatio);
    // "1 234 567"; a minus sign stays on the digits ("-123 456").
    static std::string SeparateThousands(long long n);
    // count random lowercase letters or digits; up to 12 they follow the shape of a
    // random file name ("abcd1234.xyz"), longer asks get further letters and digits.
    static std::string RandomAlphanumericString(int count);
};

namespace detail {
// The shortest text that reads back as the same float ("0.1", "3", "1E+20" is written "1e+20").
std::string DefaultFloatText(float value);
// value rounded to an integer (halves to even) written with at least `digits` digits: "00" of 5.6 is "06".
std::string PaddedInteger(double value, int digits);
}  // namespace detail

}  // namespace Tinkerkit
