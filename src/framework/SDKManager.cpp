/*
 * Repeats each pause, resume, destroy and update call on the adapters in m_SDKList; an empty list
 * makes them no-ops. Initialisation sets a flag and does not reach the adapters.
 */
#include "framework/SDKManager.h"

namespace zentik::sdk {

void SDKManager::OnSingletonInit() {
    if (!m_isInitialized) {
        m_isInitialized = true;
    }
}

// Singleton creation runs OnSingletonInit first, so a later call here finds the flag already set.
void SDKManager::OnInit() {
    if (!m_isInitialized) {
        m_isInitialized = true;
    }
}

void SDKManager::OnPause() {
    for (const auto& sdk : m_SDKList) {
        sdk->OnPause();
    }
}

void SDKManager::OnResume() {
    for (const auto& sdk : m_SDKList) {
        sdk->OnResume();
    }
}

void SDKManager::OnDestroy() {
    for (const auto& sdk : m_SDKList) {
        sdk->OnDestroy();
    }
}

void SDKManager::OnUpdate() {
    for (const auto& sdk : m_SDKList) {
        sdk->OnUpdate();
    }
}

}  // namespace zentik::sdk
