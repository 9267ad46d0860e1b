#pragma once
// Sample targets of the tuning overlay: every kind of field and methods with arguments,
// each of which only logs. Placed in no game scene.
#include <span>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "devtools/overlay/Tessel.h"
#include "engine/core/Component.h"

namespace CorvaneTools::Tessel::Demos {

class Dummy : public engine::Component, public Target {
public:
    enum class Animal { DOG = 0, CAT = 1, HORSE = 2 };
    enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

    bool dead = false;
    int index = 0;
    float health = 0.0f;
    std::string message;
    Animal animal = Animal::CAT;

    void TesselMembers(Members& members) override;

    void LogTime();
    void LogMessage(const std::string& text, bool capsLock);
    void Restart();
    void Log(LogType type);
    void GoTo(int level);
    void TeleportCoord(glm::vec2 point);
    void TeleportPos(glm::vec3 point);
    void LogAnimal(Animal value);
};

std::span<const engine::EnumName<Dummy::Animal>> EnumNames(Dummy::Animal);
std::span<const engine::EnumName<Dummy::LogType>> EnumNames(Dummy::LogType);

class Dummy2 : public engine::Component, public Target {
public:
    float euh = 0.0f;
    void TesselMembers(Members& members) override { members.Field("euh", euh, Command()); }
};

}  // namespace CorvaneTools::Tessel::Demos
