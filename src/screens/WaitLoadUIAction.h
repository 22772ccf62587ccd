#pragma once

#include <functional>

#include "screens/EUITYPE.h"

class UIBase;

/// One open request not yet served.
class WaitLoadUIAction {
  public:
    explicit WaitLoadUIAction(EUITYPE type) : UIType(type) {}

    EUITYPE UIType;
    std::function<void(UIBase*)> CallBack;
};
