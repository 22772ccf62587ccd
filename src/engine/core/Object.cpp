/*
 * Gives each object the next id from a counter and a token that frees nothing.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
const char g_aliveMarker = 1;
}  // namespace

Object::Object()
    : alive_(std::shared_ptr<const void>(&g_aliveMarker, [](const void*) {})),
      instanceId_(g_nextInstanceId++) {}

}  // namespace engine
