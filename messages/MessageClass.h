#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace CommonLibrary {

class AbstractMessage;
struct MessageClass;

// The value kinds a message property can hold.
enum class ValueKind : std::uint8_t { Int32, Int64, Float, Double, Bool, String, Object, List };

// How the codec reaches a std::optional<T> that holds a nested message of class T.
struct ObjectSlot {
    const AbstractMessage* (*get)(const void* slot);  // null when unset
    AbstractMessage* (*emplace)(void* slot);          // a freshly constructed T
};

// How the codec reaches a std::optional<std::vector<E>>.
struct ListSlot {
    std::size_t elementSize;
    bool (*present)(const void* slot);
    const void* (*data)(const void* slot, std::size_t& size);  // the elements of a set list
    void* (*assign)(void* slot, std::size_t size);             // `size` fresh elements
    void (*reset)(void* slot);
};

// The declared type of a property or list element. Scalars are plain values; strings are
// std::optional<std::string>, nested messages std::optional<T>, lists std::optional<std::vector<E>>.
struct ValueType {
    ValueKind kind;
    const ValueType* element = nullptr;                // List: the element type
    const MessageClass& (*declaredClass)() = nullptr;  // Object
    const ObjectSlot* object = nullptr;                // Object
    const ListSlot* list = nullptr;                    // List
};

enum class FieldMode : std::uint8_t {
    Plain,
    // Kept locally, never written.
    LocalOnly,
    // A list read from its envelope's "jsonObj" as it stands: no element type is looked at.
    BareList,
    // A list whose envelope may be missing altogether: it then reads as an empty list.
    OptionalList,
};

// One property in a class's property order, with where it lives in an object.
struct Field {
    std::string_view name;  // JSON key when writing
    std::string_view key;   // JSON key when reading
    const ValueType* type;
    void* (*slot)(AbstractMessage&);
    const void* (*constSlot)(const AbstractMessage&);
    FieldMode mode = FieldMode::Plain;
};

// What the codec knows of a message class: its names, its identifier and all its properties,
// inherited ones first.
struct MessageClass {
    std::string_view name;
    std::string_view nameSpace;
    std::int32_t classID;
    std::span<const Field> fields;
    std::unique_ptr<AbstractMessage> (*create)();
};

inline constexpr ValueType kInt32Type{ValueKind::Int32};
inline constexpr ValueType kInt64Type{ValueKind::Int64};
inline constexpr ValueType kFloatType{ValueKind::Float};
inline constexpr ValueType kDoubleType{ValueKind::Double};
inline constexpr ValueType kBoolType{ValueKind::Bool};
inline constexpr ValueType kStringType{ValueKind::String};

}  // namespace CommonLibrary
