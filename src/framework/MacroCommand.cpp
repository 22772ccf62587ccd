/*
 * Queues command factories and runs them front to back on one shared notification, so a change one
 * sub-command makes to it is seen by the next.
 */
#include "framework/MacroCommand.h"

#include <stdexcept>

namespace zentik::framework {

MacroCommand::MacroCommand() = default;

void MacroCommand::AddSubCommand(CommandFactory commandFunc) {
    // Rejected here because an empty std::function would otherwise throw only when Execute calls
    // it.
    if (!commandFunc) {
        throw std::invalid_argument("AddSubCommand: the command factory is empty");
    }
    subcommands.push_back(std::move(commandFunc));
}

void MacroCommand::Execute(INotification& notification) {
    while (!subcommands.empty()) {
        CommandFactory commandFunc = subcommands.front();
        std::unique_ptr<ICommand> command = commandFunc();
        command->Execute(notification);
        // Removed only after it has run: if a sub-command throws, its factory stays in front and a
        // later Execute starts with it again.
        subcommands.pop_front();
    }
}

}  // namespace zentik::framework
