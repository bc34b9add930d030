/*
 * Reads the text commands of the automation hook into AutomationCommand values and builds the JSON
 * answer for lists. parse tries the short "@@" forms first, then the scene query, and hands
 * everything else to parseAction as JSON. Failure is passed up as an empty optional rather than an
 * exception, so one bad number in a required place rejects the whole command. Optional members
 * that are missing or of the wrong type are left empty, and the code that carries out the action
 * decides what that means.
 */
#include "platform/automation/AutomationCommand.h"

#include <boost/json/array.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <charconv>

namespace platform {

namespace {

// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it cannot use, so "12a" is caught by the end check; it takes a leading minus but no
// plus sign or leading space, and reports overflow through ec.
template <class T>
std::optional<T> decimal(std::string_view text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// An unsigned class identifier: digits only, so that "-" can separate the index.
std::optional<std::int32_t> classId(std::string_view text) {
    // decimal would accept a minus sign, so the first character is checked here: "-5" is refused
    // as a class identifier.
    if (text.empty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    return decimal<std::int32_t>(text);
}

// Whole numbers are turned into text too, so {"action":5,"path":3} works like "path":"3". The
// unsigned case covers values above the signed 64-bit range; fractions, booleans and null give
// none.
std::optional<std::string> textOf(const boost::json::value* v) {
    if (!v)
        return std::nullopt;
    if (const auto* s = v->if_string())
        return std::string(s->data(), s->size());
    if (const auto* i = v->if_int64())
        return std::to_string(*i);
    if (const auto* u = v->if_uint64())
        return std::to_string(*u);
    return std::nullopt;
}

// A number, or a text holding a decimal number.
std::optional<std::int64_t> integerOf(const boost::json::value* v) {
    if (!v)
        return std::nullopt;
    if (const auto* i = v->if_int64())
        return *i;
    if (const auto* s = v->if_string())
        return decimal<std::int64_t>(std::string_view(s->data(), s->size()));
    return std::nullopt;
}

AutomationTarget targetOf(const boost::json::object& o) {
    return {textOf(o.if_contains(AutomationCommand::KEY_PATH)),
            integerOf(o.if_contains(AutomationCommand::KEY_PLAYERID)),
            integerOf(o.if_contains(AutomationCommand::KEY_CHILD))};
}

std::optional<AutomationCommand> parseAction(std::string_view text) {
    boost::system::error_code ec;
    const boost::json::value root = boost::json::parse(text, ec);
    // On a syntax error ec is set and the root is not looked at; valid JSON that is not an object
    // gives a null pointer and ends the same way.
    const auto* object = ec ? nullptr : root.if_object();
    if (!object)
        return std::nullopt;
    const auto action = integerOf(object->if_contains(AutomationCommand::KEY_ACTION));
    if (!action)
        return std::nullopt;
    AutomationCommand command;
    command.kind = AutomationCommand::Kind::Action;
    command.action = *action;
    command.target = targetOf(*object);
    if (const auto* list = object->if_contains(AutomationCommand::KEY_LIST); list && list->is_array()) {
        // Creates the list even if the array is empty, which keeps an empty list (answered with an
        // empty array) apart from a missing one (not answered at all).
        command.list.emplace();
        // An item that is not an object still takes a place, as an empty target, so the answers
        // keep the positions of the request. For such an item the answer is "False".
        for (const auto& item : list->get_array())
            command.list->push_back(item.is_object() ? targetOf(item.get_object()) : AutomationTarget{});
    }
    if (const auto* server = object->if_contains(AutomationCommand::KEY_SERVER);
        server && server->is_string())
        command.server = std::string(server->get_string().data(), server->get_string().size());
    return command;
}

}  // namespace

std::optional<AutomationCommand> AutomationCommand::parse(std::string_view text) {
    AutomationCommand command;
    // Must be tested before "@@", which is also a prefix of these texts; there the "#" would make
    // the class identifier invalid.
    if (text.starts_with("@@#")) {
        const auto id = classId(text.substr(3));
        if (!id)
            return std::nullopt;
        command.kind = Kind::TakeMessage;
        command.classID = *id;
        return command;
    }
    if (text.starts_with("@@")) {
        const std::string_view rest = text.substr(2);
        // Splits at the first dash: "@@8388611-2" gives class 8388611 and index 2. Without a dash
        // substr takes the whole rest as the identifier. An index after the dash may be negative
        // here; MessageBank checks its range.
        const std::size_t dash = rest.find('-');
        const auto id = classId(rest.substr(0, dash));
        if (!id)
            return std::nullopt;
        command.classID = *id;
        if (dash == std::string_view::npos) {
            command.kind = Kind::ReadMessage;
            return command;
        }
        const auto index = parseIndex(rest.substr(dash + 1));
        if (!index)
            return std::nullopt;
        command.kind = Kind::ReadIndexed;
        command.index = *index;
        return command;
    }
    if (text == "currentSceneIndex") {
        command.kind = Kind::SceneIndex;
        return command;
    }
    return parseAction(text);
}

std::optional<std::int32_t> AutomationCommand::parseIndex(std::string_view text) {
    return decimal<std::int32_t>(text);
}

std::string AutomationCommand::jsonArray(const std::vector<std::string>& texts) {
    boost::json::array array;
    for (const auto& text : texts)
        array.emplace_back(boost::json::string_view(text.data(), text.size()));
    return boost::json::serialize(array);
}

}  // namespace platform
