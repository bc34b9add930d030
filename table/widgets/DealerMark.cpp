/*
 * Makes the square dealer mark and adds a letter to it only when the picture cannot be shown.
 */
#include "table/widgets/DealerMark.h"

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/Art.h"
#include "shell/popups/WidgetBuilder.h"

namespace table {

engine::Image& DealerMark::create(engine::Node& parent, std::string name, engine::Vec2 at, float size) {
    engine::Image& mark =
        shell::WidgetBuilder::image(parent, std::move(name), at, {size, size}, {0.95f, 0.95f, 0.95f, 1});
    // The letter's size follows the mark's, cut to a whole number: a mark of 40 gets 24.
    if (!shell::Art::show(mark, "DealerMark"))
        shell::WidgetBuilder::text(mark.node(), "Label", {0, 0}, {size, size}, static_cast<int>(size * 0.6f),
                                   "D")
            .setColor({0.1f, 0.1f, 0.1f, 1});
    return mark;
}

}  // namespace table
