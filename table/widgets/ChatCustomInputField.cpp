/*
 * Holds a text field to what ChatText::filterInput lets through and turns a submit into a call of
 * the send callback.
 */
#include "table/widgets/ChatCustomInputField.h"

#include "engine/InputField.h"
#include "table/model/ChatText.h"

namespace table {

void ChatCustomInputField::awake() {
    engine::InputField* field = inputTextField_.get();
    if (!field)
        return;
    engine::Ref<ChatCustomInputField> self(this);
    field->valueChanged.connect([self](const std::string&) {
        if (ChatCustomInputField* input = self.get())
            input->filter();
    });
    // The callback gets no text; empty text or an unset callback sends nothing.
    field->submitted.connect([self](const std::string& text) {
        if (ChatCustomInputField* input = self.get())
            if (!text.empty() && input->send_)
                input->send_();
    });
}

void ChatCustomInputField::filter() {
    engine::InputField* field = inputTextField_.get();
    if (!field)
        return;
    const std::string filtered = ChatText::filterInput(field->text());
    // Written back without notifying, so a correction does not raise valueChanged and run the
    // filter again.
    if (filtered != field->text())
        field->setTextWithoutNotify(filtered);
}

}  // namespace table
