#pragma once

#include <functional>
#include <memory>

#include "framework/INotification.h"
#include "framework/INotifier.h"

namespace zentik::framework {

class ICommand : public virtual INotifier {
  public:
    virtual void Execute(INotification& notification) = 0;
};

/// Makes a new command for each notification: commands keep no state between notifications.
using CommandFactory = std::function<std::unique_ptr<ICommand>()>;

}  // namespace zentik::framework
