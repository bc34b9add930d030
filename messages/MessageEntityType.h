/*
 * Holds the numbers and JSON key names that describe a list envelope, as compile-time constants
 * with no state behind them.
 */
#pragma once

#include <cstdint>
#include <string_view>

namespace CommonLibrary {

// Constants of the envelope every list travels in.
struct MessageEntityType {
    // Deleted so that the struct is only a scope for constants and no object of it can be made.
    MessageEntityType() = delete;

    // Entity and element kinds share one run of numbers, 1 to 5 and 6 to 13, so no value can mean
    // both: a list is 3 as an entity and 13 as an element.
    static constexpr std::int32_t ENTITY_TYPE_ARRAY = 1;
    static constexpr std::int32_t ENTITY_TYPE_DOUBLE_ARRAY = 2;
    static constexpr std::int32_t ENTITY_TYPE_LIST = 3;
    static constexpr std::int32_t ENTITY_TYPE_MAP = 4;
    static constexpr std::int32_t ENTITY_TYPE_EMBEDDED_MSG = 5;
    static constexpr std::int32_t ELEMENT_TYPE_INTEGER = 6;
    static constexpr std::int32_t ELEMENT_TYPE_LONG = 7;
    static constexpr std::int32_t ELEMENT_TYPE_FLOAT = 8;
    static constexpr std::int32_t ELEMENT_TYPE_DOUBLE = 9;
    static constexpr std::int32_t ELEMENT_TYPE_BOOLEAN = 10;
    static constexpr std::int32_t ELEMENT_TYPE_STRING = 11;
    static constexpr std::int32_t ELEMENT_TYPE_OBJECT = 12;
    static constexpr std::int32_t ELEMENT_TYPE_LIST = 13;

    static constexpr std::string_view TAG_ENTITY_TYPE = "entityType";
    static constexpr std::string_view TAG_ELEMENT_TYPE = "elementType";
    static constexpr std::string_view TAG_CLASS_ID = "messageType";
    static constexpr std::string_view INNER_TAG_JSON_OBJ = "jsonObj";
    static constexpr std::string_view INNER_TAG_CLASS_ID = "classID";
};

}  // namespace CommonLibrary
