#include "app/bot/GameStateLine.h"

#include "engine/core/Scene.h"
#include "engine/data/SettingsStore.h"
#include "framework/GameConstants.h"
#include "gameplay/GameManager.h"
#include "screens/UIManager.h"

namespace app {

std::string GameStateLine(engine::Scene& scene) {
    UIBase* top = UIManager::instance != nullptr ? UIManager::instance->CurrentUI() : nullptr;
    GameManager* game = scene.FindObjectOfType<GameManager>(true);
    // back() needs a non-empty list, so a missing manager, missing data and empty data are all
    // ruled out before it.
    std::string id = game != nullptr && game->curData != nullptr && !game->curData->empty()
                         ? game->curData->back().levelId
                         : "?";
    int coins = engine::SettingsStore::HasCurrent()
                    ? engine::SettingsStore::Current().GetInt(zentik::framework::SettingsKeys::Coin,
                                                              zentik::framework::SettingsDefaults::Coin)
                    : 0;
    return "screen=" + (top != nullptr ? EUITYPEName(top->UIType) : std::string("none")) +
           " level=" + std::to_string(game != nullptr ? game->DisplayedLevelNumber() : 0) + " id=" + id +
           " coins=" + std::to_string(coins) +
           " theme=" + std::to_string(game != nullptr ? game->curTheme.themeId : ThemeData().themeId);
}

}  // namespace app
