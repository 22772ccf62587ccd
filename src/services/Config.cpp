#include "services/Config.h"

namespace zentik {

const IDConfig& Config::ID() {
    static const std::shared_ptr<IDConfig> id = IDConfig::Create(IDConfigFile);
    return *id;
}

}  // namespace zentik
