/*
 * Holds the text of an entry field and keeps it within its content type and limit. Text set from
 * code is filtered from an empty start by assign(), while typed text is filtered as an addition to
 * what is there. Both paths end in changed(), which updates the label before valueChanged is
 * emitted. Focus arrives through focusChanged(), and losing it emits editEnded.
 */
#include "engine/InputField.h"

#include <cstdint>

#include "engine/Input.h"
#include "engine/Text.h"

namespace engine {

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = static_cast<unsigned char>(s[i]);
    std::size_t n;
    uint32_t cp;
    if (b < 0x80)
        return 1;
    else if ((b & 0xe0) == 0xc0)
        n = 2, cp = b & 0x1f;
    else if ((b & 0xf0) == 0xe0)
        n = 3, cp = b & 0x0f;
    else if ((b & 0xf8) == 0xf0)
        n = 4, cp = b & 0x07;
    else
        return 0;
    if (i + n > s.size())
        return 0;
    for (std::size_t k = 1; k < n; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xc0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3f);
    }
    // Indexed by sequence length: the smallest code point that needs that many bytes. The bytes C0
    // AF decode to 0x2F, which is below 0x80, so this overlong form is refused. Surrogates and
    // values above 0x10FFFF are refused too.
    static const uint32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < minimum[n] || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
        return 0;
    return n;
}

// Counts the bytes that are not continuation bytes, so C3 A9 counts as one character.
std::size_t countCodePoints(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xc0) != 0x80)
            ++n;
    return n;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

// The base is kept as it is; only the addition is checked. For a DecimalNumber with limit 4, base
// "1.5" and addition "x.23", the x and the second point are skipped, 2 is added, and the limit
// then stops the 3, giving "1.52".
std::string InputField::filtered(std::string_view base, std::string_view add) const {
    std::string out(base);
    std::size_t count = countCodePoints(out);
    for (std::size_t i = 0; i < add.size();) {
        const std::size_t n = utf8Length(add, i);
        if (n == 0) {
            ++i;  // a stray byte is dropped
            continue;
        }
        const std::string_view ch = add.substr(i, n);
        i += n;
        if (limit_ > 0 && count >= std::size_t(limit_))
            break;
        const char c = ch[0];
        bool ok;
        switch (type_) {
            case ContentType::Standard:
                // Drops control characters such as tab and line break, which keeps the entry on
                // one line.
                ok = n > 1 || (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f);
                break;
            case ContentType::IntegerNumber:
                // out already includes the base, so a minus passes only as the first character of
                // the whole text.
                ok = n == 1 && (isDigit(c) || (c == '-' && out.empty()));
                break;
            case ContentType::DecimalNumber:
                ok = n == 1 && (isDigit(c) || (c == '-' && out.empty()) ||
                                (c == '.' && out.find('.') == std::string::npos));
                break;
            case ContentType::Alphanumeric:
                ok = n == 1 && (isDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
                break;
            case ContentType::Pin:
                ok = n == 1 && isDigit(c);
                break;
            default:
                ok = false;
        }
        if (!ok)
            continue;
        out += ch;
        ++count;
    }
    return out;
}

void InputField::changed(bool notify) {
    if (label_)
        label_->setText(text_);
    if (notify)
        valueChanged.emit(text_);
}

void InputField::assign(std::string_view text, bool notify) {
    std::string next = filtered({}, text);
    // Compares the filtered text, so input that filters down to the current text emits nothing.
    if (next == text_)
        return;
    text_ = std::move(next);
    changed(notify);
}

void InputField::setCharacterLimit(int limit) {
    limit_ = limit < 0 ? 0 : limit;
    // Filters the present text again: lowering the limit to 3 cuts "hello" to "hel" and notifies.
    assign(std::string(text_), true);
}

void InputField::setContentType(ContentType type) {
    type_ = type;
    // Characters the new type refuses are removed: "a1b2" becomes "12" under IntegerNumber.
    assign(std::string(text_), true);
}

void InputField::setTextComponent(Text* label) {
    label_ = label;
    if (label)
        label->setText(text_);
}

void InputField::typeText(std::string_view utf8) {
    if (!isInteractable())
        return;
    std::string next = filtered(text_, utf8);
    if (next == text_)
        return;
    text_ = std::move(next);
    changed(true);
}

void InputField::deleteBack() {
    if (!isInteractable() || text_.empty())
        return;
    // Steps back over continuation bytes to remove a whole character: in 61 C3 A9, cut moves from
    // 2 to 1 and leaves 61.
    std::size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xc0) == 0x80)
        --cut;
    text_.erase(cut);
    changed(true);
}

void InputField::submit() {
    // A copy, so a listener that changes the field does not alter the string being delivered.
    // submitted comes before the editEnded that dropping the focus causes.
    const std::string copy = text_;
    submitted.emit(copy);
    if (input_)
        input_->focus(nullptr);  // ends the edit
}

void InputField::focusChanged(Input* input) {
    // True only when a focus was really held, so a field without one emits no editEnded.
    const bool ended = input_ && !input;
    input_ = input;
    if (ended)
        editEnded.emit(std::string(text_));
}

void InputField::pointerClick(const PointerEvent& e) {
    if (isInteractable() && e.input)
        e.input->focus(this);
}

void InputField::onDisable() {
    // A disabled field gives up its focus, which also emits editEnded.
    if (input_)
        input_->focus(nullptr);
}

std::unique_ptr<Component> InputField::clone() const {
    auto c = std::make_unique<InputField>();
    copySelectableTo(*c);
    // Written directly, so no signal is emitted. The label and the focus stay with the original.
    c->text_ = text_;
    c->limit_ = limit_;
    c->type_ = type_;
    return c;
}

}  // namespace engine
