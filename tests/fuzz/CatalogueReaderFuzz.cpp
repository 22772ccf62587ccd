/*
 * Writes the fuzz input as one JSON file and reads it as three catalogue types in turn, discarding
 * the results.
 */
#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "engine/core/Log.h"
#include "level/Serialization.h"
#include "services/IDConfig.h"
#include "services/SkinData.h"
#include "services/ThemeData.h"
#include "services/ZentikUtil.h"

namespace fuzz {

void CatalogueReader(const uint8_t* data, size_t size) {
    const FuzzWorld& world = FuzzWorld::Get();
    engine::LogCapture log;
    // The file goes into the platform's shipped-data folder, because the reads below give only its
    // bare name.
    FuzzWorld::Write(world.shippedDir() / "fuzz.json", FuzzWorld::Text(data, size));
    zentik::ZentikUtil& util = zentik::ZentikUtil::Instance();
    (void)util.ReadFromStreamAssets<zentik::IDConfig>("fuzz.json");
    (void)util.ReadFromStreamAssets<Serialization<SkinData>>("fuzz.json");
    (void)util.ReadFromStreamAssets<Serialization<ThemeData>>("fuzz.json");
    world.Clear();
}

}  // namespace fuzz
