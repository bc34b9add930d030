// Automation commands of any text: parsing never fails badly, the bank's forms read back their
// own numbers, and the answer of action 4 is a JSON array that parses as one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/automation/AutomationCommand.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto command = platform::AutomationCommand::parse(text);
    if (!command)
        return 0;
    using Kind = platform::AutomationCommand::Kind;
    if (command->kind == Kind::TakeMessage && text != "@@#" + std::to_string(command->classID) &&
        text.substr(3).find_first_not_of("0123456789") != std::string_view::npos)
        std::abort();
    if (command->kind == Kind::Action && command->list) {
        std::vector<std::string> paths;
        for (const auto& target : *command->list)
            paths.push_back(target.path.value_or(""));
        const std::string array = platform::AutomationCommand::jsonArray(paths);
        const auto again = platform::AutomationCommand::parse(R"({"action":4,"list":)" + array + "}");
        if (!again || !again->list || again->list->size() != paths.size())
            std::abort();
    }
    return 0;
}
