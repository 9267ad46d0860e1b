#pragma once
// Placeholder for the analytics event builder: only what the profile's money events use.
namespace CorvaneTools::Emberlinks {

class Emberlink {
public:
    enum class EconomyStatus { Earn = 0, Spend = 1 };
};

}  // namespace CorvaneTools::Emberlinks
