/*
 * Offers a set of fields and methods to the tuning overlay and logs what arrives when the methods
 * are run. TesselMembers hands over each method with a callback and, where it has parameters,
 * their kinds; the callback unpacks the arguments by position and calls the method. Enums also
 * need the name tables, which EnumNames returns for the type of its argument.
 */
#include "devtools/demos/Dummy.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "engine/core/Log.h"
#include "engine/time/Time.h"

namespace CorvaneTools::Tessel::Demos {
namespace {

constexpr std::array<engine::EnumName<Dummy::Animal>, 3> kAnimals{{
    {Dummy::Animal::DOG, "DOG"}, {Dummy::Animal::CAT, "CAT"}, {Dummy::Animal::HORSE, "HORSE"}}};
constexpr std::array<engine::EnumName<Dummy::LogType>, 5> kLogTypes{{{Dummy::LogType::Error, "Error"},
                                                                     {Dummy::LogType::Assert, "Assert"},
                                                                     {Dummy::LogType::Warning, "Warning"},
                                                                     {Dummy::LogType::Log, "Log"},
                                                                     {Dummy::LogType::Exception, "Exception"}}};

std::string Text(const glm::vec2& p) { return ValueText(Value(p)); }
std::string Text(const glm::vec3& p) { return ValueText(Value(p)); }

}  // namespace

// The unnamed parameter only picks the overload by its type. The span refers to a table with
// static storage, so it stays valid after the call.
std::span<const engine::EnumName<Dummy::Animal>> EnumNames(Dummy::Animal) { return kAnimals; }
std::span<const engine::EnumName<Dummy::LogType>> EnumNames(Dummy::LogType) { return kLogTypes; }

void Dummy::TesselMembers(Members& m) {
    const Command marked;
    m.Method("LogTime", [this] { LogTime(); });
    // The order of the list is the index read below: message is 0 and capsLock is 1. Reordering
    // one without the other would read an argument as the wrong type. The callback holds this, so
    // it may run only while the component lives.
    m.Method("LogMessage", marked,
             {Parameter::Of<std::string>("message"), Parameter::Of<bool>("capsLock")},
             [this](const Arguments& a) { LogMessage(a.String(0), a.Bool(1)); });
    m.Method("Restart", [this] { Restart(); });
    // An enum argument is read as its number and cast back, so 2 becomes Warning.
    m.Method("Log", marked, {Parameter::Of<LogType>("logType")},
             [this](const Arguments& a) { Log(static_cast<LogType>(a.Enum(0))); });
    m.Method("GoTo", marked, {Parameter::Of<int>("index")}, [this](const Arguments& a) { GoTo(a.Int(0)); });
    m.Method("TeleportCoord", marked, {Parameter::Of<glm::vec2>("coord")},
             [this](const Arguments& a) { TeleportCoord(a.Vector2(0)); });
    m.Method("TeleportPos", marked, {Parameter::Of<glm::vec3>("pos")},
             [this](const Arguments& a) { TeleportPos(a.Vector3(0)); });
    m.Method("LogAnimal", marked, {Parameter::Of<Animal>("animal")},
             [this](const Arguments& a) { LogAnimal(static_cast<Animal>(a.Enum(0))); });
    m.Field("dead", dead, marked);
    m.Field("index", index, marked);
    m.Field("health", health, marked);
    m.Field("message", message, marked);
    m.Field("animal", animal, marked);
}

void Dummy::LogTime() { engine::Log::Info(std::to_string(engine::Time::GameTime())); }

void Dummy::LogMessage(const std::string& text, bool capsLock) {
    std::string shown = text;
    // ("hi", true) logs "HI True" and ("hi", false) logs "hi False". The characters go through
    // unsigned char because toupper is undefined for negative values other than EOF.
    if (capsLock)
        std::transform(shown.begin(), shown.end(), shown.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    engine::Log::Info(shown + " " + (capsLock ? "True" : "False"));
}

void Dummy::Restart() { engine::Log::Info("Restart()"); }

void Dummy::Log(LogType type) {
    switch (type) {
        case LogType::Error: engine::Log::Error("Error something..."); break;
        case LogType::Warning: engine::Log::Warning("Warning something..."); break;
        case LogType::Log: engine::Log::Info("Logging something..."); break;
        // Assert and Exception end here and log nothing.
        default: break;
    }
}

void Dummy::GoTo(int level) { engine::Log::Info("Going to level " + std::to_string(level)); }
void Dummy::TeleportCoord(glm::vec2 point) { engine::Log::Info("Teleport player at " + Text(point)); }
void Dummy::TeleportPos(glm::vec3 point) { engine::Log::Info("Teleport player at " + Text(point)); }
void Dummy::LogAnimal(Animal value) { engine::Log::Info(ValueText(MakeEnumValue(value))); }

}  // namespace CorvaneTools::Tessel::Demos
