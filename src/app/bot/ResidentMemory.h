#pragma once

namespace app {

/// This process's resident memory in KiB (VmRSS of /proc/self/status), or -1 where it cannot be read.
long ResidentMemoryKb();

}  // namespace app
