#include "framework/Singletons.h"

#include <utility>
#include <vector>

namespace zentik::framework {

namespace {
std::vector<std::function<void()>>& Destroyers() {
    static std::vector<std::function<void()>> destroyers;
    return destroyers;
}
}  // namespace

void Singletons::Adopt(std::function<void()> destroy) {
    Destroyers().push_back(std::move(destroy));
}

void Singletons::DestroyAll() {
    // A destroyer may make another singleton (a lookup during teardown): that one goes too.
    while (!Destroyers().empty()) {
        std::function<void()> destroy = std::move(Destroyers().back());
        Destroyers().pop_back();
        destroy();
    }
}

}  // namespace zentik::framework
