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

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: level-check [--json] [--play] [FILES or FOLDER]\n"
           "  Checks level files as the game reads them; a folder means its .json and .txt files in\n"
           "  the game's order, checked as a whole set of levels. Without arguments: the shipped\n"
           "  folder " GRIDEATER_RESOURCES_DIR
           "/Level.\n"
           "  --json   print the report as JSON\n"
           "  --play   then let the player bot play every level of the folder, headless, with a few\n"
           "           tries each, and report the levels it could not win\n"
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
            PrintUsage(std::cout);
            return 0;
        } else if (arg.size() > 1 && arg[0] == '-') {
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
    if (inputs.empty()) {
        std::cerr << "level-check: no level files in " << paths.front() << "\n";
        return 2;
    }
    auto report = levelcheck::LevelCheck::Run(inputs, wholeCatalogue);
    if (json) {
        std::cout << levelcheck::ReportPrinter::JsonText(report) << "\n";
    } else {
        levelcheck::ReportPrinter::PrintTable(report, std::cout);
    }
    if (!report.Clean()) {
        return 1;
    }
    if (play) {
        if (paths.size() != 1) {
            std::cerr << "level-check: --play takes one Level folder\n";
            return 2;
        }
        return app::LevelPlayCheck::Run(paths.front(), std::cout, std::cerr);
    }
    return 0;
}
