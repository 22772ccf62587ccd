/*
 * Opens the rating dialog, whose two buttons both close it through CloseDialog with the action
 * from Init, so that action does not reveal which was pressed.
 */
#include "screens/UIStar.h"

#include "engine/data/Fields.h"
#include "engine/data/SettingsStore.h"
#include "framework/GameConstants.h"
#include "screens/AppPage.h"

void UIStar::Reflect(engine::Fields& f) {
    UIBase::Reflect(f);
    f("Bg", Bg)("btnClose", btnClose)("btnSure", btnSure);
}

void UIStar::OnEnter() {
    AttachClick(btnClose, [this] { Close(); });
    AttachClick(btnSure, [this] { Sure(); });
    DialogBase::OnEnter();
}

void UIStar::Close() {
    CloseDialog(callback);
}

void UIStar::Sure() {
    screens::OpenAppUrl();
    engine::SettingsStore::Current().SetInt(zentik::framework::SettingsKeys::FiveStar, 1);
    // Committed before closing starts, so the record does not depend on the closing action.
    engine::SettingsStore::Current().Commit();
    Close();
}
