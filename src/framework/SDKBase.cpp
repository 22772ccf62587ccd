/*
 * Passes the shared adapter name and an empty second argument to Mediator.
 */
#include "framework/SDKBase.h"

namespace zentik::sdk {

SDKBase::SDKBase() : Mediator(std::string(kMediatorName), {}) {}

}  // namespace zentik::sdk
