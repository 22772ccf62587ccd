// Singletons and the app-lifecycle fan-out. Each case runs in a fresh process (CTest).
#include <gtest/gtest.h>

#include <string>

#include "engine/data/TypeRegistry.h"
#include "framework/Client.h"
#include "framework/Facade.h"
#include "framework/SDKBase.h"
#include "framework/SDKManager.h"
#include "framework/Singleton.h"
#include "support/Harness.h"

namespace zentik::framework {
namespace {

// A probe that notes what is visible at two moments, in the constructor and in the init hook, so
// the test can check the order of creation steps afterwards. The private constructor leaves
// creation to the befriended Singleton base.
class Tally : public Singleton<Tally> {
  public:
    void OnSingletonInit() override {
        // The instance must already be stored when this hook runs; otherwise the nested
        // getInstance() could not return this same object.
        sameObjectDuringInit = &getInstance() == this;
        nameDuringInit = mediatorName();
        registeredDuringInit = Facade::getInstance().HasMediator("Tally");
    }
    std::string SingletonName() override { return "Tally"; }

    std::string nameAtConstruction;
    std::string nameDuringInit;
    bool sameObjectDuringInit = false;
    bool registeredDuringInit = false;

  private:
    friend class Singleton<Tally>;
    // The name from SingletonName() is not applied yet at this point, so this reads the default
    // "Mediator".
    Tally() { nameAtConstruction = mediatorName(); }
};

TEST(SingletonTest, CreatedOnceThenNamedRegisteredAndInitialisedInThatOrder) {
    Tally& tally = Tally::Instance();
    EXPECT_EQ(&Tally::getInstance(), &tally);
    EXPECT_EQ(tally.nameAtConstruction, "Mediator");
    EXPECT_EQ(tally.nameDuringInit, "Tally");
    EXPECT_TRUE(tally.registeredDuringInit);
    EXPECT_TRUE(tally.sameObjectDuringInit);
    // The cast brings both sides to the IMediator base, whose address may differ from that of the
    // whole object.
    EXPECT_EQ(Facade::getInstance().RetrieveMediator("Tally").get(), static_cast<IMediator*>(&tally));
}

TEST(SDKManagerTest, OneInitialisedManagerRegisteredUnderItsName) {
    sdk::SDKManager& manager = sdk::SDKManager::Instance();
    EXPECT_EQ(&sdk::SDKManager::Instance(), &manager);
    EXPECT_TRUE(manager.isInitialized());
    EXPECT_EQ(Facade::getInstance().RetrieveMediator("SDKManager").get(), static_cast<IMediator*>(&manager));
    // No adapters: the fan-out reaches nobody.
    manager.OnPause();
    manager.OnResume();
    manager.OnUpdate();
    manager.OnDestroy();
}

TEST(SDKManagerTest, OnlyTheFirstAdapterIsRegistered) {
    auto first = sdk::SDKBase::Create();
    // Create() registers the adapter by itself. The name "SDK" is taken by then, so lookups go on
    // returning the first adapter.
    auto second = sdk::SDKBase::Create();
    EXPECT_EQ(first->mediatorName(), "SDK");
    EXPECT_EQ(Facade::getInstance().RetrieveMediator("SDK"), first);
    EXPECT_NE(Facade::getInstance().RetrieveMediator("SDK"), second);
}

TEST(ClientTest, WakeStartsTheManagerAndKeepsTheObjectAcrossSceneLoads) {
    test::Harness harness;
    ASSERT_TRUE(engine::TypeRegistry::Has("Client"));
    // Proves that the manager does not exist yet, so its presence further down is due to the
    // Client.
    EXPECT_FALSE(Facade::getInstance().HasMediator("SDKManager"));

    engine::SceneObject* object = harness.scene().CreateObject("Main");
    object->AddComponent(engine::TypeRegistry::Create("Client"));
    harness.scene().CreateObject("Level");
    EXPECT_TRUE(Facade::getInstance().HasMediator("SDKManager"));
    EXPECT_TRUE(Facade::getInstance().HasMediator("1"));  // the Client's own mediator

    harness.scene().SendApplicationPause(true);
    harness.scene().SendApplicationPause(false);
    harness.Step(2);
    harness.scene().SendApplicationQuit();
    harness.scene().DestroyAllExceptKept();
    // Two roots were made, "Main" and "Level". One left over means that the Client marked its own
    // object as kept.
    ASSERT_EQ(harness.scene().roots().size(), 1u);
    EXPECT_EQ(harness.scene().roots()[0], object);
    EXPECT_TRUE(sdk::SDKManager::Instance().isInitialized());
}

}  // namespace
}  // namespace zentik::framework
