#pragma once

#include "engine/data/Json.h"

/// One skin of the eater: its id (also its index into the board's meshes and textures and the name of
/// its preview sprite), its price in coins and whether the player owns it.
struct SkinData {
    int skinId = 0;
    int coin = 0;
    bool isUnlock = false;

    SkinData() = default;
    SkinData(int id, int price, bool owned) : skinId(id), coin(price), isUnlock(owned) {}

    bool operator==(const SkinData&) const = default;

    template <class F>
    void Reflect(F& f) {
        f("skinId", skinId)("coin", coin)("isUnlock", isUnlock);
    }
};

void to_json(engine::Json& json, const SkinData& skin);
/// Absent keys keep their defaults, unknown keys are ignored; a value of the wrong kind throws.
void from_json(const engine::Json& json, SkinData& skin);
