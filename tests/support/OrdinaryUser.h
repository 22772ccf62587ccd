#pragma once

#include <functional>

namespace test {

/// Permission bits do not bind root. As root this runs `body` in a forked child that has become the
/// ordinary user 65534 and fails the calling test when the child's checks fail; anyone else runs it
/// here. The body makes the files it needs itself, so that user owns them.
void AsOrdinaryUser(const std::function<void()>& body);

}  // namespace test
