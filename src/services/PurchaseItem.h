#pragma once

#include <string>

namespace zentik {

/// An in-app product described by the configuration; Type is one of the PurchaseType names.
struct PurchaseItem {
    std::string Key;
    std::string ID;
    std::string Name;
    std::string Type;
    float Price = 0;
    std::string Currency;

    template <class F>
    void Reflect(F& f) {
        f("Key", Key)("ID", ID)("Name", Name)("Type", Type)("Price", Price)("Currency", Currency);
    }
};

}  // namespace zentik
