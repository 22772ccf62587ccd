/*
 * Chooses the one button to press on a screen and tells when it can be pressed, without pressing
 * it. Ready is meant to be asked frame after frame: the screen's type and the coins pick the
 * button, then its rectangle is watched across calls until it has kept still and nothing covers
 * its centre. Null means not now, or no fitting button.
 */
#include "app/bot/ScreenAnswerer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIEventSystem.h"
#include "screens/UIBase.h"
#include "screens/UIBonus.h"
#include "screens/UIFail.h"
#include "screens/UIMainMenu.h"
#include "screens/UIStar.h"
#include "screens/UIWin.h"

namespace app {

namespace {
/// Frames a button's rectangle must stay put before a press (its entrance has ended).
constexpr int kSteadyFrames = 6;
/// Smaller than this (pixels) it is not yet shown.
constexpr float kSmallestSide = 24;
// Pixels by which a position or size may differ and still count as unmoved.
constexpr float kSamePlace = 0.5f;

bool Near(const engine::Rect& a, const engine::Rect& b) {
    return std::fabs(a.x - b.x) < kSamePlace && std::fabs(a.y - b.y) < kSamePlace &&
           std::fabs(a.width - b.width) < kSamePlace && std::fabs(a.height - b.height) < kSamePlace;
}

bool NamedLikeClose(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find("close") != std::string::npos;
}

// The topmost graphic may be a label or icon inside a button, so the search climbs from it through
// its parents to the nearest button.
engine::Button* ButtonUnder(engine::Graphic* graphic) {
    for (engine::SceneObject* obj = graphic != nullptr ? &graphic->sceneObject() : nullptr; obj != nullptr;
         obj = obj->parent()) {
        if (auto* button = obj->GetComponent<engine::Button>()) {
            return button;
        }
    }
    return nullptr;
}
}  // namespace

// Recognised by the handler its click calls, not by its object name; if that method is renamed
// here or in the scene, ButtonFor falls back to the next button.
engine::Button* ScreenAnswerer::TripleRewardButton(UIBase& screen) {
    for (engine::Button* button : screen.sceneObject().GetComponentsInChildren<engine::Button>()) {
        for (const auto& call : button->onClickCalls) {
            if (call.method == "OnBtnAdsClick") {
                return button;
            }
        }
    }
    return nullptr;
}

// Reviving needs both enough coins and an enabled button, else replay is chosen. The result may be
// null.
engine::Button* ScreenAnswerer::ButtonFor(UIBase& screen, int coins) {
    if (auto* menu = dynamic_cast<UIMainMenu*>(&screen)) {
        return menu->btnPlay.get();
    }
    if (auto* win = dynamic_cast<UIWin*>(&screen)) {
        return win->btnNext.get();
    }
    if (auto* fail = dynamic_cast<UIFail*>(&screen)) {
        engine::Button* revive = fail->btnCoin.get();
        if (coins >= UIFail::kRevivePrice && revive != nullptr && revive->IsInteractable()) {
            return revive;
        }
        return fail->btnReplay.get();
    }
    if (auto* bonus = dynamic_cast<UIBonus*>(&screen)) {
        engine::Button* triple = TripleRewardButton(screen);
        return triple != nullptr && triple->IsInteractable() ? triple : bonus->btnNext.get();
    }
    if (auto* star = dynamic_cast<UIStar*>(&screen)) {
        return star->btnClose.get();
    }
    // Any other pop-up: its close button.
    for (engine::Button* button : screen.sceneObject().GetComponentsInChildren<engine::Button>()) {
        if (NamedLikeClose(button->sceneObject().name())) {
            return button;
        }
    }
    return nullptr;
}

void ScreenAnswerer::Reset() {
    watched_ = 0;
    steadyFrames_ = 0;
}

bool ScreenAnswerer::Settled(engine::Scene& scene, engine::Button& button) {
    auto* rect = button.GetComponent<engine::RectTransform>();
    if (rect == nullptr || !button.IsInteractable()) {
        return false;
    }
    engine::Rect now = rect->screenRect();
    uint64_t id = button.instanceId();
    // lastRect_ is not updated while the button counts as still, so slow drift adds up: at 0.2
    // pixels a frame, the third frame is 0.6 off and restarts the count.
    if (id != watched_ || !Near(now, lastRect_)) {
        watched_ = id;
        lastRect_ = now;
        steadyFrames_ = 0;
        return false;
    }
    ++steadyFrames_;
    // The first sight sets the count to 0, so the seventh unmoved call is the earliest that can
    // pass.
    if (steadyFrames_ < kSteadyFrames || now.width < kSmallestSide || now.height < kSmallestSide) {
        return false;
    }
    // A press goes to whatever is on top at that point, so a covered button has to wait.
    return ButtonUnder(engine::UIEventSystem::RaycastTop(scene, now.center())) == &button;
}

engine::Button* ScreenAnswerer::Ready(engine::Scene& scene, UIBase& screen, int coins) {
    if (!screen.handleAble()) {
        return nullptr;
    }
    engine::Button* button = ButtonFor(screen, coins);
    return button != nullptr && Settled(scene, *button) ? button : nullptr;
}

}  // namespace app
