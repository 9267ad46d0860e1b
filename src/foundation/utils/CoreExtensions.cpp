/*
 * Computes short display texts, colours, layer tests, contact averages, rotation angles, random
 * points and time progress from the arguments alone, keeping no state of its own. Number texts
 * take two stages: HashFormat prints and trims the value, then Format splits that text at its
 * point and shortens it with a suffix. Format therefore works on characters, cutting digits where
 * HashFormat has rounded them.
 */
#include "foundation/utils/CoreExtensions.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace CorvaneTools::Core::Extensions {
namespace {

// "#.##": at most two decimals, no trailing zeros, no zero before the point, "" for 0.
std::string HashFormat(double value) {
    // The largest double prints 309 integer digits; with sign, point and two decimals that still
    // fits.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    std::string text = buffer;
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.erase(0, 1);
    // Stripping stops at the point, so whole-number zeros survive: "100.00" becomes "100." and
    // then "100".
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    if (text.rfind("0", 0) == 0) text.erase(0, 1);  // "0.5" -> ".5", "0" -> ""
    // A value that rounds to zero loses its sign here: -0.001 prints as "-0.00", ends as "", and
    // Format shows "0".
    if (text.empty()) return "";
    return negative ? "-" + text : text;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

float VectorX::RandomRange(const glm::vec2& interval) { return engine::Random::Range(interval.x, interval.y); }

// [SECTION] StringX

std::string StringX::SeparateThousands(long long value, std::string_view separator) {
    // The sign is cut from the text rather than by negating the value, which would overflow for
    // the lowest long long.
    std::string digits = std::to_string(value);
    std::string sign;
    if (digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    // The first group takes the one or two digits left over, or a full three: 1234567 starts with
    // "1", 123456 with "123".
    std::size_t first = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    std::string out = digits.substr(0, first);
    for (std::size_t i = first; i < digits.size(); i += 3) {
        out += separator;
        out += digits.substr(i, 3);
    }
    return sign + out;
}

std::string StringX::ToStringFormated(float value) { return Format(HashFormat(static_cast<double>(value))); }
std::string StringX::ToStringFormated(int value) { return Format(HashFormat(static_cast<double>(value))); }
std::string StringX::ToStringFormated(long double value) { return Format(HashFormat(static_cast<double>(value))); }
std::string StringX::ToStringFormated(double value) { return Format(HashFormat(value)); }

std::string StringX::Format(std::string_view number) {
    // The sign is kept apart so "-123456" reads "-123.45K", not "-.12M".
    std::string sign;
    if (!number.empty() && number[0] == '-') {
        sign = "-";
        number.remove_prefix(1);
    }
    std::size_t dot = number.find('.');
    std::string integer(number.substr(0, dot));
    bool hasFraction = dot != std::string_view::npos;
    std::string fraction = hasFraction ? std::string(number.substr(dot + 1)) : "";
    // With n as the index of the last integer digit, n / 3 picks the suffix and k counts the
    // digits before the point. "1234567" gives n = 6, k = 1 and "1.23M". Digits are cut, not
    // rounded, so "1999" gives "1.99K", and the number's own fraction is dropped.
    int n = static_cast<int>(integer.size()) - 1;
    if (n > 2) {
        std::size_t k = static_cast<std::size_t>(n % 3 + 1);
        std::string two = integer.substr(k, 2);
        std::string out = integer.substr(0, k);
        // Only a full "00" disappears; "1200" stays "1.20K".
        if (two != "00") out += "." + two;
        return sign + out + GetSuffix(n / 3);
    }
    std::string out = integer.empty() ? "0" : integer;
    if (hasFraction) out += "," + fraction;
    return sign + out;
}

std::string StringX::GetSuffix(int n) {
    static constexpr const char* kSuffixes[] = {"K", "M", "B", "T", "Q"};
    if (n < 1) return "";
    if (n <= 5) return kSuffixes[n - 1];
    // Every further five steps append one more Q: 7 gives "MQ", 11 gives "KQQ".
    return GetSuffix(n - 5) + "Q";
}

// [SECTION] Colours, layers, collisions, rotations

glm::vec4 ColorExtensions::HexToColor(std::string_view hex) {
    std::string_view digits = hex;
    if (!digits.empty() && digits[0] == '#') digits.remove_prefix(1);
    int v[6];
    // The length check comes before any indexing, and v is read only if all six digits parsed.
    bool good = digits.size() == 6;
    for (std::size_t i = 0; good && i < 6; ++i) {
        v[i] = HexDigit(digits[i]);
        good = v[i] >= 0;
    }
    if (!good) {
        engine::Log::Warning("HexToColor: \"" + std::string(hex) + "\" is not six hexadecimal digits, using black");
        return {0.0f, 0.0f, 0.0f, 1.0f};
    }
    return {static_cast<float>(v[0] * 16 + v[1]) / 255.0f, static_cast<float>(v[2] * 16 + v[3]) / 255.0f,
            static_cast<float>(v[4] * 16 + v[5]) / 255.0f, 1.0f};
}

TexturePixels ColorExtensions::ToTexture2D(const glm::vec4& colour, int width, int height) {
    TexturePixels texture;
    // Negative sizes become 0 and give an empty texture; widening before the multiplication keeps
    // the pixel count from overflowing int.
    texture.width = std::max(0, width);
    texture.height = std::max(0, height);
    texture.pixels.assign(static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height), colour);
    return texture;
}

bool LayerMaskX::Contains(LayerMask mask, int layer) {
    // A negative layer must leave here, since its remainder could be a negative shift count, which
    // is undefined.
    if (layer < 0) return false;
    return (static_cast<std::uint32_t>(mask.value) & (1u << (layer % 32))) != 0;
}

glm::vec3 CollisionX::GetAverageNormal(std::span<const ContactPoint> contacts) {
    glm::vec3 sum(0.0f);
    for (const ContactPoint& c : contacts) sum += c.normal;
    float length = glm::length(sum);
    // Opposite normals can cancel to a zero sum, and dividing by that length would give NaN.
    return length > 0.0f ? sum / length : glm::vec3(0.0f);
}

glm::vec3 CollisionX::GetAverageCenter(std::span<const ContactPoint> contacts) {
    if (contacts.empty()) return glm::vec3(0.0f);
    glm::vec3 sum(0.0f);
    for (const ContactPoint& c : contacts) sum += c.point;
    return sum / static_cast<float>(contacts.size());
}

float QuaternionX::Angle(const glm::quat& a, const glm::quat& b) {
    // A quaternion and its negation are the same rotation, hence the absolute value; the cap keeps
    // rounding above 1 from making acos return NaN. Both inputs need unit length.
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

bool QuaternionX::IsEqualTo(const glm::quat& a, const glm::quat& b, float tolerance) {
    float angle = Angle(a, b);
    // Squaring both sides makes the tolerance's sign irrelevant.
    return angle * angle <= tolerance * tolerance;
}

// [SECTION] Rectangles and time

glm::vec2 RectX::GetRandomPosition(const Rect& rect) {
    // The rectangle's x and y act as its centre: x 10 with width 4 gives 8 to 12.
    float x = engine::Random::Range(-rect.width / 2.0f, rect.width / 2.0f);
    float y = engine::Random::Range(-rect.height / 2.0f, rect.height / 2.0f);
    return {rect.x + x, rect.y + y};
}

float TimeX::TimeProgression(double start, double duration, double gameTime) {
    if (duration <= 0.0) return gameTime >= start ? 1.0f : 0.0f;
    // Start 10, duration 4 and time 11 give 0.25; times before the start clamp to 0.
    return static_cast<float>(std::clamp((gameTime - start) / duration, 0.0, 1.0));
}

}  // namespace CorvaneTools::Core::Extensions
