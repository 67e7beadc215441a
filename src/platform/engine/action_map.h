#pragma once
// Which of the player's inputs stand for each named action ("Handbrake", "Horn"): keys by the names Input
// uses ("Space", "LeftShift") and gamepad inputs ("PadA", "PadRightTrigger"). Scripts ask Input about an
// action instead of a key, so that the player can move it to another key. An action nobody bound stands
// for the key of its own name, so a script may also name a plain key.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ActionMap {
public:
    // Replaces what `action` stood for; empty names are left out.
    void bind(const std::string& action, std::vector<std::string> inputs);

    bool isBound(std::string_view action) const { return inputs_.find(action) != inputs_.end(); }
    // What stands for `action`: its bound inputs, or the key of its own name.
    std::vector<std::string> inputsOf(std::string_view action) const;
    // Whether pressing `input` does `action`.
    bool stands(std::string_view input, std::string_view action) const;
    // Every bound action, in name order.
    std::vector<std::string> actions() const;

private:
    std::map<std::string, std::vector<std::string>, std::less<>> inputs_;
};

}  // namespace engine
