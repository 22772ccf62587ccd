#pragma once

namespace zentik {

/// The kinds a PurchaseItem's Type may name.
struct PurchaseType {
    static constexpr const char* NonConsumable = "NonConsumable";
    static constexpr const char* Consumable = "Consumable";
};

}  // namespace zentik
