/*
 * Loads, shows, orders and closes screens, and decides which one takes input. OpenUI queues a
 * request, then finds the screen in _dicUIObj or loads it; OnGetUIObject shows it, lists it as
 * visible, runs the waiting callbacks and goes on to the next request. CloseUI takes it off the
 * visible list and hides or destroys it. After either change RefreshHandleAbleUI compares the
 * front screen with _currentUI and pauses or resumes as needed, so the visible lists must be
 * updated first.
 */
#include "screens/UIManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Resources.h"
#include "engine/data/Template.h"

namespace {
constexpr const char* kUIFolder = "Prefabs/UI/";
constexpr const char* kRootTemplate = "Prefabs/UI/UIRoot";

// Removes each occurrence, since a copy of a copy carries several: "A(Clone)(Clone)" becomes "A".
void StripCloneSuffix(engine::SceneObject& obj) {
    std::string name = obj.name();
    const std::string suffix = "(Clone)";
    for (auto at = name.find(suffix); at != std::string::npos; at = name.find(suffix)) {
        name.erase(at, suffix.size());
    }
    obj.SetName(name);
}
}  // namespace

void UIManager::Awake() {
    instance = this;
    // A root already set is kept. If the template gives none, the error is logged and the manager
    // goes on; the later uses of UIRoot test for it.
    if (!UIRoot) {
        auto tmpl = engine::Resources::Load<engine::Template>(kRootTemplate);
        engine::SceneObject* rootObject = engine::Instantiate(tmpl, &sceneObject());
        ::UIRoot* root = rootObject != nullptr ? rootObject->GetComponent<::UIRoot>() : nullptr;
        if (root != nullptr) {
            StripCloneSuffix(*rootObject);
            rootObject->SetParent(&sceneObject(), false);
            root->Init();
            UIRoot = root;
        } else {
            engine::Log::Error("the UI root template " + std::string(kRootTemplate) + " has no UIRoot");
        }
    }
    _dicUIObj.clear();
    _waitLoadAction.clear();
    _dicVisibleUIObj.clear();
    for (int level = 0; level < kUILevelCount; ++level) {
        _dicVisibleUIObj[static_cast<EUILEVELTYPE>(level)] = {};
    }
}

void UIManager::OnDestroy() {
    // A newer manager may have taken over instance, and its pointer must survive the end of this
    // one.
    if (instance == this) {
        instance = nullptr;
    }
}

engine::Camera* UIManager::UICamera() const {
    return UIRoot ? UIRoot->GetUICamera() : nullptr;
}

UIBase* UIManager::FindUI(EUITYPE uiType) const {
    auto it = _dicUIObj.find(uiType);
    return it != _dicUIObj.end() ? it->second.get() : nullptr;
}

// Entries whose screen is gone are left out, so the result can be shorter than the stored list.
std::vector<UIBase*> UIManager::VisibleUI(EUILEVELTYPE level) const {
    std::vector<UIBase*> out;
    auto it = _dicVisibleUIObj.find(level);
    if (it != _dicVisibleUIObj.end()) {
        for (const auto& ref : it->second) {
            if (UIBase* ui = ref.get()) {
                out.push_back(ui);
            }
        }
    }
    return out;
}

void UIManager::OpenUI(EUITYPE uiType, OpenCallback callBack) {
    WaitLoadUIAction request(uiType);
    request.CallBack = std::move(callBack);
    // Queued before the lookup, because the callback is run from the queue whether the screen was
    // cached or has just been loaded.
    _waitLoadAction.push_back(std::move(request));
    if (UIBase* cached = FindUI(uiType)) {
        OnGetUIObject(cached);
    } else {
        LoadUI(uiType);
    }
}

void UIManager::LoadUI(EUITYPE uiType) {
    std::string path = kUIFolder + EUITYPEName(uiType);
    auto tmpl = engine::Resources::Load<engine::Template>(path);
    engine::SceneObject* obj =
        tmpl ? engine::Instantiate(*tmpl, UIRoot ? &UIRoot->sceneObject() : nullptr) : nullptr;
    UIBase* screen = obj != nullptr ? obj->GetComponent<UIBase>() : nullptr;
    if (screen != nullptr && screen->UIType != uiType) {
        // Requests for uiType would never be served and would be reissued without end.
        engine::Log::Error(path + ": UIType " + EUITYPEName(screen->UIType) + " is not " +
                           EUITYPEName(uiType));
        screen = nullptr;
    }
    if (screen == nullptr) {
        // A type without a usable template cannot be shown; its requests are dropped.
        engine::Log::Error("cannot open screen " + EUITYPEName(uiType) + ": no usable template at " + path);
        if (obj != nullptr) {
            // The copy may exist even though its screen is missing or of the wrong type, so it is
            // removed from the scene.
            engine::DestroyImmediate(obj);
        }
        // The dropped callbacks are not run, so the caller gets no sign of the failure beyond the
        // log. Requests for other types stay queued.
        std::erase_if(_waitLoadAction, [uiType](const WaitLoadUIAction& a) { return a.UIType == uiType; });
        return;
    }
    StripCloneSuffix(*obj);
    // Runs once for each load, not when a cached screen is opened again; OnResume covers that. The
    // screen is not yet in _dicUIObj, so FindUI does not find it during its own OnEnter.
    screen->OnEnter();
    _dicUIObj[uiType] = screen;
    OnGetUIObject(screen);
}

void UIManager::OnGetUIObject(UIBase* screen) {
    // A screen already visible is neither shown again nor moved in the list; only its callbacks
    // are served.
    if (!UIHadInVisibleList(screen)) {
        if (UIRoot) {
            UIRoot->ShowUI(screen);
        }
        AddVisibleUIObj(screen);
        RefreshHandleAbleUI();
    }
    ServeRequests(screen);
    if (!_waitLoadAction.empty()) {
        // Taken out before OpenUI, which queues its own copy; left in place, the request would be
        // there twice.
        WaitLoadUIAction next = std::move(_waitLoadAction.front());
        _waitLoadAction.erase(_waitLoadAction.begin());
        OpenUI(next.UIType, std::move(next.CallBack));
    }
}

void UIManager::ServeRequests(UIBase* screen) {
    engine::Ref<UIBase> ref(screen);
    // i does not advance after a removal, because the next request has moved into its place.
    for (size_t i = 0; i < _waitLoadAction.size();) {
        if (_waitLoadAction[i].UIType != screen->UIType) {
            ++i;
            continue;
        }
        auto callBack = std::move(_waitLoadAction[i].CallBack);
        // Removed before the callback runs, since the callback may call OpenUI and change the
        // queue.
        _waitLoadAction.erase(_waitLoadAction.begin() + static_cast<std::ptrdiff_t>(i));
        if (callBack && ref) {
            callBack(ref.get());
        }
    }
}

bool UIManager::AddVisibleUIObj(UIBase* screen) {
    auto& list = _dicVisibleUIObj[screen->UILevelType];
    if (UIHadInVisibleList(screen)) {
        return false;
    }
    // Goes before the first screen whose index is equal or higher: 3 added to 2, 5 gives 2, 3, 5,
    // while 7 gives 7, 2, 5. Order matters, because GetHandleAbleUI takes the first live entry.
    auto at = std::find_if(list.begin(), list.end(), [screen](const engine::Ref<UIBase>& listed) {
        return listed && listed->SiblingIndex >= screen->SiblingIndex;
    });
    // With no listed screen at or after its index it goes to the front, not the end.
    list.insert(at == list.end() ? list.begin() : at, engine::Ref<UIBase>(screen));
    return true;
}

void UIManager::RemoveVisibleUIObj(UIBase* screen) {
    auto& list = _dicVisibleUIObj[screen->UILevelType];
    auto it = std::find_if(list.begin(), list.end(),
                           [screen](const engine::Ref<UIBase>& r) { return r == screen; });
    if (it == list.end()) {
        // Not fatal: CloseUI carries on after the warning.
        engine::Log::Warning("RemoveVisibleUIObj " + screen->sceneObject().name() + " not in VisibleList");
        return;
    }
    list.erase(it);
}

bool UIManager::UIHadInVisibleList(UIBase* screen) const {
    auto it = _dicVisibleUIObj.find(screen->UILevelType);
    if (it == _dicVisibleUIObj.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [screen](const engine::Ref<UIBase>& r) { return r == screen; });
}

// Searches from the highest level down, so a live screen on level 1 takes input before one on
// level 0. Gives null when nothing is visible.
UIBase* UIManager::GetHandleAbleUI() const {
    for (int level = kUILevelCount - 1; level >= 0; --level) {
        auto it = _dicVisibleUIObj.find(static_cast<EUILEVELTYPE>(level));
        if (it == _dicVisibleUIObj.end()) {
            continue;
        }
        for (const auto& ref : it->second) {
            if (UIBase* ui = ref.get()) {
                return ui;
            }
        }
    }
    return nullptr;
}

void UIManager::RefreshHandleAbleUI() {
    UIBase* candidate = GetHandleAbleUI();
    if (candidate == _currentUI.get()) {
        return;
    }
    if (UIBase* current = _currentUI.get()) {
        // The old screen is paused before the new one resumes. _currentUI changes in between, so a
        // call back into the manager from OnResume sees the new screen as current.
        current->OnPause();
    }
    _currentUI = candidate;
    if (candidate != nullptr) {
        candidate->OnResume();
    }
}

void UIManager::CloseUI(UIBase* uiObj) {
    if (uiObj == nullptr || uiObj->isDestroyed()) {
        return;
    }
    // OnPause and OnResume run inside the refresh below and may themselves close screens, so the
    // Ref is tested again afterwards.
    engine::Ref<UIBase> ref(uiObj);
    RemoveVisibleUIObj(uiObj);
    RefreshHandleAbleUI();
    // An inactive screen ends here without OnExit, so closing a hidden one again does not run its
    // exit a second time.
    if (!ref || !uiObj->sceneObject().activeSelf()) {
        return;
    }
    if (uiObj->UIOutType == EUIOUTTYPE::Hide) {
        if (UIRoot) {
            UIRoot->HideUI(uiObj);
        }
    } else if (uiObj->UIOutType == EUIOUTTYPE::Destroy) {
        // Forgotten at once, so the next OpenUI loads a new copy and runs its OnEnter. A hidden
        // screen stays cached and is reused as it is.
        _dicUIObj.erase(uiObj->UIType);
        engine::Destroy(&uiObj->sceneObject());
    } else {
        // With another out type the screen leaves the visible list but is neither hidden nor told
        // to exit.
        return;
    }
    // Comes after Destroy and still uses the screen, so DestroyImmediate could not replace that
    // call.
    uiObj->OnExit();
}

void UIManager::CloseUI(EUITYPE uiType) {
    if (UIBase* cached = FindUI(uiType)) {
        CloseUI(cached);
    }
}
