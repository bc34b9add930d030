/*
 * Routes taps, calls from code and switch-offs by the group through one private set, which keeps
 * checkmark, state, group and listeners in step.
 */
#include "engine/Toggle.h"

#include "engine/Node.h"
#include "engine/ToggleGroup.h"

namespace engine {

void Toggle::set(bool on, bool notify) {
    if (checkmark_)
        checkmark_->setActive(on);
    if (on_ == on)
        return;
    // Stored before the group is told: turnedOn switches the others off and their handlers run at
    // once, so they must already see this toggle on.
    on_ = on;
    if (on && group_)
        group_->turnedOn(*this);
    if (notify)
        valueChanged.emit(on);
}

void Toggle::setGroup(ToggleGroup* group) {
    if (group_)
        group_->leave(*this);
    group_ = group;
    if (group) {
        group->join(*this);
        if (on_)
            group->turnedOn(*this);
    }
}

void Toggle::setCheckmark(Node* node) {
    checkmark_ = node;
    if (node)
        node->setActive(on_);
}

void Toggle::press() {
    if (!isInteractable())
        return;
    if (on_ && group_ && !group_->allowSwitchOff())
        return;
    setIsOn(!on_);
}

void Toggle::onDestroy() {
    if (group_)
        group_->leave(*this);
}

std::unique_ptr<Component> Toggle::clone() const {
    auto c = std::make_unique<Toggle>();
    copySelectableTo(*c);
    c->on_ = on_;
    return c;
}

}  // namespace engine
