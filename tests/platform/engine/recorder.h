/*
 * Turns each hook into one line of text made of a label, a dot and a word, so that tests can
 * compare lists of strings. Recorders that share a journal append to the same list, which
 * therefore shows the order across scripts. linesOf narrows it to one of them, and a prefix such
 * as "A." with its dot keeps out longer labels.
 */
#pragma once
// A script that writes every hook it hears into a shared journal, for tests of the engine's order rules.
#include <string>
#include <vector>

#include "platform/engine/engine.h"

struct Journal {
    std::vector<std::string> lines;
    void add(std::string line) { lines.push_back(std::move(line)); }
    void clear() { lines.clear(); }
};

class Recorder : public engine::SceneScript {
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    void onUpdate() override { note("update"); }
    void onLateUpdate() override { note("late"); }
    void onPhysicsStep() override { note("physics"); }
    void onGui() override { note("gui"); }
    void onDestroy() override { note("destroy"); }
    void onTriggerEnter(const engine::TriggerEvent& e) override { note("trigger-enter " + e.other->name()); }
    void onTriggerExit(const engine::TriggerEvent& e) override { note("trigger-exit " + e.other->name()); }
    void onCollision(const engine::CollisionEvent& e) override { note("collision " + e.otherTag); }
    // One hook gives two different words, depending on the flag.
    void onAppPause(bool paused) override { note(paused ? "pause" : "resume"); }

    void Ping() { note("Ping"); }
    void describe(engine::Inspector& in) override;

private:
    void note(const std::string& what) { journal_.add(label_ + "." + what); }
    // Held by reference, so the journal must outlive the script, including its onDestroy.
    Journal& journal_;
    std::string label_;
};

// Lines of the journal that start with a prefix, in order.
std::vector<std::string> linesOf(const Journal& journal, const std::string& prefix);
