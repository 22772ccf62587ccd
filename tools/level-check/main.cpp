// level-check [--json] [FILES or FOLDER]: reads level files the way the game does and reports
// every problem. Exit status 0 when no file has an error, 1 when any has, 2 on a usage fault.
#include <iostream>
#include <string>
#include <vector>

#include "LevelCheck.h"
#include "ReportPrinter.h"

namespace {

void PrintUsage(std::ostream& out) {
    out << "usage: level-check [--json] [FILES or FOLDER]\n"
           "  Checks level files as the game reads them; a folder means its .json and .txt files in\n"
           "  the game's order, checked as a whole set of levels. Without arguments: the shipped\n"
           "  folder " GRIDEATER_RESOURCES_DIR
           "/Level.\n"
           "  --json   print the report as JSON\n"
           "Exit status: 0 no errors (warnings allowed), 1 errors, 2 usage fault.\n";
}

}  // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--json") {
            json = true;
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
        std::cout << levelcheck::ReportPrinter::ToJson(report).dump(2) << "\n";
    } else {
        levelcheck::ReportPrinter::PrintTable(report, std::cout);
    }
    return report.Clean() ? 0 : 1;
}
