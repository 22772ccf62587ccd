/*
 * Numbers objects in construction order from one shared counter, starting at 1.
 */
#include "engine/core/Object.h"

namespace engine {

namespace {
uint64_t g_nextInstanceId = 1;
}  // namespace

Object::Object() : instanceId_(g_nextInstanceId++) {}

}  // namespace engine
