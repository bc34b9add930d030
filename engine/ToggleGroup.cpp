/*
 * Tracks member toggles in the order they joined and switches the others off when one reports
 * itself on; empty references are skipped when reading and dropped by the next leave.
 */
#include "engine/ToggleGroup.h"

#include <algorithm>

#include "engine/Toggle.h"

namespace engine {

void ToggleGroup::join(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.emplace_back(t);
}

void ToggleGroup::leave(Toggle& t) {
    std::erase_if(toggles_, [&](const Ref<Toggle>& r) { return !r || r.get() == &t; });
}

void ToggleGroup::turnedOn(Toggle& t) {
    // Loops over a copy, because setIsOn runs handlers that may make toggles join or leave,
    // changing toggles_ meanwhile.
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (r && r.get() != &t)
            r->setIsOn(false);
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r)
            out.push_back(r.get());
    return out;
}

Toggle* ToggleGroup::activeToggle() const {
    for (auto& r : toggles_)
        if (r && r->isOn())
            return r.get();
    return nullptr;
}

void ToggleGroup::setAllOff() {
    for (auto& r : std::vector<Ref<Toggle>>(toggles_))
        if (r)
            r->setIsOn(false);
}

}  // namespace engine
