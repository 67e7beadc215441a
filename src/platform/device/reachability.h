#pragma once
// Whether the game may reach the network. Reachable unless tests or the automation driver say otherwise.
namespace engine {

class Reachability {
public:
    bool reachable() const { return reachable_; }
    void setReachable(bool reachable) { reachable_ = reachable; }

private:
    bool reachable_ = true;
};

}  // namespace engine
