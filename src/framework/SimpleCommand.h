#pragma once

#include "framework/ICommand.h"
#include "framework/Notifier.h"

namespace zentik::framework {

/// A command whose work is its Execute; subclasses put it there.
class SimpleCommand : public Notifier, public ICommand {
  public:
    void Execute(INotification& /*notification*/) override {}

    using Notifier::SendNotification;
};

}  // namespace zentik::framework
