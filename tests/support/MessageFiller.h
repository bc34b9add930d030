/*
 * Walks a message's field table and writes a generated value into each slot. object() visits the
 * fields and value() picks the value by kind, calling back into object() or itself for nested
 * data. Both share seed_, which rises at every slot, containers included, so the results depend on
 * visiting order and a reused filler carries on counting.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "messages/AbstractMessage.h"
#include "messages/MessageClass.h"

namespace testsupport {

// Fills every property of a message with values that differ from field to field, through the
// same field lists the codec walks. Nested records and lists go four levels deep.
class MessageFiller {
  public:
    void object(CommonLibrary::AbstractMessage& message, int depth) {
        for (const CommonLibrary::Field& field : message.messageClass().fields) {
            value(*field.type, field.slot(message), depth);
        }
    }

  private:
    // Nothing is checked here: T must be the slot's real type.
    template <class T>
    static T& as(void* slot) {
        return *static_cast<T*>(slot);
    }

    void value(const CommonLibrary::ValueType& type, void* slot, int depth) {
        using CommonLibrary::ValueKind;
        const int n = ++seed_;
        switch (type.kind) {
            case ValueKind::Int32:
                as<std::int32_t>(slot) = (n % 2 ? -1 : 1) * (n * 7919 % 2000000000);
                return;
            case ValueKind::Int64:
                // Even n gives an odd number above 2^53, such as 9007199254740995 for n = 2, which
                // a double cannot hold, so a codec passing through double would change it.
                as<std::int64_t>(slot) = 9007199254740993LL * (n % 2 ? -1 : 1) + n;
                return;
            case ValueKind::Float:
                as<float>(slot) = static_cast<float>(n) * 0.37f;
                return;
            case ValueKind::Double:
                as<double>(slot) = static_cast<double>(n) / 7.0;
                return;
            case ValueKind::Bool:
                as<bool>(slot) = n % 2 == 0;
                return;
            case ValueKind::String:
                // Every third string adds a multi-byte character and a quote, to exercise UTF-8
                // and escaping.
                as<std::optional<std::string>>(slot) =
                    "s" + std::to_string(n) + (n % 3 ? "" : " \xE2\x82\xB9\"");
                return;
            case ValueKind::Object:
                // The limit also ends the recursion for types that contain themselves.
                if (depth < 4)
                    object(*type.object->emplace(slot), depth + 1);
                return;
            case ValueKind::List: {
                // At the limit the list is assigned empty, so the loop below must not touch any
                // element.
                auto* data = static_cast<char*>(type.list->assign(slot, depth < 4 ? 2 : 0));
                for (std::size_t i = 0; depth < 4 && i < 2; ++i) {
                    value(*type.element, data + i * type.list->elementSize, depth + 1);
                }
                return;
            }
        }
    }

    int seed_ = 0;
};

}  // namespace testsupport
