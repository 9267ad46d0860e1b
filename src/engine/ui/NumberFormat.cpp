/*
 * Turns numbers into text by format strings and fills numbered placeholders in text patterns. Each
 * number first becomes a Decimal, a string of decimal digits with a scale, so rounding, scaling by
 * powers of ten and grouping are done on digits and not in floating point. FormatDecimal then
 * picks the general form, a standard format (a letter with up to two digits) or a custom format of
 * placeholders. FormatText parses a pattern, has each argument format itself through ToText and
 * pads the result. Problems in a pattern or an unsupported standard format log a warning and still
 * yield text.
 */
#include "engine/ui/NumberFormat.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

// value = 0.d1 d2 d3 ... x 10^scale; digits hold no leading or trailing zeros; empty means zero.
struct Decimal {
    // May stay set on a zero, from -0.0 or after rounding, so code that writes a sign for a
    // fraction checks IsZero as well.
    bool negative = false;
    std::string digits;
    // Position of the decimal point counted from the first digit: 1234.5 is "12345" with scale 4,
    // and 0.05 is "5" with scale -1.
    int scale = 0;
    bool nan = false;
    bool infinite = false;

    bool IsZero() const { return digits.empty(); }
};

// Restores the Decimal form after digits change. Dropping a leading zero lowers the scale, so
// "005" with scale 3 becomes "5" with scale 1, while trailing zeros leave the scale alone.
void Trim(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0') ++lead;
    d.digits.erase(0, lead);
    d.scale -= int(lead);
    if (d.digits.empty()) d.scale = 0;
}

Decimal FromDouble(double v, int precision) {
    Decimal d;
    if (std::isnan(v)) {
        d.nan = true;
        return d;
    }
    d.negative = std::signbit(v);
    if (std::isinf(v)) {
        d.infinite = true;
        return d;
    }
    if (v == 0.0) return d;
    char buf[64];
    // One digit stands before the point, so precision - 1 decimals give precision significant
    // digits. This first rounding hides binary noise: 2.675, stored slightly lower, comes out as
    // "2675" at 15 digits.
    std::snprintf(buf, sizeof(buf), "%.*e", precision - 1, std::fabs(v));
    // buf: "d.dddde+XX"
    std::string s(buf);
    size_t e = s.find('e');
    for (size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits.push_back(s[i]);
    // The exponent counts from after the first digit and the scale from before it, hence the + 1.
    d.scale = std::atoi(s.c_str() + e + 1) + 1;
    Trim(d);
    return d;
}

Decimal FromInt(int64_t v) {
    Decimal d;
    d.negative = v < 0;
    // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude does
    // not fit in int64_t.
    uint64_t m = v < 0 ? uint64_t(0) - uint64_t(v) : uint64_t(v);
    d.digits = std::to_string(m);
    d.scale = int(d.digits.size());
    Trim(d);
    return d;
}

// Keeps `decimals` digits after the point, half away from zero.
void RoundTo(Decimal& d, int decimals) {
    if (d.IsZero()) return;
    // Number of leading digits that survive. 9.96 to one decimal has scale 1 and keeps 2 digits.
    int keep = d.scale + decimals;
    if (keep >= int(d.digits.size())) return;
    // Even the first digit lies more than one place past the last kept one, so the value is below
    // half a unit and becomes zero.
    if (keep < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    bool up = d.digits[size_t(keep)] >= '5';
    d.digits.resize(size_t(keep));
    if (up) {
        // Carries through trailing nines. For 9.96 the kept "99" turns into "00", a 1 goes in
        // front and the scale rises to 2, which reads 10. With keep at 0 the loop is skipped and
        // the inserted 1 is the whole result, as when 0.6 rounds to 1.
        int i = keep - 1;
        while (i >= 0 && d.digits[size_t(i)] == '9') d.digits[size_t(i--)] = '0';
        if (i >= 0) {
            ++d.digits[size_t(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        }
    }
    Trim(d);
}

void Scale10(Decimal& d, int power) {
    if (!d.IsZero()) d.scale += power;
}

// Empty when the value is below 1, so callers add the "0" themselves if they want one. Places past
// the stored digits are zeros: "12" with scale 4 gives "1200".
std::string IntegerDigits(const Decimal& d) {
    std::string s;
    for (int i = 0; i < d.scale; ++i) s.push_back(i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
    return s;
}

std::string FractionDigits(const Decimal& d, int count) {
    std::string s;
    for (int k = 0; k < count; ++k) {
        // A negative index is a zero between the point and the first digit: 0.05 with count 3
        // gives "050".
        int i = d.scale + k;
        s.push_back(i >= 0 && i < int(d.digits.size()) ? d.digits[size_t(i)] : '0');
    }
    return s;
}

std::string Grouped(const std::string& digits) {
    std::string out;
    int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        out.push_back(digits[size_t(i)]);
        int left = n - 1 - i;
        if (left > 0 && left % 3 == 0) out.push_back(',');
    }
    return out;
}

std::string Special(const Decimal& d) {
    if (d.nan) return "NaN";
    return d.negative ? "-Infinity" : "Infinity";
}

// [SECTION] Standard formats

std::string FormatFixed(Decimal d, int decimals, bool group) {
    // Rounding comes before the sign test, so -0.001 with two decimals prints "0.00" without a
    // minus.
    RoundTo(d, decimals);
    std::string intPart = IntegerDigits(d);
    if (intPart.empty()) intPart = "0";
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += group ? Grouped(intPart) : intPart;
    if (decimals > 0) out += "." + FractionDigits(d, decimals);
    return out;
}

std::string FormatGeneral(Decimal d, int precision) {
    // Significant digits only; scientific when the exponent is -5 or less, or reaches the precision.
    if (int(d.digits.size()) > precision) RoundTo(d, precision - d.scale);
    if (d.IsZero()) return "0";
    std::string sign = d.negative ? "-" : "";
    // Taken after rounding, since a carry can raise the scale. With precision 7, 123456789 rounds
    // to "1234568" with exponent 8 and prints 1.234568E+08.
    int exponent = d.scale - 1;
    if (exponent >= precision || exponent <= -5) {
        std::string out = sign + d.digits.substr(0, 1);
        if (d.digits.size() > 1) out += "." + d.digits.substr(1);
        char buf[16];
        std::snprintf(buf, sizeof(buf), "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return out + buf;
    }
    std::string intPart = IntegerDigits(d);
    if (intPart.empty()) intPart = "0";
    std::string frac;
    // A negative scale supplies the zeros after the point: "25" with scale -3 gives 0.00025. For
    // "125" with scale 2 the fraction starts at index 2, giving 12.5.
    if (int(d.digits.size()) > d.scale)
        frac = std::string(size_t(std::max(0, -d.scale)), '0') + d.digits.substr(size_t(std::max(0, d.scale)));
    return sign + intPart + (frac.empty() ? "" : "." + frac);
}

// Decides between the two format families: "F2" and "N0" are standard, while "000" or "0.0" go to
// the custom formatter. A lone letter counts as standard even if FormatDecimal does not support
// it.
bool IsStandard(std::string_view format) {
    if (format.empty() || format.size() > 3) return false;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    for (size_t i = 1; i < format.size(); ++i)
        if (format[i] < '0' || format[i] > '9') return false;
    return true;
}

// [SECTION] Custom formats

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    if (sections.size() > 3) sections.resize(3);
    return sections;
}

// What one custom section asks for, gathered before output because rounding and padding depend on
// the whole section. For "#,##0.0#" it holds 4 integer placeholders, minInt 1, 2 decimal
// placeholders, minDec 1 and grouping.
struct Layout {
    int intPlaceholders = 0;  // digit placeholders before the point
    int minInt = 0;           // from the first '0' to the point
    int decPlaceholders = 0;
    int minDec = 0;           // up to the last '0' after the point
    bool grouping = false;
    int scaleCommas = 0;
    int percent = 0;
    int permille = 0;
    bool hasPoint = false;
};

// Must skip quoted and escaped characters just as FormatCustomSection does, or the placeholder
// counts would not match the ones met while writing.
Layout Analyse(std::string_view f) {
    Layout l;
    bool afterPoint = false;
    int firstZero = -1;
    int pendingCommas = 0;  // commas seen after the last integer placeholder
    char quote = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
            continue;
        }
        if (c == '\\') {
            ++i;
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (c == '%') ++l.percent;
        // The per mille sign takes three bytes in UTF-8, so the other two are stepped over.
        if (f.substr(i, 3) == "\u2030") {
            ++l.permille;
            i += 2;
            continue;
        }
        if (afterPoint) {
            if (c == '0' || c == '#') {
                ++l.decPlaceholders;
                if (c == '0') l.minDec = l.decPlaceholders;
            }
            continue;
        }
        if (c == '0' || c == '#') {
            // A comma between integer placeholders asks for grouping. Commas right after the last
            // one scale instead: "0,," divides by a million.
            if (pendingCommas > 0 && l.intPlaceholders > 0) l.grouping = true;
            pendingCommas = 0;
            if (c == '0' && firstZero < 0) firstZero = l.intPlaceholders;
            ++l.intPlaceholders;
        } else if (c == ',') {
            ++pendingCommas;
        } else if (c == '.') {
            afterPoint = true;
            l.hasPoint = true;
            if (l.intPlaceholders > 0) l.scaleCommas = pendingCommas;
            pendingCommas = 0;
        }
    }
    if (!afterPoint && l.intPlaceholders > 0) l.scaleCommas = pendingCommas;
    l.minInt = firstZero < 0 ? 0 : l.intPlaceholders - firstZero;
    return l;
}

std::string FormatCustomSection(Decimal d, std::string_view f, bool writeSign) {
    Layout l = Analyse(f);
    // Each percent sign multiplies by 100, each per mille sign by 1000, and each scaling comma
    // divides by 1000. This has to precede rounding: 0.256 with "0.0%" becomes 25.6, not a rounded
    // 0.3 times 100.
    Scale10(d, 2 * l.percent + 3 * l.permille - 3 * l.scaleCommas);
    RoundTo(d, l.decPlaceholders);
    std::string intStr = IntegerDigits(d);
    // Adds the zeros that '0' placeholders demand: 5 with "000" becomes "005".
    if (int(intStr.size()) < l.minInt) intStr.insert(0, size_t(l.minInt) - intStr.size(), '0');
    std::string frac = FractionDigits(d, l.decPlaceholders);
    while (int(frac.size()) > l.minDec && frac.back() == '0') frac.pop_back();

    std::string out;
    // The sign goes before any literal prefix, so -5 with "$0" gives "-$5".
    if (writeSign && d.negative && !d.IsZero()) out.push_back('-');
    int n = int(intStr.size());
    // Positive when there are more digits than placeholders: 1234567 with "#,##0" gives 3, and the
    // first placeholder writes those three before its own. Negative when there are fewer: 5 gives
    // -3, so the three '#' write nothing and the '0' writes the 5.
    int digitIndex = n - l.intPlaceholders;  // digits left over go to the first placeholder
    int decIndex = 0;
    bool afterPoint = false;
    bool firstPlaceholder = true;
    char quote = 0;
    auto emitDigit = [&](int k) {
        out.push_back(intStr[size_t(k)]);
        int left = n - 1 - k;
        // Counts the digits still to come, so the separators do not depend on where the format has
        // its commas. Padding zeros count too: 5 with "0,000" gives "0,005".
        if (l.grouping && left > 0 && left % 3 == 0) out.push_back(',');
    };
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        if (quote) {
            if (c == quote) quote = 0;
            else out.push_back(c);
            continue;
        }
        if (c == '\\') {
            if (i + 1 < f.size()) out.push_back(f[++i]);
            continue;
        }
        if (c == '\'' || c == '"') {
            quote = c;
            continue;
        }
        if (afterPoint) {
            if (c == '0' || c == '#') {
                // Placeholders whose trailing zeros were trimmed write nothing.
                if (decIndex < int(frac.size())) out.push_back(frac[size_t(decIndex)]);
                ++decIndex;
            } else if (c != ',') {
                out.push_back(c);
            }
            continue;
        }
        if (c == '0' || c == '#') {
            if (firstPlaceholder) {
                for (int k = 0; k < digitIndex; ++k) emitDigit(k);
                firstPlaceholder = false;
            }
            if (digitIndex >= 0 && digitIndex < n) emitDigit(digitIndex);
            ++digitIndex;
        } else if (c == '.') {
            afterPoint = true;
            if (firstPlaceholder) {  // no integer placeholder: the integer digits still show
                for (int k = 0; k < n; ++k) emitDigit(k);
                firstPlaceholder = false;
            }
            // No point without decimals: 3 with "0.##" prints "3".
            if (!frac.empty()) out.push_back('.');
        } else if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

std::string FormatCustom(const Decimal& d, std::string_view format) {
    std::vector<std::string_view> sections = SplitSections(format);
    if (sections.size() == 1) return FormatCustomSection(d, sections[0], true);
    // Several sections: positive (and zero); negative, written without its own sign; zero.
    std::string_view chosen = sections[0];
    bool negativeSection = false;
    if (d.negative && !d.IsZero() && !sections[1].empty()) {
        chosen = sections[1];
        negativeSection = true;
    }
    // A trial run with the chosen section's own scaling and decimals, as only that tells whether
    // the number will show as zero. With "0.00;(0.00);none", 0.004 prints "none". The formatting
    // calls below get the unrounded d, because another section may scale and round differently.
    Decimal rounded = d;
    Layout l = Analyse(chosen);
    Scale10(rounded, 2 * l.percent + 3 * l.permille - 3 * l.scaleCommas);
    RoundTo(rounded, l.decPlaceholders);
    if (rounded.IsZero()) {
        if (sections.size() == 3 && !sections[2].empty()) return FormatCustomSection(d, sections[2], false);
        // A negative number that rounds to zero is written as zero is: by the first section.
        if (negativeSection) return FormatCustomSection(d, sections[0], false);
    }
    // The sign is written only if the second section is empty, as then the first one also serves
    // negative numbers. With "0;(0)", -5 prints "(5)".
    return FormatCustomSection(d, chosen, !negativeSection && sections[1].empty());
}

std::string FormatDecimal(const Decimal& d, std::string_view format, int defaultPrecision, bool isInteger) {
    // Not-a-number and infinity have no digits and would look like zero further on, so they leave
    // here, whatever the format.
    if (d.nan || d.infinite) return Special(d);
    if (format.empty()) return FormatGeneral(d, defaultPrecision);
    if (IsStandard(format)) {
        char kind = format[0];
        int precision = format.size() > 1 ? std::atoi(std::string(format.substr(1)).c_str()) : -1;
        switch (kind) {
            case 'F': case 'f':
                return FormatFixed(d, precision < 0 ? 2 : precision, false);
            case 'N': case 'n':
                return FormatFixed(d, precision < 0 ? 2 : precision, true);
            case 'G': case 'g':
                // G0 means the default precision, as a plain G does.
                return FormatGeneral(d, precision <= 0 ? defaultPrecision : precision);
            case 'D': case 'd':
                if (isInteger) {
                    std::string digits = IntegerDigits(d);
                    if (digits.empty()) digits = "0";
                    // The precision counts digits without the sign: -5 with D3 gives "-005".
                    if (int(digits.size()) < precision) digits.insert(0, size_t(precision) - digits.size(), '0');
                    return (d.negative ? "-" : "") + digits;
                }
                break;
            default:
                break;
        }
        Log::Warning("number format \"" + std::string(format) + "\" is not supported, using the general form");
        return FormatGeneral(d, defaultPrecision);
    }
    return FormatCustom(d, format);
}

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
    // Decimals asked for beyond 15 significant digits come out as zeros. 0.1 + 0.2 shows as 0.3.
    return FormatDecimal(FromDouble(value, 15), format, 15, false);
}

std::string FormatNumber(float value, std::string_view format) {
    // Seven digits suit a float: 0.1f widened to double is about 0.1000000015 and still shows as
    // 0.1.
    return FormatDecimal(FromDouble(double(value), 7), format, 7, false);
}

std::string FormatInteger(int64_t value, std::string_view format) {
    // 19 digits hold any int64_t, so the general form neither rounds an integer nor turns to
    // scientific notation.
    return FormatDecimal(FromInt(value), format, 19, true);
}

std::string FormatArg::ToText(std::string_view format) const {
    switch (kind) {
        case Kind::Double: return FormatNumber(d, format);
        case Kind::Float: return FormatNumber(f, format);
        case Kind::Int: return FormatInteger(i, format);
        case Kind::Text: return std::string(text);
    }
    return {};
}

// [SECTION] Composite patterns

std::string FormatText(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    const FormatArg* argv = args.begin();
    size_t argc = args.size();
    for (size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '}' ) {
            // A doubled closing brace gives one; a single one outside a placeholder is copied as
            // it is.
            if (i + 1 < pattern.size() && pattern[i + 1] == '}') ++i;
            out.push_back('}');
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        // The placeholder ends at the first closing brace, so a format cannot contain one.
        size_t close = pattern.find('}', i);
        if (close == std::string_view::npos) {
            Log::Warning("text pattern \"" + std::string(pattern) + "\" has an unclosed brace");
            out.append(pattern.substr(i));
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        std::string_view format;
        // The colon is looked for before the comma, so the comma in "{0:#,##0}" stays part of the
        // format and is not read as an alignment.
        size_t colon = inside.find(':');
        if (colon != std::string_view::npos) {
            format = inside.substr(colon + 1);
            inside = inside.substr(0, colon);
        }
        int alignment = 0;
        size_t comma = inside.find(',');
        std::string_view indexText = inside.substr(0, comma);
        if (comma != std::string_view::npos) alignment = std::atoi(std::string(inside.substr(comma + 1)).c_str());
        bool digits = !indexText.empty();
        for (char ch : indexText) digits = digits && ch >= '0' && ch <= '9';
        // An index that is empty or not all digits is set to argc, which sends it down the
        // missing-argument path.
        size_t index = digits ? size_t(std::atoi(std::string(indexText).c_str())) : argc;
        if (index >= argc) {
            Log::Warning("text pattern \"" + std::string(pattern) + "\" names a missing argument {" +
                         std::string(indexText) + "}");
            // The placeholder is copied with its braces, so it stays visible in the text, and
            // parsing goes on after it.
            out.append(pattern.substr(i, close - i + 1));
        } else {
            std::string text = argv[index].ToText(format);
            size_t width = size_t(std::abs(alignment));
            if (text.size() < width) {
                std::string pad(width - text.size(), ' ');
                // A positive alignment pads on the left, a negative one on the right: 42 with
                // "{0,5}" gets three spaces in front. Longer text is not cut.
                text = alignment > 0 ? pad + text : text + pad;
            }
            out += text;
        }
        i = close;
    }
    return out;
}

}  // namespace engine
