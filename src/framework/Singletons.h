#pragma once

#include <functional>

namespace zentik::framework {

/// Owns the game's plain singletons from their first use to the end of the game that made them.
/// Each singleton, when created, hands over how to destroy it; DestroyAll (the app when its scene has
/// ended, a test harness at teardown) destroys them newest first, and each clears its published
/// pointer as it goes, so nothing is reached through one afterwards and the next first use builds a
/// fresh singleton from the next game's data. The bus itself (the facade and its cores) lives to the
/// end of the process.
class Singletons {
  public:
    static void Adopt(std::function<void()> destroy);
    static void DestroyAll();
};

}  // namespace zentik::framework
