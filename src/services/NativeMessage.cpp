/*
 * Passes everything on to NativeSceneMessage, whose holder keeps the callback, so this object need
 * not outlive the pop-up.
 */
#include "services/NativeMessage.h"

#include "services/NativeSceneMessage.h"

namespace zentik {

NativeMessage::NativeMessage(const std::string& title, const std::string& message, const std::string& ok,
                             NativeCallback callback) {
    NativeSceneMessage::Create(title, message, ok, std::move(callback));
}

}  // namespace zentik
