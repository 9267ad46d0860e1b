/*
 * Plays a shield's hit reaction, with its sound limited by a minimum delay, and destroys the
 * attached physics entity along with the component.
 */
#include "battle/zone/Shield.h"

#include "engine/time/Time.h"

void Shield::OnFirstFrame() {
    world = manager = &engine::World::Default();
}

void Shield::OnDestroyed() {
    // The shield's body goes with its object.
    if (!entityAttached.IsNull() && engine::World::HasDefault()) engine::World::Default().Destroy(entityAttached);
}

void Shield::BeenHit() {
    ++hitCount;
    if (anim) anim->SetTrigger("Hit");
    CorvaneTools::SoundManager::Sound* sound = shieldHitSound.Get();
    const double now = engine::Time::GameTime();
    // With a delay of 0.1, hits at 5.00 and 5.05 s give two animations but one sound. The far
    // negative start value lets the first hit sound.
    if (sound && now - lastSoundTime > double(minDelayBetweenSound)) {
        sound->PlayOneShot(1.0f);
        lastSoundTime = now;
    }
}
