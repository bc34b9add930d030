#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

// The colour runs of a text with `<color=NAME>` ... `</color>` markup, as the client's texts
// write them: NAME is a colour word (white, black, red, green, blue, yellow, orange, grey or
// gray, cyan, magenta) or #RRGGBB / #RRGGBBAA. Runs nest; a closing tag ends the innermost. A tag
// that is not one of these, an unknown colour, or a closing tag with nothing open stays in the
// text as written, so nothing a text holds is lost.
class RichText {
  public:
    struct Run {
        std::string text;
        std::optional<Color> color;  // none: the text widget's own colour
        friend bool operator==(const Run&, const Run&) = default;
    };

    static std::vector<Run> colorRuns(std::string_view marked);
    // The text without its markup, as a reader sees it.
    static std::string plain(std::string_view marked);
    static std::optional<Color> namedColor(std::string_view name);
};

}  // namespace engine
