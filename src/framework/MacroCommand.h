#pragma once

#include <list>

#include "framework/ICommand.h"
#include "framework/Notifier.h"

namespace zentik::framework {

/// Runs its sub-commands in the order they were added, each as a new object. The list is consumed:
/// a second Execute on the same object does nothing.
class MacroCommand : public Notifier, public ICommand {
  public:
    MacroCommand();

    void AddSubCommand(CommandFactory commandFunc);
    void Execute(INotification& notification) override;

    using Notifier::SendNotification;

    std::list<CommandFactory> subcommands;

  protected:
    /// Subclasses add their sub-commands here. A constructor cannot reach an override, so it runs
    /// once, before the first Execute walks the list.
    virtual void InitializeMacroCommand() {}

  private:
    bool initialized_ = false;
};

}  // namespace zentik::framework
