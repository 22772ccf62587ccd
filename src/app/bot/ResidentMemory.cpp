/*
 * Scans the process status text line by line up to the VmRSS entry and parses the number that
 * follows its six-character label.
 */
#include "app/bot/ResidentMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace app {

long ResidentMemoryKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            long kb = -1;
            fields >> kb;
            return kb;
        }
    }
    return -1;
}

}  // namespace app
