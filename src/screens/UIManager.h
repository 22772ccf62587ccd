#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "screens/EUILEVELTYPE.h"
#include "screens/EUITYPE.h"
#include "screens/UIBase.h"
#include "screens/UIRoot.h"
#include "screens/WaitLoadUIAction.h"

/// Creates screens from their templates, one per type, shows them in their layers and gives the
/// input focus to exactly one of them. Reached through its static instance.
class UIManager : public engine::Component {
  public:
    using OpenCallback = std::function<void(UIBase*)>;

    static inline UIManager* instance = nullptr;

    engine::Ref<::UIRoot> UIRoot;

    void Awake() override;
    void OnDestroy() override;

    void OpenUI(EUITYPE uiType, OpenCallback callBack = nullptr);
    void CloseUI(EUITYPE uiType);
    void CloseUI(UIBase* uiObj);
    engine::Camera* UICamera() const;

    UIBase* CurrentUI() const { return _currentUI.get(); }
    void SetCurrentUI(UIBase* ui) { _currentUI = ui; }

    /// The cached screen of a type, or null.
    UIBase* FindUI(EUITYPE uiType) const;
    /// The visible screens of a layer, in focus order.
    std::vector<UIBase*> VisibleUI(EUILEVELTYPE level) const;

  private:
    void LoadUI(EUITYPE uiType);
    void OnGetUIObject(UIBase* screen);
    bool AddVisibleUIObj(UIBase* screen);
    void RemoveVisibleUIObj(UIBase* screen);
    bool UIHadInVisibleList(UIBase* screen) const;
    void RefreshHandleAbleUI();
    UIBase* GetHandleAbleUI() const;
    void ServeRequests(UIBase* screen);

    std::map<EUITYPE, engine::Ref<UIBase>> _dicUIObj;
    std::map<EUILEVELTYPE, std::vector<engine::Ref<UIBase>>> _dicVisibleUIObj;
    std::vector<WaitLoadUIAction> _waitLoadAction;
    engine::Ref<UIBase> _currentUI;
};
