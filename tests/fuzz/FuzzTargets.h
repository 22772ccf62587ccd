#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// One function per reader of outside data. Each takes any bytes and must neither crash, hang nor
// trip a sanitizer. libFuzzer drives them in the fuzz build; the replay test runs every kept input.
// tests/fuzz/targets.txt names them and lists their seed folders.
namespace fuzz {

using TargetFunction = void (*)(const uint8_t* data, size_t size);

void LevelReader(const uint8_t* data, size_t size);
void TemplateReader(const uint8_t* data, size_t size);
void CatalogueReader(const uint8_t* data, size_t size);
void StorageRecordReader(const uint8_t* data, size_t size);
void SettingsStoreReader(const uint8_t* data, size_t size);

/// The function of a name in targets.txt ("LevelReader"); null for an unknown one.
TargetFunction FindTarget(const std::string& function);

}  // namespace fuzz
