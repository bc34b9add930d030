// The first two bytes pick a class of the common catalogue, the rest is the frame body. A body
// either fails with MessageDecodeError or decodes into a message whose own text decodes to the
// same message again.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "messages/Frame.h"
#include "messages/JavaWrapper.h"
#include "messages/common/CommonMessageIds.h"

namespace {

using namespace CommonLibrary;

// Properties read from another key than they are written under, as the server writes them.
std::string asServerWrites(std::string json) {
    static const std::vector<std::pair<std::string, std::string>> renames = [] {
        std::vector<std::pair<std::string, std::string>> out;
        for (const MessageClass* c : CommonMessage::allClasses()) {
            for (const Field& f : c->fields) {
                if (f.key != f.name)
                    out.emplace_back("\"" + std::string(f.name) + "\":", "\"" + std::string(f.key) + "\":");
            }
        }
        return out;
    }();
    for (const auto& [from, to] : renames) {
        for (auto at = json.find(from); at != std::string::npos; at = json.find(from, at + to.size())) {
            json.replace(at, from.size(), to);
        }
    }
    return json;
}

// Whether a list anywhere in the message is null: it is then not written, and reading requires it.
bool hasNullList(const ValueType& type, const void* slot);

bool hasNullList(const AbstractMessage& message) {
    for (const Field& field : message.messageClass().fields) {
        if (hasNullList(*field.type, field.constSlot(message)))
            return true;
    }
    return false;
}

bool hasNullList(const ValueType& type, const void* slot) {
    if (type.kind == ValueKind::Object) {
        const AbstractMessage* nested = type.object->get(slot);
        return nested && hasNullList(*nested);
    }
    if (type.kind != ValueKind::List)
        return false;
    if (!type.list->present(slot))
        return true;
    std::size_t n = 0;
    const auto* data = static_cast<const char*>(type.list->data(slot, n));
    for (std::size_t i = 0; i < n; ++i) {
        if (hasNullList(*type.element, data + i * type.list->elementSize))
            return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    const auto classes = CommonMessage::allClasses();
    const MessageClass& messageClass = *classes[(data[0] | (data[1] << 8)) % classes.size()];
    const Frame frame(messageClass.classID, 0, std::vector<std::uint8_t>(data + 2, data + size));

    std::unique_ptr<AbstractMessage> message;
    try {
        message = JavaWrapper::read(frame.message(), messageClass);
    } catch (const MessageDecodeError&) {
        return 0;
    }
    if (&message->messageClass() != &messageClass)
        __builtin_trap();
    const std::string once = message->toJSON();
    std::unique_ptr<AbstractMessage> again;
    try {
        again = JavaWrapper::read(asServerWrites(once), messageClass);
    } catch (const MessageDecodeError&) {
        // The wire's own asymmetries: a null list is left out, and a list whose first element is
        // null is written without an element type, while reading needs both. Any other failure
        // is a fault.
        if (!hasNullList(*message) && once.find("\"messageType\":0,\"jsonObj\":[null") == std::string::npos) {
            __builtin_trap();
        }
        return 0;
    }
    if (again->toJSON() != once)
        __builtin_trap();
    return 0;
}
