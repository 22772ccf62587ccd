/*
 * Enters the gameplay component classes in the engine's type registry, each under a string key.
 */
#include "gameplay/GameplayTypes.h"

#include "engine/data/TypeRegistry.h"
#include "gameplay/Block.h"
#include "gameplay/Center.h"
#include "gameplay/Check.h"
#include "gameplay/DestroySelf.h"
#include "gameplay/EditorManager.h"
#include "gameplay/GameManager.h"
#include "gameplay/PickupEffects.h"
#include "gameplay/Player.h"
#include "gameplay/UnpauseParticleSystem.h"
#include "gameplay/Wall.h"

// Each call ties a class, as template argument, to the key given as its string. The two are
// written separately, so renaming a class leaves its key as it was until the string is edited too.
void RegisterGameplayTypes() {
    using engine::TypeRegistry;
    TypeRegistry::Register<Block>("Block");
    TypeRegistry::Register<Center>("Center");
    TypeRegistry::Register<Check>("Check");
    TypeRegistry::Register<GameManager>("GameManager");
    TypeRegistry::Register<Player>("Player");
    TypeRegistry::Register<PickupEffects>("PickupEffects");
    TypeRegistry::Register<Wall>("Wall");
    TypeRegistry::Register<DestroySelf>("DestroySelf");
    TypeRegistry::Register<EditorManager>("EditorManager");
    TypeRegistry::Register<UnpauseParticleSystem>("UnpauseParticleSystem");
}
