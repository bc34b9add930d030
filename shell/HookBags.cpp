/*
 * Keeps one process-wide list of bags, built on its first use and growing as bags join, and walks
 * it in joining order to clear them or gather empty hooks.
 */
#include "shell/HookBags.h"

namespace shell {

std::vector<HookBags::Bag>& HookBags::bags() {
    static std::vector<Bag> all;
    return all;
}

void HookBags::add(Bag bag) {
    bags().push_back(std::move(bag));
}

void HookBags::resetAll() {
    for (const Bag& bag : bags())
        bag.reset();
}

std::vector<std::string> HookBags::emptyRequired() {
    std::vector<std::string> empty;
    for (const Bag& bag : bags())
        for (const std::string& hook : bag.emptyRequired())
            empty.push_back(bag.name + "." + hook);
    return empty;
}

}  // namespace shell
