// level-check [--json] [--play] [FILES or FOLDER]: reads level files the way the game does and reports
// every problem; --play then lets the player bot play each level of the folder. Exit status 0
// when no file has an error (and, with --play, the bot won every level), 1 otherwise, 2 on a
// usage fault.
#include <iostream>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "ReportPrinter.h"
#include "app/bot/LevelPlayCheck.h"
#include "engine/data/Json.h"

namespace {

// The caller picks the stream: requested help goes to standard output, a usage fault to standard
// error. GRIDEATER_RESOURCES_DIR must be a string literal, as it is joined to its neighbours at
// compile time.
void PrintUsage(std::ostream& out) {
    out << "usage: level-check [--json] [--play] [FILES or FOLDER]\n"
           "  Checks level files as the game reads them; a folder means its .json and .txt files in\n"
           "  the game's order, checked as a whole set of levels. Without arguments: the shipped\n"
           "  folder " GRIDEATER_RESOURCES_DIR
           "/Level.\n"
           "  --json   print the report as JSON\n"
           "  --play   then let the player bot and a human-like player (late, slow, less precise)\n"
           "           play every level of the folder, headless, with a few tries each: per level\n"
           "           won, tries, seconds and the nearest a bad cube came to the core; a level won\n"
           "           without moving is a warning (with --json: under \"play\")\n"
           "Exit status: 0 no errors (warnings allowed) and, with --play, every level won; 1 otherwise;\n"
           "2 usage fault.\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    bool play = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
        } else if (arg == "--play") {
            play = true;
        } else if (arg == "--help" || arg == "-h") {
            // Help ends the run at once, so arguments after it are not looked at.
            PrintUsage(std::cout);
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
            // A lone "-" does not get here, since an option needs more than one character; it is
            // taken as a path.
            std::cerr << "level-check: unknown option " << arg << "\n";
            PrintUsage(std::cerr);
            return 2;
        } else {
            paths.push_back(arg);
        }
    }
    if (paths.empty()) {
        paths.push_back(std::string(GRIDEATER_RESOURCES_DIR) + "/Level");
    }
    bool wholeCatalogue = false;
    auto inputs = levelcheck::LevelCheck::Collect(paths, wholeCatalogue);
    // Only folders can leave the list empty, because any other argument is added even when no such
    // file exists.
    if (inputs.empty()) {
        std::cerr << "level-check: no level files in " << paths.front() << "\n";
        return 2;
    }
    if (play && paths.size() != 1) {
        std::cerr << "level-check: --play takes one Level folder\n";
        return 2;
    }
    auto report = levelcheck::LevelCheck::Run(inputs, wholeCatalogue);
    // With --json the table is held back so that it does not mix with the JSON on standard output.
    if (!json) {
        levelcheck::ReportPrinter::PrintTable(report, std::cout);
    }
    int status = report.Clean() ? 0 : 1;
    engine::Json played;
    // The bot plays only when the check found no errors; warnings do not stop it. Its result then
    // becomes the exit status.
    if (play && status == 0) {
        status = app::LevelPlayCheck::Run(paths.front(), std::cout, std::cerr, json ? &played : nullptr);
    }
    if (json) {
        engine::Json whole = levelcheck::ReportPrinter::ToJson(report);
        // If errors kept the bot from playing, played is still null and "play" appears as null.
        if (play) {
            whole["play"] = std::move(played);
        }
        // The text is made here rather than by JsonText because "play" has to be added first; the
        // dump settings are the same.
        std::cout << whole.dump(2, ' ', false, engine::Json::error_handler_t::replace) << "\n";
    }
    return status;
}
