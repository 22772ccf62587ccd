#include "engine/core/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace {

struct Decimal {
    bool negative = false;
    std::string digits;  // no leading or trailing zeros
    int exponent = 0;    // of the first digit
};

// The fewest significant digits that read back as `value`; printf rounds correctly, so the first
// precision that reads back is the closest shortest decimal.
Decimal ShortestDecimal(float value) {
    char buffer[32];
    for (int precision = 1; precision <= std::numeric_limits<float>::max_digits10; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision - 1, static_cast<double>(value));
        if (std::strtof(buffer, nullptr) == value) {
            break;
        }
    }
    Decimal decimal;
    const char* p = buffer;
    if (*p == '-') {
        decimal.negative = true;
        ++p;
    }
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            decimal.digits += *p;
        }
    }
    decimal.exponent = std::atoi(p + 1);
    while (decimal.digits.size() > 1 && decimal.digits.back() == '0') {
        decimal.digits.pop_back();
    }
    return decimal;
}

std::string Scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.' + d.digits.substr(1);
    }
    int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

// A whole number prints all its exact digits, not the shortest ones padded with zeros.
std::string Fixed(const Decimal& d, float value) {
    int count = static_cast<int>(d.digits.size());
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
    }
    if (d.exponent >= count - 1) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.0f", std::fabs(static_cast<double>(value)));
        return buffer;
    }
    return d.digits.substr(0, static_cast<size_t>(d.exponent + 1)) + '.' +
           d.digits.substr(static_cast<size_t>(d.exponent + 1));
}

}  // namespace

std::string ShortestFloatText(float value) {
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0.0f) {
        return sign + "0";
    }
    Decimal decimal = ShortestDecimal(value);
    std::string fixed = Fixed(decimal, value);
    std::string scientific = Scientific(decimal);
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace engine
