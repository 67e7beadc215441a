#pragma once
// Identifies a script operation by its member-function pointer, so that scheduled calls are cancelled by
// the operation itself rather than by a name that a typo could get wrong.
#include <array>
#include <cstring>
#include <typeindex>

namespace engine {

class OpKey {
public:
    template <class S, class M>
    static OpKey of(M S::*op) {
        static_assert(sizeof(op) <= sizeof(Bytes), "member pointer larger than expected");
        OpKey key(typeid(op));
        std::memcpy(key.bytes_.data(), &op, sizeof(op));
        return key;
    }

    bool operator==(const OpKey& other) const { return type_ == other.type_ && bytes_ == other.bytes_; }

private:
    using Bytes = std::array<unsigned char, 2 * sizeof(void*)>;
    explicit OpKey(std::type_index type) : type_(type), bytes_{} {}
    std::type_index type_;
    Bytes bytes_;
};

}  // namespace engine
