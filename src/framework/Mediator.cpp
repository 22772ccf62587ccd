/*
 * Sets the name and view component at construction; only an absent name falls back to NAME, while
 * an empty string is kept.
 */
#include "framework/Mediator.h"

namespace zentik::framework {

Mediator::Mediator() : mediatorName_(NAME) {}

Mediator::Mediator(std::optional<std::string> mediatorName, Body viewComponent)
    : mediatorName_(mediatorName ? std::move(*mediatorName) : std::string(NAME)),
      viewComponent_(std::move(viewComponent)) {}

}  // namespace zentik::framework
