/*
 * Binds both buttons to the same close action, so either press dismisses the dialog without
 * reporting a choice.
 */
#include "screens/UIRestore.h"

#include "engine/data/Fields.h"

void UIRestore::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("btnClose", btnClose)("btnOk", btnOk);
}

void UIRestore::OnEnter() {
    AttachClick(btnClose, [this] { Close(); });
    AttachClick(btnOk, [this] { Close(); });
    DialogBase::OnEnter();
}
