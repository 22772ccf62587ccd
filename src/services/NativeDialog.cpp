/*
 * Passes everything on to NativeSceneDialog, whose holder keeps the callback; this object stores
 * nothing and may go at once.
 */
#include "services/NativeDialog.h"

#include "services/NativeSceneDialog.h"

namespace zentik {

NativeDialog::NativeDialog(const std::string& title, const std::string& message, const std::string& yes,
                           const std::string& no, NativeCallback callback) {
    NativeSceneDialog::Create(title, message, yes, no, std::move(callback));
}

}  // namespace zentik
