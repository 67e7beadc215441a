#pragma once
// An event of a widget (a click, a new value): first the handlers the scene bound, then the plain listeners
// engine code added, each in the order added. A fault in one ends only that one, with an error line, and
// the rest still run.
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/json_codec.h"
#include "platform/ui/ui_handler.h"

namespace engine {

// Writes the error line for a listener of `owner`'s event that failed.
void reportUiListenerFault(const Component& owner, std::string_view event, std::exception_ptr error);

template <class... Value>
class UiEvent {
    static_assert(sizeof...(Value) <= 1, "a widget event carries at most one value");

public:
    using Listener = std::function<void(const Value&...)>;

    // Throws an EngineError when the target cannot take the call (see UiHandler::check).
    void add(UiHandler handler) {
        handler.check(sizeof...(Value) == 1);
        handlers_.push_back(std::move(handler));
    }
    void add(Ref<SceneScript> target, std::string operation, json args = json::array()) {
        add(UiHandler{std::move(target), std::move(operation), std::move(args)});
    }
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    const std::vector<UiHandler>& handlers() const { return handlers_; }

    void invoke(const Component& owner, std::string_view event, const Value&... value) const {
        // Copies, so that a handler may bind more handlers to this same event while it runs.
        std::vector<UiHandler> handlers = handlers_;
        std::vector<Listener> listeners = listeners_;
        if constexpr (sizeof...(Value) == 0) {
            for (const UiHandler& handler : handlers) handler.run(nullptr);
        } else {
            json carried = (JsonCodec<Value>::toJson(value), ...);
            for (const UiHandler& handler : handlers) handler.run(&carried);
        }
        for (const Listener& listener : listeners) {
            try {
                listener(value...);
            } catch (...) {
                reportUiListenerFault(owner, event, std::current_exception());
            }
        }
    }

private:
    std::vector<UiHandler> handlers_;
    std::vector<Listener> listeners_;
};

}  // namespace engine
