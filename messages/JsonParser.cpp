/*
 * Parses text into a Boost.JSON value with a custom handler. basic_parser reports tokens to
 * ExactNumberHandler, which piles values on a value_stack; closing an array or object folds its
 * members into one value, and parse() releases the one left at the end. The number member is
 * scratch text that must be empty again after each number.
 */
#include "messages/JsonParser.h"

#include <boost/json/basic_parser_impl.hpp>
#include <boost/json/value_stack.hpp>
#include <charconv>
#include <string>

#include "messages/MessageDecodeError.h"

namespace CommonLibrary {

namespace {

namespace json = boost::json;
using json::error_code;
using json::string_view;

// Builds the value like the stock handler; numbers with a fraction or exponent are re-read
// from their text.
struct ExactNumberHandler {
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    ExactNumberHandler(json::storage_ptr storage, unsigned char* temp, std::size_t size)
        : st(std::move(storage), temp, size) {}

    json::value_stack st;
    std::string number;

    bool on_document_begin(error_code&) { return true; }
    bool on_document_end(error_code&) { return true; }
    bool on_object_begin(error_code&) { return true; }
    bool on_object_end(std::size_t n, error_code&) {
        // Folds the last n key and value pairs into an object; for a repeated key the last value
        // wins.
        st.push_object(n);
        return true;
    }
    bool on_array_begin(error_code&) { return true; }
    bool on_array_end(std::size_t n, error_code&) {
        st.push_array(n);
        return true;
    }
    bool on_key_part(string_view s, std::size_t, error_code&) {
        // Parts wait on the stack until push_key joins them with the final piece; strings work the
        // same way.
        st.push_chars(s);
        return true;
    }
    bool on_key(string_view s, std::size_t, error_code&) {
        st.push_key(s);
        return true;
    }
    bool on_string_part(string_view s, std::size_t, error_code&) {
        st.push_chars(s);
        return true;
    }
    bool on_string(string_view s, std::size_t, error_code&) {
        st.push_string(s);
        return true;
    }
    bool on_number_part(string_view s, error_code&) {
        number.append(s.data(), s.size());
        return true;
    }
    bool on_int64(std::int64_t i, string_view, error_code&) {
        // Drops any pieces collected for this integer, which would otherwise end up in front of
        // the next double's text.
        number.clear();
        st.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, string_view, error_code&) {
        number.clear();
        st.push_uint64(u);
        return true;
    }
    bool on_double(double d, string_view s, error_code&) {
        // s is only the last piece, so the number's text is complete only after this append. For
        // 1e400 from_chars reports out of range and the parser's value stands.
        number.append(s.data(), s.size());
        double exact = d;
        const auto result = std::from_chars(number.data(), number.data() + number.size(), exact);
        // Out of range: keep the parser's own infinity or zero.
        if (result.ec != std::errc{})
            exact = d;
        number.clear();
        st.push_double(exact);
        return true;
    }
    bool on_bool(bool b, error_code&) {
        st.push_bool(b);
        return true;
    }
    bool on_null(error_code&) {
        st.push_null();
        return true;
    }
    bool on_comment_part(string_view, error_code&) { return true; }
    bool on_comment(string_view, error_code&) { return true; }
};

}  // namespace

json::value JsonParser::parse(std::string_view text, json::storage_ptr storage) {
    unsigned char temp[BOOST_JSON_STACK_BUFFER_SIZE];
    json::basic_parser<ExactNumberHandler> parser(json::parse_options{}, json::storage_ptr{}, temp,
                                                  sizeof temp);
    // Replaces the default storage given above before parsing starts, so the result is allocated
    // from the caller's storage.
    parser.handler().st.reset(std::move(storage));
    error_code ec;
    // false says that no more text follows, so input cut off midway is an error.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    // Further text after the value, as in {} {}, is refused.
    if (!ec && used != text.size())
        ec = json::error::extra_data;
    if (ec)
        throw MessageDecodeError("not JSON: " + ec.message());
    return parser.handler().st.release();
}

}  // namespace CommonLibrary
