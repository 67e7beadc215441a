#pragma once
// The automation driver's commands, registered in groups (see each .cpp).
namespace app {

class Driver;

void addTimeCommands(Driver& driver);    // frames, advance, until, state, load
void addScriptCommands(Driver& driver);  // find, scripts, get, set, call
void addInputCommands(Driver& driver);   // click, toggle, pointer, key, axis, trigger, collide, pause
void addDeviceCommands(Driver& driver);  // network, clock, screen, prefs.*, log, urls, notifications, screenshot
void addAdCommands(Driver& driver);      // ads, ads.fill, ads.finish
void addVehicleCommands(Driver& driver);  // vehicle

}  // namespace app
