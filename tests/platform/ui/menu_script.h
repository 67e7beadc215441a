#pragma once
// A script with the kinds of operations menus bind to their widgets; each call is recorded as
// ["Operation", args...] so tests can compare what ran, in order.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/inspector.h"
#include "platform/engine/scene_script.h"

class MenuScript : public engine::SceneScript {
public:
    void RestartBtnClicked() { calls.push_back(engine::json::array({"RestartBtnClicked"})); }
    void Choose(std::string level) { calls.push_back(engine::json::array({"Choose", level})); }
    void SetMusic(bool on) { calls.push_back(engine::json::array({"SetMusic", on})); }
    void SetVolume(float volume) { calls.push_back(engine::json::array({"SetVolume", volume})); }
    // Fails the way script code fails: through a reference that was never filled in.
    void Broken() { missing->name(); }

    void describe(engine::Inspector& in) override {
        in.op("RestartBtnClicked", &MenuScript::RestartBtnClicked);
        in.op("Choose", &MenuScript::Choose);
        in.op("SetMusic", &MenuScript::SetMusic);
        in.op("SetVolume", &MenuScript::SetVolume);
        in.op("Broken", &MenuScript::Broken);
    }

    engine::json calls = engine::json::array();
    engine::Ref<engine::Entity> missing;
};
