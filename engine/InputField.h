#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/Object.h"
#include "engine/PointerTarget.h"
#include "engine/Selectable.h"
#include "engine/Signal.h"

namespace engine {

class Input;
class Text;

// A one-line text entry. A tap focuses it; typed text, Backspace and Enter then go to it.
// The content type and the character limit apply to typing and to text set from code alike.
class InputField : public Selectable, public PointerTarget {
  public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Pin };

    Signal<const std::string&> valueChanged;
    // Enter while focused.
    Signal<const std::string&> submitted;
    // Focus lost, or submitted.
    Signal<const std::string&> editEnded;

    const std::string& text() const { return text_; }
    void setText(std::string_view text) { assign(text, true); }
    void setTextWithoutNotify(std::string_view text) { assign(text, false); }
    // In characters (code points); 0 means no limit.
    int characterLimit() const { return limit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return type_; }
    void setContentType(ContentType type);
    // The label that shows the text (kept in step with it).
    void setTextComponent(Text* label);

    bool isFocused() const { return input_ != nullptr; }

    // --- from Input while focused ---
    void typeText(std::string_view utf8);
    void deleteBack();
    void submit();
    void focusChanged(Input* input);

    void pointerClick(const PointerEvent& e) override;
    std::unique_ptr<Component> clone() const override;

  protected:
    void onDisable() override;

  private:
    friend class Input;  // lets go of a focus silently when the Input goes first

    void assign(std::string_view text, bool notify);
    // Appends what the content type and limit let through.
    std::string filtered(std::string_view base, std::string_view add) const;
    void changed(bool notify);

    std::string text_;
    int limit_ = 0;
    ContentType type_ = ContentType::Standard;
    Ref<Text> label_;
    Input* input_ = nullptr;
};

}  // namespace engine
