/*
 * Turns a steering mode into a short lower-case word, giving "?" for a value outside the enum,
 * such as one cast from an integer.
 */
#include "app/bot/SteerPlan.h"

namespace app {

const char* ModeName(SteerPlan::Mode mode) {
    switch (mode) {
        case SteerPlan::Mode::Done:
            return "done";
        case SteerPlan::Mode::Seek:
            return "seek";
        case SteerPlan::Mode::Detour:
            return "detour";
        case SteerPlan::Mode::Evade:
            return "evade";
        case SteerPlan::Mode::Wait:
            return "wait";
    }
    return "?";
}

}  // namespace app
