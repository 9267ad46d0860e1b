/*
 * Gathers the start-up registrations in one function, so their order is set by the order of the
 * lines below.
 */
#include "foundation/core/helpers/StartupSingletons.h"

#include "foundation/core/helpers/AppVersion.h"
#include "foundation/core/helpers/Device.h"
#include "foundation/core/helpers/StateMachineUpdater.h"
#include "foundation/core/singletons/SingletonAsset.h"
#include "foundation/core/singletons/SingletonAutoInitialize.h"
#include "foundation/utils/BuildHelpers.h"

namespace CorvaneTools::Core::Helpers {

void InstallStartupSingletons() {
    // Lasts for the whole process and is never cleared, so a repeated call cannot register the
    // same types twice.
    static bool installed = false;
    if (installed) return;
    installed = true;
    using namespace DesignPatterns;
    RegisterAutoInitialize<AppVersion>();
    RegisterAutoInitialize<Device>();
    // The longer qualification is needed because a bare Helpers would also match the enclosing
    // Core::Helpers namespace.
    RegisterAutoInitialize<DesignPatterns::Helpers::StateMachineUpdater>();
    RegisterSingletonAsset<Tinkerkit::BuildSetting>();
    RegisterSingletonAsset<Tinkerkit::ScriptingSymbolManaged>();
}

}  // namespace CorvaneTools::Core::Helpers
