/*
 * Wraps a vector so that both index operators pass through one range check, while iterators and
 * items() reach the vector directly, without it.
 */
#pragma once
// A list set in a scene (waypoints, levels, vehicles): indexing outside it raises an EngineError that
// ends the operation, rather than reading past the end.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/engine/engine_error.h"

namespace engine {

template <class T>
class SceneList {
public:
    SceneList() = default;
    SceneList(std::initializer_list<T> items) : items_(items) {}
    explicit SceneList(std::vector<T> items) : items_(std::move(items)) {}

    T& operator[](long long index) { return items_[checkedIndex(index)]; }
    const T& operator[](long long index) const { return items_[checkedIndex(index)]; }

    int size() const { return static_cast<int>(items_.size()); }
    bool empty() const { return items_.empty(); }
    // Growth may move the elements, so references and iterators taken earlier must not be used
    // afterwards.
    void push_back(T item) { items_.push_back(std::move(item)); }
    void clear() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    std::vector<T>& items() { return items_; }
    const std::vector<T>& items() const { return items_; }

private:
    std::size_t checkedIndex(long long index) const {
        // The index stays signed and the size is cast to match, so -1 is caught as negative
        // instead of wrapping to a huge value. With three items, 0 to 2 pass while -1 and 3 throw;
        // an empty list rejects every index.
        if (index < 0 || index >= static_cast<long long>(items_.size()))
            throw EngineError("index " + std::to_string(index) + " is outside a list of " +
                              std::to_string(items_.size()) + " " + readableTypeName(typeid(T).name()));
        return static_cast<std::size_t>(index);
    }
    std::vector<T> items_;
};

}  // namespace engine
