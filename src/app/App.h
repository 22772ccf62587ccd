#pragma once

#include "app/CommandLine.h"

namespace app {

/// Runs the game with the given options; returns the process exit status.
int Run(const Options& options);
int Main(int argc, char** argv);

}  // namespace app
