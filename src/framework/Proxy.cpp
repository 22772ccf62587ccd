/*
 * Settles the name and data at construction; an empty string is kept as a name, since only nullopt
 * selects the default.
 */
#include "framework/Proxy.h"

namespace zentik::framework {

Proxy::Proxy(std::optional<std::string> proxyName, Body data)
    : proxyName_(proxyName ? std::move(*proxyName) : std::string(NAME)) {
    if (!data.IsNull()) {
        data_ = std::move(data);
    }
}

}  // namespace zentik::framework
