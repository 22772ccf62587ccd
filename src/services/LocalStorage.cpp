/*
 * Logs a storage fault as one error line: the path as util resolves it, what failed and why.
 */
#include "services/ZentikUtil.h"

namespace zentik {

void ZentikUtil::LocalStorage::LogFault(ZentikUtil& util, const std::string& path, const std::string& what,
                                        const std::string& why) {
    engine::Log::Error("storage file " + util.GetFilePathOfPersistentDataPath(path) + " " + what + ": " +
                       why);
}

}  // namespace zentik
