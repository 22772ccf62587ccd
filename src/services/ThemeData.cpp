/*
 * Lets the JSON library convert a ThemeData by handing both directions to RecordJson.
 */
#include "services/ThemeData.h"

#include "services/RecordJson.h"

void to_json(engine::Json& json, const ThemeData& theme) {
    json = zentik::RecordJson::Write(theme);
}

void from_json(const engine::Json& json, ThemeData& theme) {
    zentik::RecordJson::Read(json, theme);
}
