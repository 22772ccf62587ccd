/*
 * Opens the editor screen at start; without a UIManager nothing happens.
 */
#include "gameplay/EditorManager.h"

#include "screens/UIManager.h"

void EditorManager::Start() {
    if (UIManager::instance != nullptr) {
        UIManager::instance->OpenUI(EUITYPE::UIEditor, nullptr);
    }
}
