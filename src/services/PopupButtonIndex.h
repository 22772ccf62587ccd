#pragma once

#include <optional>
#include <string>

namespace zentik {

/// Pop-up buttons report their index as text ("0", "1", "2"); anything else is no index.
inline std::optional<int> ParsePopupButtonIndex(const std::string& buttonIndex) {
    if (buttonIndex.empty() || buttonIndex.size() > 9) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : buttonIndex) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace zentik
