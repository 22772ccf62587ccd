/*
 * Connects SkinData to the JSON library's conversions by way of its Reflect list, so both
 * directions share the same keys.
 */
#include "services/SkinData.h"

#include "services/RecordJson.h"

void to_json(engine::Json& json, const SkinData& skin) {
    json = zentik::RecordJson::Write(skin);
}

void from_json(const engine::Json& json, SkinData& skin) {
    zentik::RecordJson::Read(json, skin);
}
