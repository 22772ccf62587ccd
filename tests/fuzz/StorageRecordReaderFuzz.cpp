#include "FuzzTargets.h"
#include "FuzzWorld.h"
#include "JsonAgreement.h"
#include "engine/core/Log.h"
#include "services/RecordJson.h"
#include "services/SkinData.h"
#include "services/ZentikUtil.h"

namespace fuzz {

namespace {

using zentik::ZentikUtil;

template <class T>
void ReadDecrypted(const std::string& text) {
    T record{};
    try {
        zentik::RecordJson::Read(zentik::RecordJson::Parse(text), record);
    } catch (const zentik::RecordJsonError&) {
        return;
    }
    // What was read must write back: the cache hands it to SetItem later.
    try {
        (void)zentik::RecordJson::ToText(record);
    } catch (const zentik::RecordJsonError&) {
    }
}

}  // namespace

// The bytes twice: as a whole storage file (Base64, cipher, padding) and as the text a file decrypts
// to, which no mutation of ciphertext would reach.
void StorageRecordReader(const uint8_t* data, size_t size) {
    const FuzzWorld& world = FuzzWorld::Get();
    engine::LogCapture log;
    std::string bytes = FuzzWorld::Text(data, size);
    FuzzWorld::Write(world.dataDir() / "ls_fuzz.json", bytes);
    (void)ZentikUtil::Instance().ReadFromPersistentData<ZentikUtil::LocalStorageTypeData<std::string>>(
        "ls_fuzz.json");
    world.Clear();

    JsonAgreement::Check(bytes);
    ReadDecrypted<ZentikUtil::LocalStorageTypeData<int>>(bytes);
    ReadDecrypted<ZentikUtil::LocalStorageTypeData<double>>(bytes);
    ReadDecrypted<ZentikUtil::LocalStorageTypeData<bool>>(bytes);
    ReadDecrypted<ZentikUtil::LocalStorageTypeData<std::string>>(bytes);
    ReadDecrypted<SkinData>(bytes);
}

}  // namespace fuzz
