#pragma once

// Only the codec and its benchmark include this: it brings Boost.JSON along.

#include <boost/json/storage_ptr.hpp>
#include <boost/json/value.hpp>
#include <string_view>

namespace CommonLibrary {

// Parses JSON text into a Boost.JSON value. Unlike the stock parser it rounds every
// floating-point number correctly from its text, so what we write reads back exactly.
class JsonParser {
  public:
    // Throws MessageDecodeError on text that is not one JSON value.
    static boost::json::value parse(std::string_view text, boost::json::storage_ptr storage = {});
};

}  // namespace CommonLibrary
