#include "app/bot/BotOptions.h"

namespace app {

namespace {
/// The eater's top speed under the bot's finger, measured over the shipped levels (world units
/// per second): a finger on a phone keeps up about a third of it.
constexpr float kBotTopSpeed = 75;
}  // namespace

BotOptions BotOptions::HumanLike() {
    BotOptions options;
    options.reactionSeconds = 0.25f;
    options.dragSpeed = kBotTopSpeed / 3;
    options.aimSpread = 0.35f;
    return options;
}

}  // namespace app
