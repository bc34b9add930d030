/*
 * Lets code that knows only void pointers reach typed message fields. member and constMember give
 * a field's address, and object and list are tables of functions that cast such an address back to
 * the optional it came from. None of these casts is checked, so the type given to a table must
 * match the field's own type exactly.
 */
#pragma once

// Building blocks of the generated field lists: typed access behind the codec's untyped slots.

#include <memory>
#include <optional>
#include <vector>

#include "messages/AbstractMessage.h"
#include "messages/MessageClass.h"

namespace CommonLibrary::slots {

template <class C, auto Member>
void* member(AbstractMessage& message) {
    return &(static_cast<C&>(message).*Member);
}

template <class C, auto Member>
const void* constMember(const AbstractMessage& message) {
    return &(static_cast<const C&>(message).*Member);
}

template <class T>
inline constexpr ObjectSlot object{
    [](const void* slot) -> const AbstractMessage* {
        // An empty optional reads as null, which keeps an absent object apart from one whose
        // fields are all defaults.
        const auto& value = *static_cast<const std::optional<T>*>(slot);
        return value ? &*value : nullptr;
    },
    [](void* slot) -> AbstractMessage* { return &static_cast<std::optional<T>*>(slot)->emplace(); },
};

// E cannot be bool, because std::vector<bool> has no element array to point to.
template <class E>
inline constexpr ListSlot list{
    sizeof(E),
    [](const void* slot) { return static_cast<const std::optional<std::vector<E>>*>(slot)->has_value(); },
    [](const void* slot, std::size_t& size) -> const void* {
        const auto& value = *static_cast<const std::optional<std::vector<E>>*>(slot);
        // Absent and empty lists both give size 0; only the has_value function above tells them
        // apart.
        size = value ? value->size() : 0;
        return value ? static_cast<const void*>(value->data()) : nullptr;
    },
    [](void* slot, std::size_t size) -> void* {
        // emplace drops the earlier elements and value-initializes `size` new ones for the caller
        // to fill in place.
        return static_cast<std::optional<std::vector<E>>*>(slot)->emplace(size).data();
    },
    [](void* slot) { static_cast<std::optional<std::vector<E>>*>(slot)->reset(); },
};

template <class T>
std::unique_ptr<AbstractMessage> create() {
    return std::make_unique<T>();
}

}  // namespace CommonLibrary::slots
