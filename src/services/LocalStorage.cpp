#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <regex>

#include "services/ZentikUtil.h"

namespace zentik {

namespace {

/// Whether the process that owns a temporary may still be writing it.
bool MayStillWrite(pid_t writer) {
    if (writer == ::getpid()) {
        return false;
    }
    return ::kill(writer, 0) == 0 || errno != ESRCH;
}

}  // namespace

void ZentikUtil::LocalStorage::LogFault(ZentikUtil& util, const std::string& path, const std::string& what,
                                        const std::string& why) {
    engine::Log::Error("storage file " + util.GetFilePathOfPersistentDataPath(path) + " " + what + ": " +
                       why);
}

void ZentikUtil::LocalStorage::RemoveStaleTemporaries(ZentikUtil& util) {
    std::string folder = util.persistentDataPath();
    if (folder == m_CleanedFolder) {
        return;
    }
    m_CleanedFolder = folder;
    static const std::regex temporary(R"(ls_.*\.json\.tmp([0-9]{1,9}))");
    try {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            std::string name = entry.path().filename().string();
            std::smatch match;
            if (std::regex_match(name, match, temporary) && !MayStillWrite(std::stoi(match[1].str()))) {
                std::error_code ignored;
                std::filesystem::remove(entry.path(), ignored);
            }
        }
    } catch (const std::filesystem::filesystem_error&) {
        // A folder that cannot be listed is reported by the first read or write in it.
    }
}

}  // namespace zentik
