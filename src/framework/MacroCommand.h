#pragma once

#include <list>

#include "framework/ICommand.h"
#include "framework/Notifier.h"

namespace zentik::framework {

/// Runs its sub-commands in the order they were added, each as a new object. The list is consumed:
/// a second Execute on the same object does nothing.
class MacroCommand : public Notifier, public ICommand {
  public:
    /// Made through Create (CommandOf for a factory), which runs InitializeMacroCommand.
    MacroCommand();
    void Initialize() { InitializeMacroCommand(); }

    void AddSubCommand(CommandFactory commandFunc);
    void Execute(INotification& notification) override;

    using Notifier::SendNotification;

    std::list<CommandFactory> subcommands;

  protected:
    /// Subclasses add their sub-commands here.
    virtual void InitializeMacroCommand() {}
};

}  // namespace zentik::framework
