#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "messages/AbstractMessage.h"
#include "messages/JavaWrapper.h"
#include "messages/MessageClass.h"

namespace testsupport {

// Fills every property of a message with values that differ from field to field, through the
// same field lists the codec walks. Nested records and lists go four levels deep. Given one
// integer, every int64 field takes it and every int32 field its like in 32 bits (the ends of the
// range, -1, and 2^62+1 as 2^30+1).
class MessageFiller {
  public:
    MessageFiller() = default;
    explicit MessageFiller(std::int64_t everyInteger) : everyInteger_(everyInteger) {}
    // Every list of the message itself takes that many entries, each of them filled shallowly.
    MessageFiller& withLongLists(std::size_t entries) {
        longLists_ = entries;
        return *this;
    }
    static std::int32_t in32Bits(std::int64_t v) {
        if (v == INT64_MAX || v == INT64_MIN)
            return v > 0 ? INT32_MAX : INT32_MIN;
        return v == (std::int64_t{1} << 62) + 1 ? (1 << 30) + 1 : static_cast<std::int32_t>(v);
    }

    void object(CommonLibrary::AbstractMessage& message, int depth) {
        for (const CommonLibrary::Field& field : message.messageClass().fields) {
            value(*field.type, field.slot(message), depth);
        }
    }

  private:
    template <class T>
    static T& as(void* slot) {
        return *static_cast<T*>(slot);
    }

    void value(const CommonLibrary::ValueType& type, void* slot, int depth) {
        using CommonLibrary::ValueKind;
        const int n = ++seed_;
        switch (type.kind) {
            case ValueKind::Int32:
                as<std::int32_t>(slot) =
                    everyInteger_ ? in32Bits(*everyInteger_) : (n % 2 ? -1 : 1) * (n * 7919 % 2000000000);
                return;
            case ValueKind::Int64:
                as<std::int64_t>(slot) = everyInteger_.value_or(9007199254740993LL * (n % 2 ? -1 : 1) + n);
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
                as<std::optional<std::string>>(slot) =
                    "s" + std::to_string(n) + (n % 3 ? "" : " \xE2\x82\xB9\"");
                return;
            case ValueKind::Object:
                if (depth < 4)
                    object(*type.object->emplace(slot), depth + 1);
                return;
            case ValueKind::List: {
                const bool longList = depth == 0 && longLists_ > 0;
                const std::size_t count = longList ? longLists_ : depth < 4 ? 2 : 0;
                auto* data = static_cast<char*>(type.list->assign(slot, count));
                for (std::size_t i = 0; i < count; ++i) {
                    value(*type.element, data + i * type.list->elementSize, longList ? 3 : depth + 1);
                }
                return;
            }
        }
    }

    int seed_ = 0;
    std::optional<std::int64_t> everyInteger_;
    std::size_t longLists_ = 0;
};

using Classes = std::span<const CommonLibrary::MessageClass* const>;

// A list as the server wraps it, for hand-written frames; without items there is no "jsonObj".
inline std::string listEnvelope(int elementType, const std::optional<std::string>& items,
                                std::int32_t messageType = 0) {
    std::string out = "{\"entityType\":3,\"messageType\":" + std::to_string(messageType) +
                      ",\"elementType\":" + std::to_string(elementType);
    if (items)
        out += ",\"jsonObj\":" + *items;
    return out + "}";
}

inline bool writes(const std::string& json, const CommonLibrary::Field& field) {
    return json.find("\"" + std::string(field.name) + "\":") != std::string::npos;
}

// Each class filled through its field lists writes every field but the local ones, reads back
// from its JSON (as the server would send it) and writes the same text again.
inline void expectEveryClassRoundTrips(Classes classes,
                                       const std::function<std::string(std::string)>& asServerWrites = {}) {
    using CommonLibrary::FieldMode;
    for (const CommonLibrary::MessageClass* messageClass : classes) {
        SCOPED_TRACE(std::string(messageClass->name));
        const auto original = messageClass->create();
        ASSERT_EQ(&original->messageClass(), messageClass);
        MessageFiller().object(*original, 0);
        const std::string json = original->toJSON();
        for (const CommonLibrary::Field& field : messageClass->fields)
            EXPECT_EQ(writes(json, field), field.mode != FieldMode::LocalOnly) << field.name;
        const auto back =
            CommonLibrary::JavaWrapper::read(asServerWrites ? asServerWrites(json) : json, *messageClass);
        EXPECT_EQ(back->toJSON(), json);
        EXPECT_EQ(back->classID, original->classID);
    }
}

// A fresh message carries its class identifier, receiver and player 0, and writes only its
// numbers and flags.
inline void expectFreshMessagesCarryOnlyNumbersAndBools(Classes classes) {
    using CommonLibrary::ValueKind;
    for (const CommonLibrary::MessageClass* messageClass : classes) {
        SCOPED_TRACE(std::string(messageClass->name));
        const auto message = messageClass->create();
        EXPECT_EQ(message->classID, messageClass->classID);
        EXPECT_EQ(message->receiverID, 0);
        EXPECT_EQ(message->playerID, 0);
        const std::string json = message->toJSON();
        EXPECT_EQ(json.rfind("{\"classID\":" + std::to_string(messageClass->classID) + ",", 0), 0u);
        for (const CommonLibrary::Field& field : messageClass->fields) {
            const bool scalar = field.type->kind != ValueKind::String &&
                                field.type->kind != ValueKind::Object && field.type->kind != ValueKind::List;
            EXPECT_EQ(writes(json, field), scalar && field.mode != CommonLibrary::FieldMode::LocalOnly)
                << field.name;
        }
    }
}

// A game catalogue's constants: each is named after its class in upper case, carries that
// class's identifier and lies in the game's identifier group, and `findClass` answers each of
// the catalogue's classes by its identifier. Gives the names of the classes no constant names.
template <class Entries>
std::set<std::string> expectConstantsNameTheirClasses(
    Classes classes, const Entries& constants, std::int32_t group,
    const CommonLibrary::MessageClass* (*findClass)(std::int32_t)) {
    std::map<std::string, const CommonLibrary::MessageClass*> byUpperName;
    for (const CommonLibrary::MessageClass* c : classes) {
        std::string upper(c->name);
        for (char& ch : upper)
            ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
        byUpperName[upper] = c;
        EXPECT_EQ(findClass(c->classID), c) << c->name;
    }
    std::set<std::string> without;
    for (const CommonLibrary::MessageClass* c : classes)
        without.insert(std::string(c->name));
    for (const auto& [name, value] : constants) {
        SCOPED_TRACE(std::string(name));
        const auto it = byUpperName.find(std::string(name));
        if (it == byUpperName.end()) {
            ADD_FAILURE() << "no class named after the constant";
            continue;
        }
        EXPECT_EQ(it->second->classID, value);
        EXPECT_EQ(value >> 16, group);
        without.erase(std::string(it->second->name));
    }
    return without;
}

// What every game catalogue owes: its classes in its own namespace, each round-tripping, each
// fresh message writing only its numbers and flags, and its constants naming its classes.
template <class Entries>
std::set<std::string> expectGameCatalogue(Classes classes, std::string_view nameSpace,
                                          const Entries& constants, std::int32_t group,
                                          const CommonLibrary::MessageClass* (*findClass)(std::int32_t)) {
    for (const CommonLibrary::MessageClass* messageClass : classes)
        EXPECT_EQ(messageClass->nameSpace, nameSpace) << messageClass->name;
    expectEveryClassRoundTrips(classes);
    expectFreshMessagesCarryOnlyNumbersAndBools(classes);
    return expectConstantsNameTheirClasses(classes, constants, group, findClass);
}

}  // namespace testsupport
