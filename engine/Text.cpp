/*
 * Copies a text: string by constructor, shared graphic settings by copyGraphicTo, then its own
 * fields one by one.
 */
#include "engine/Text.h"

namespace engine {

std::unique_ptr<Component> Text::clone() const {
    auto c = std::make_unique<Text>(text_);
    copyGraphicTo(*c);
    c->fontSize_ = fontSize_;
    c->bold_ = bold_;
    c->align_ = align_;
    c->richText_ = richText_;
    c->shrinkToWidth_ = shrinkToWidth_;
    return c;
}

}  // namespace engine
