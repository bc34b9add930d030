/*
 * Converts messages to JSON and back by walking the field table of the object's runtime class.
 * Writer goes from object() to value() to envelope() or plainArray(), appending to one string.
 * Reader goes from object() to property(), then to listEnvelope(), plainList() or convert(), which
 * calls object() again for nested messages. Values are reached through untyped slot pointers, so a
 * field's declared type must match the real member. Reading parses the whole text before it
 * touches the target, then fills the target field by field.
 */
#include "messages/JavaWrapper.h"

#include <boost/json/monotonic_resource.hpp>
#include <boost/json/value.hpp>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "messages/JsonParser.h"
#include "messages/MessageEntityType.h"
#include "messages/Utf8.h"

namespace CommonLibrary {

namespace {

namespace json = boost::json;

// T must be exactly the type stored behind the slot: the cast is unchecked, and callers choose T
// from the kind in the ValueType.
template <class T>
const T& as(const void* slot) {
    return *static_cast<const T*>(slot);
}
template <class T>
T& as(void* slot) {
    return *static_cast<T*>(slot);
}

// ---- writing ----

void appendInt(std::string& out, std::int64_t value) {
    // An int64 takes at most 20 characters with its sign, so to_chars has room enough. It writes
    // no terminator; the end is r.ptr.
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

template <class F>
void appendReal(std::string& out, F value) {
    // JSON has no spelling for these; null reads back as a decode error instead of a wrong number.
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    out.append(buf, r.ptr);
}

void appendEscapedValid(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    // Start of the text not yet copied. For a"b the quote at index 1 copies a, sets run to 2 and
    // adds the escaped quote; b follows after the loop.
    std::size_t run = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Unsigned, because with a signed char the bytes of multi-byte UTF-8 would be negative and
        // be taken for control characters.
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\')
            continue;
        out.append(s.substr(run, i - run));
        run = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
    }
    out.append(s.substr(run));
}

void appendString(std::string& out, std::string_view s) {
    out += '"';
    // Escaping works byte by byte and would pass broken sequences straight into the JSON, so
    // ill-formed text is sanitized first.
    if (Utf8::isValid(s)) {
        appendEscapedValid(out, s);
    } else {
        appendEscapedValid(out, Utf8::sanitize(s));
    }
    out += '"';
}

// The key is not escaped, so property names in the field tables must not contain quotes,
// backslashes or control characters.
void appendKey(std::string& out, std::string_view key) {
    out += '"';
    out += key;
    out += "\":";
}

// Only strings, nested messages and lists can be unset. A number is never null here, not even a
// NaN, which appendReal() writes as null.
bool isNull(const ValueType& type, const void* slot) {
    switch (type.kind) {
        case ValueKind::String:
            return !as<std::optional<std::string>>(slot).has_value();
        case ValueKind::Object:
            return type.object->get(slot) == nullptr;
        case ValueKind::List:
            return !type.list->present(slot);
        default:
            return false;
    }
}

std::int32_t elementTypeOf(ValueKind kind) {
    switch (kind) {
        case ValueKind::Int32:
            return MessageEntityType::ELEMENT_TYPE_INTEGER;
        case ValueKind::Int64:
            return MessageEntityType::ELEMENT_TYPE_LONG;
        case ValueKind::Float:
            return MessageEntityType::ELEMENT_TYPE_FLOAT;
        case ValueKind::Double:
            return MessageEntityType::ELEMENT_TYPE_DOUBLE;
        case ValueKind::Bool:
            return MessageEntityType::ELEMENT_TYPE_BOOLEAN;
        case ValueKind::String:
            return MessageEntityType::ELEMENT_TYPE_STRING;
        case ValueKind::Object:
            return MessageEntityType::ELEMENT_TYPE_OBJECT;
        case ValueKind::List:
            return MessageEntityType::ELEMENT_TYPE_LIST;
    }
    return 0;
}

class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}

    void object(const AbstractMessage& message) {
        out_ += '{';
        // A flag rather than an index decides on the comma, since skipped properties must not
        // leave one behind.
        bool first = true;
        for (const Field& field : message.messageClass().fields) {
            if (field.mode == FieldMode::LocalOnly)
                continue;
            const void* slot = field.constSlot(message);
            // Unset properties are dropped here, so the null branches in value() are reached only
            // for list elements, where null holds the place and later elements keep their index.
            if (isNull(*field.type, slot))
                continue;
            if (!first)
                out_ += ',';
            first = false;
            appendKey(out_, field.name);
            value(*field.type, slot, true);
        }
        out_ += '}';
    }

  private:
    // A property value (lists in their envelope) or a list element (inner lists as plain arrays).
    void value(const ValueType& type, const void* slot, bool envelopeLists) {
        switch (type.kind) {
            case ValueKind::Int32:
                appendInt(out_, as<std::int32_t>(slot));
                return;
            case ValueKind::Int64:
                appendInt(out_, as<std::int64_t>(slot));
                return;
            case ValueKind::Float:
                appendReal(out_, as<float>(slot));
                return;
            case ValueKind::Double:
                appendReal(out_, as<double>(slot));
                return;
            case ValueKind::Bool:
                out_ += as<bool>(slot) ? "true" : "false";
                return;
            case ValueKind::String: {
                const auto& s = as<std::optional<std::string>>(slot);
                if (s) {
                    appendString(out_, *s);
                } else {
                    out_ += "null";
                }
                return;
            }
            case ValueKind::Object: {
                const AbstractMessage* nested = type.object->get(slot);
                if (nested) {
                    // The nested message starts again with enveloped lists, even when it is itself
                    // an element of a plain array.
                    object(*nested);
                } else {
                    out_ += "null";
                }
                return;
            }
            case ValueKind::List:
                if (isNull(type, slot)) {
                    out_ += "null";
                } else if (envelopeLists) {
                    envelope(type, slot);
                } else {
                    plainArray(type, slot);
                }
                return;
        }
    }

    // Elements lie side by side behind an untyped pointer, so the loop steps by elementSize bytes.
    // Passing false keeps lists directly inside this one plain too.
    void plainArray(const ValueType& type, const void* slot) {
        std::size_t n = 0;
        const auto* data = static_cast<const char*>(type.list->data(slot, n));
        out_ += '[';
        for (std::size_t i = 0; i < n; ++i) {
            if (i)
                out_ += ',';
            value(*type.element, data + i * type.list->elementSize, false);
        }
        out_ += ']';
    }

    // {"entityType":3,"messageType":M,"elementType":E,"jsonObj":[...]}; the first element alone
    // decides M and E, an empty list is always element type 12, a null first element gives no E.
    void envelope(const ValueType& type, const void* slot) {
        std::size_t n = 0;
        const auto* data = static_cast<const char*>(type.list->data(slot, n));
        const ValueType& element = *type.element;
        std::int32_t messageType = 0;
        std::optional<std::int32_t> elementType;
        // With no elements there is nothing behind data to look at, so this case must come before
        // the null test.
        if (n == 0) {
            elementType = MessageEntityType::ELEMENT_TYPE_OBJECT;
        } else if (!isNull(element, data)) {
            elementType = elementTypeOf(element.kind);
            // The number comes from the object's own classID member, not from its MessageClass.
            if (element.kind == ValueKind::Object)
                messageType = element.object->get(data)->classID;
        }
        out_ += "{\"entityType\":";
        appendInt(out_, MessageEntityType::ENTITY_TYPE_LIST);
        out_ += ",\"messageType\":";
        appendInt(out_, messageType);
        if (elementType) {
            out_ += ",\"elementType\":";
            appendInt(out_, *elementType);
        }
        out_ += ",\"jsonObj\":[";
        // When the first element is a set list, set inner lists become envelopes too, the form
        // listEnvelope() demands on reading. A list holding the list 1, 2 gives an outer
        // elementType of 13 and a jsonObj with one envelope, whose own jsonObj is [1,2].
        const bool innerEnvelopes = elementType == MessageEntityType::ELEMENT_TYPE_LIST;
        for (std::size_t i = 0; i < n; ++i) {
            if (i)
                out_ += ',';
            value(element, data + i * type.list->elementSize, innerEnvelopes);
        }
        out_ += "]}";
    }

    std::string& out_;
};

// ---- reading ----

[[noreturn]] void fail(const std::string& what) {
    throw MessageDecodeError(what);
}

// A number written as 5.0 or 1e3 arrives as a double and is accepted as 5 or 1000, while 1.5 and
// null are refused. 9223372036854775808 arrives unsigned and fails too, instead of wrapping to a
// negative number.
std::int64_t toInt64(const json::value& v) {
    if (v.is_int64())
        return v.get_int64();
    if (v.is_uint64() && v.get_uint64() <= static_cast<std::uint64_t>(INT64_MAX)) {
        return static_cast<std::int64_t>(v.get_uint64());
    }
    if (v.is_double()) {
        const double d = v.get_double();
        // Whole numbers only, and only those an int64 holds (-2^63 <= d < 2^63).
        if (std::isfinite(d) && d == std::trunc(d) && d >= -9223372036854775808.0 &&
            d < 9223372036854775808.0) {
            return static_cast<std::int64_t>(d);
        }
    }
    fail("expected a whole number");
}

// Integers must be accepted, since to_chars writes 5.0 as 5 and the parser then delivers an int64.
// Beyond 2^53 the conversion may round.
double toDouble(const json::value& v) {
    if (v.is_int64())
        return static_cast<double>(v.get_int64());
    if (v.is_uint64())
        return static_cast<double>(v.get_uint64());
    if (v.is_double() && std::isfinite(v.get_double()))
        return v.get_double();
    fail("expected a number");
}

class Reader {
  public:
    // Walks the class's fields rather than the JSON's keys, so unknown keys are never looked at
    // and key order in the text does not matter.
    void object(const json::object& json, AbstractMessage& target) {
        const MessageClass& messageClass = target.messageClass();
        const Field* current = nullptr;
        try {
            for (const Field& field : messageClass.fields) {
                current = &field;
                property(json, field, field.slot(target));
            }
        } catch (const MessageDecodeError& e) {
            // Each nesting level adds its own prefix, so a deep error reads as a path, such as
            // Outer.inner: Inner.count: expected a whole number.
            fail(std::string(messageClass.name) + "." + std::string(current->name) + ": " + e.what());
        }
    }

  private:
    void property(const json::object& json, const Field& field, void* slot) {
        const ValueType& type = *field.type;
        const json::value* value = json.if_contains(field.key);
        // An absent key leaves a non-list slot as constructed. A present null goes to convert(),
        // where it unsets a string but fails for a number or bool.
        if (type.kind != ValueKind::List) {
            if (value)
                convert(*value, type, slot);
            return;
        }
        // Every list property must come as an envelope object, even an empty one.
        if (!value && field.mode == FieldMode::OptionalList) {
            // Gives a set list with no elements, unlike a null or missing jsonObj inside an
            // envelope, which leaves the list unset.
            type.list->assign(slot, 0);
            return;
        }
        if (!value)
            fail("no list envelope under \"" + std::string(field.key) + "\"");
        if (!value->is_object())
            fail("the list envelope is not an object");
        const json::object& envelope = value->get_object();
        // Here elementType may be missing, and inner lists must be plain arrays because
        // plainList() does not unwrap envelopes.
        if (field.mode == FieldMode::BareList) {
            const json::value* items = envelope.if_contains(MessageEntityType::INNER_TAG_JSON_OBJ);
            plainList(items, type, slot);
        } else {
            listEnvelope(envelope, type, slot);
        }
    }

    static std::int64_t elementTypeOf(const json::object& envelope) {
        const json::value* e = envelope.if_contains(MessageEntityType::TAG_ELEMENT_TYPE);
        if (!e || !(e->is_int64() || e->is_uint64()))
            fail("a list envelope without an integer elementType");
        return e->is_int64() ? e->get_int64()
                             : static_cast<std::int64_t>(std::min<std::uint64_t>(e->get_uint64(), INT64_MAX));
    }

    // An envelope into a list of the declared type. Element type 13 means the items are envelopes
    // themselves; any other value leaves the items as they are.
    void listEnvelope(const json::object& envelope, const ValueType& type, void* slot) {
        const std::int64_t elementType = elementTypeOf(envelope);
        const json::value* items = envelope.if_contains(MessageEntityType::INNER_TAG_JSON_OBJ);
        // The number is not compared with the declared type, so a mismatch shows only when an item
        // fails to convert.
        if (elementType != MessageEntityType::ELEMENT_TYPE_LIST) {
            plainList(items, type, slot);
            return;
        }
        if (!items)
            fail("a nested-list envelope without jsonObj");
        if (!items->is_array())
            fail("jsonObj is not an array");
        const json::array& array = items->get_array();
        // The list gets its full size before the loop, so the element pointer stays valid while
        // items are filled in place.
        auto* data = static_cast<char*>(type.list->assign(slot, array.size()));
        const ValueType& element = *type.element;
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (!array[i].is_object())
                fail("an item of a nested-list envelope is not an envelope");
            void* elementSlot = data + i * type.list->elementSize;
            if (element.kind == ValueKind::List) {
                listEnvelope(array[i].get_object(), element, elementSlot);
            } else {
                // The inner envelope unwraps to an array (or nothing), which this element type cannot hold.
                const json::value unwrapped = unwrap(array[i].get_object());
                convert(unwrapped, element, elementSlot);
            }
        }
    }

    // The items an envelope stands for, with nested envelopes replaced by their items.
    static json::value unwrap(const json::object& envelope) {
        const std::int64_t elementType = elementTypeOf(envelope);
        const json::value* items = envelope.if_contains(MessageEntityType::INNER_TAG_JSON_OBJ);
        if (elementType != MessageEntityType::ELEMENT_TYPE_LIST)
            return items ? *items : json::value();
        if (!items)
            fail("a nested-list envelope without jsonObj");
        if (!items->is_array())
            fail("jsonObj is not an array");
        json::array out;
        for (const json::value& item : items->get_array()) {
            if (!item.is_object())
                fail("an item of a nested-list envelope is not an envelope");
            out.push_back(unwrap(item.get_object()));
        }
        return out;
    }

    // A plain JSON array (or null, or nothing) into a list.
    void plainList(const json::value* items, const ValueType& type, void* slot) {
        // Null and missing both unset the list; an actual [] gives a set, empty one.
        if (!items || items->is_null()) {
            type.list->reset(slot);
            return;
        }
        if (!items->is_array())
            fail("expected an array");
        const json::array& array = items->get_array();
        auto* data = static_cast<char*>(type.list->assign(slot, array.size()));
        for (std::size_t i = 0; i < array.size(); ++i) {
            convert(array[i], *type.element, data + i * type.list->elementSize);
        }
    }

    // Type and range checks come before the assignment, so a refused scalar leaves its slot as it
    // was: 2147483648 for an int32 throws instead of being cut down.
    void convert(const json::value& value, const ValueType& type, void* slot) {
        switch (type.kind) {
            case ValueKind::Int32: {
                const std::int64_t v = toInt64(value);
                if (v < INT32_MIN || v > INT32_MAX)
                    fail("number out of range for int32");
                as<std::int32_t>(slot) = static_cast<std::int32_t>(v);
                return;
            }
            case ValueKind::Int64:
                as<std::int64_t>(slot) = toInt64(value);
                return;
            case ValueKind::Float: {
                const double d = toDouble(value);
                // Below this a double rounds to at most FLT_MAX; from it on, to infinity.
                constexpr double kFloatLimit = 0x1.ffffffp+127;
                if (std::fabs(d) >= kFloatLimit)
                    fail("number out of range for float");
                // FLT_MAX is written as 3.4028235e+38, which as a double lies slightly above
                // FLT_MAX. Clamping avoids an undefined cast and lets the largest float read back
                // unchanged.
                if (std::fabs(d) > FLT_MAX) {
                    as<float>(slot) = d > 0 ? FLT_MAX : -FLT_MAX;
                } else {
                    as<float>(slot) = static_cast<float>(d);
                }
                return;
            }
            case ValueKind::Double:
                as<double>(slot) = toDouble(value);
                return;
            case ValueKind::Bool:
                if (!value.is_bool())
                    fail("expected true or false");
                as<bool>(slot) = value.get_bool();
                return;
            case ValueKind::String: {
                auto& s = as<std::optional<std::string>>(slot);
                if (value.is_null()) {
                    s.reset();
                } else if (value.is_string()) {
                    s.emplace(value.get_string().data(), value.get_string().size());
                } else {
                    fail("expected a string");
                }
                return;
            }
            case ValueKind::Object:
                if (value.is_null()) {
                    // Leave it unset: a fresh object never holds a nested one.
                    return;
                }
                if (!value.is_object())
                    fail("expected an object");
                // emplace supplies a fresh object, so properties missing from the JSON hold their
                // constructor values.
                object(value.get_object(), *type.object->emplace(slot));
                return;
            case ValueKind::List:
                // Reached only for lists inside plain arrays; list properties and enveloped inner
                // lists are handled without convert().
                plainList(&value, type, slot);
                return;
        }
    }
};

}  // namespace

void JavaWrapper::write(const AbstractMessage& message, std::string& out) {
    Writer(out).object(message);
}

std::string JavaWrapper::write(const AbstractMessage& message) {
    std::string out;
    out.reserve(256);
    write(message, out);
    return out;
}

void JavaWrapper::readInto(std::string_view text, AbstractMessage& target) {
    // Small documents are parsed inside this stack buffer; the arena turns to the heap only when
    // it is full. The document is declared after the arena so that it is destroyed first, and
    // strings are copied into the target, so nothing there points into the buffer.
    unsigned char buffer[4096];
    json::monotonic_resource arena(buffer, sizeof buffer);
    const json::value document = JsonParser::parse(text, &arena);
    if (!document.is_object())
        throw MessageDecodeError("not a JSON object");
    Reader().object(document.get_object(), target);
}

std::unique_ptr<AbstractMessage> JavaWrapper::read(std::string_view json, const MessageClass& messageClass) {
    // The unique_ptr owns the object while it is filled, so a decode error frees the half-filled
    // message.
    std::unique_ptr<AbstractMessage> message = messageClass.create();
    readInto(json, *message);
    return message;
}

}  // namespace CommonLibrary
