#include "platform/tracking/PushTracking.h"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <boost/json/value.hpp>
#include <charconv>

namespace platform {

namespace {

// A member's text form: a text as it is, numbers in decimal, booleans "True" or "False", a null
// as "", anything else as its JSON text.
std::string textForm(const boost::json::value* v) {
    if (!v || v->is_null())
        return {};
    if (const auto* s = v->if_string())
        return std::string(s->data(), s->size());
    if (const auto* b = v->if_bool())
        return *b ? "True" : "False";
    if (const auto* i = v->if_int64())
        return std::to_string(*i);
    if (const auto* u = v->if_uint64())
        return std::to_string(*u);
    if (const auto* d = v->if_double()) {
        char buf[32];
        const auto r = std::to_chars(buf, buf + sizeof buf, *d);
        return std::string(buf, r.ptr);
    }
    return boost::json::serialize(*v);
}

}  // namespace

std::optional<CommonLibrary::TrackingEvent> PushTracking::parse(std::string_view json) {
    boost::system::error_code ec;
    const boost::json::value root = boost::json::parse(json, ec);
    if (ec)
        return std::nullopt;
    const auto* object = root.if_object();
    if (!object)
        return std::nullopt;
    return CommonLibrary::TrackingEvent{
        textForm(object->if_contains("st1")), textForm(object->if_contains("st2")),
        textForm(object->if_contains("st3")), textForm(object->if_contains("name")),
        textForm(object->if_contains("value"))};
}

}  // namespace platform
