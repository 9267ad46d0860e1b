#pragma once
// Registers what must exist before the first scene: the auto-created managers (AppVersion,
// Device, StateMachineUpdater, in that order) and the singleton assets "BuildHelpersSetting"
// and "ScriptingSymbolManaged". Call once at start-up, before the first load; later calls do
// nothing (the registry outlives test resets).
namespace CorvaneTools::Core::Helpers {

void InstallStartupSingletons();

}  // namespace CorvaneTools::Core::Helpers
