/*
 * Exercises the two-way mapping between component types and names, where the latest registration
 * wins in each direction. Two empty probe types are registered under shared and separate names,
 * then created by name and cast to see which type came out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

namespace {

class RegistryProbeFirst : public engine::Component {};
class RegistryProbeSecond : public engine::Component {};

// A failed creation leaves a null pointer, which the cast passes on, so an unknown name answers
// false.
template <class T>
bool MakesA(const std::string& name) {
    auto made = engine::TypeRegistry::Create(name);
    return dynamic_cast<T*>(made.get()) != nullptr;
}

}  // namespace

using engine::TypeRegistry;

TEST(TypeRegistryTest, TheLatestRegistrationOfANameOrOfATypeCounts) {
    TypeRegistry::Register<RegistryProbeFirst>("RegistryProbe.Shared");
    TypeRegistry::Register<RegistryProbeSecond>("RegistryProbe.Shared");
    EXPECT_TRUE(MakesA<RegistryProbeSecond>("RegistryProbe.Shared"));
    RegistryProbeFirst first;
    // Only the lookup by name has moved to the second type.
    EXPECT_EQ(TypeRegistry::NameOf(first), "RegistryProbe.Shared")
        << "a type keeps its name when the name moves on";

    TypeRegistry::Register<RegistryProbeFirst>("RegistryProbe.Own");
    EXPECT_EQ(TypeRegistry::NameOf(first), "RegistryProbe.Own");
    EXPECT_TRUE(MakesA<RegistryProbeFirst>("RegistryProbe.Own"));

    // Registering a name and type pair again makes it the latest of both.
    TypeRegistry::Register<RegistryProbeFirst>("RegistryProbe.Shared");
    EXPECT_TRUE(MakesA<RegistryProbeFirst>("RegistryProbe.Shared"));
    EXPECT_EQ(TypeRegistry::NameOf(first), "RegistryProbe.Shared");
    // Creates by the type of an instance, without being given a name.
    auto clone = TypeRegistry::CreateLike(first);
    EXPECT_NE(dynamic_cast<RegistryProbeFirst*>(clone.get()), nullptr);

    EXPECT_TRUE(TypeRegistry::Has("RegistryProbe.Own"));
    EXPECT_FALSE(TypeRegistry::Has("RegistryProbe.Never"));
    EXPECT_FALSE(MakesA<RegistryProbeFirst>("RegistryProbe.Never"));
    const auto names = TypeRegistry::Names();
    EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
    // Neighbour comparison finds all duplicates because the list is sorted.
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "each name once";
    EXPECT_EQ(std::count(names.begin(), names.end(), "RegistryProbe.Shared"), 1);
}
