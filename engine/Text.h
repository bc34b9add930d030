#pragma once

#include <memory>
#include <string>

#include "engine/Graphic.h"

namespace engine {

// A line or block of text drawn in its node's rect.
class Text : public Graphic {
  public:
    enum class Align {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };

    Text() = default;
    explicit Text(std::string text) : text_(std::move(text)) {}

    const std::string& text() const { return text_; }
    void setText(std::string t) { text_ = std::move(t); }
    int fontSize() const { return fontSize_; }
    void setFontSize(int size) { fontSize_ = size < 1 ? 1 : size; }
    bool bold() const { return bold_; }
    void setBold(bool on) { bold_ = on; }
    Align alignment() const { return align_; }
    void setAlignment(Align a) { align_ = a; }
    // With rich text on, `<color=...>` runs in the text are drawn in their colours (engine::RichText)
    // and the markup is not shown. Off by default: a text from elsewhere (a chat line) is shown as
    // it was written.
    bool richText() const { return richText_; }
    void setRichText(bool on) { richText_ = on; }
    // With shrink-to-width on, the text stands on one line, drawn smaller where that line would be
    // wider than its rect (a long name in a narrow plate) instead of wrapping onto the next.
    bool shrinkToWidth() const { return shrinkToWidth_; }
    void setShrinkToWidth(bool on) { shrinkToWidth_ = on; }

    std::unique_ptr<Component> clone() const override;

  private:
    std::string text_;
    int fontSize_ = 24;
    bool bold_ = false;
    Align align_ = Align::MiddleCenter;
    bool richText_ = false;
    bool shrinkToWidth_ = false;
};

}  // namespace engine
