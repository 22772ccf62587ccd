#pragma once

#include <cstdint>

namespace zentik::framework {

/// Whether a pooled object is handed out or has left the pool's care.
enum class AllocateState : int32_t { InUse = 0, Recycled = 1 };

}  // namespace zentik::framework
