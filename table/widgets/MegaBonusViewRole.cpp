/*
 * Passes the shell's calls on to the counter of whichever table is current. It keeps no pointer to
 * the view but looks it up on each call, so a change of table needs no notice here. Filling,
 * showing or asking for the node makes the counter if need be, while the other calls act only on
 * one that exists.
 */
#include "table/widgets/MegaBonusViewRole.h"

#include <memory>

#include "engine/Node.h"
#include "shell/controller/ParentController.h"
#include "shell/roles/WidgetRoles.h"
#include "table/flow/GameParentController.h"
#include "table/widgets/MegaBonusView.h"

namespace table {

void MegaBonusViewRole::install() {
    shell::WidgetRoles::instance().megaBonusView = std::make_unique<MegaBonusViewRole>();
}

table::MegaBonusView* MegaBonusViewRole::view(bool make) const {
    // The cast gives null when there is no controller or it is not a table's, and the callers then
    // do nothing or return null or false.
    auto* table = dynamic_cast<GameParentController*>(shell::ParentController::Instance());
    engine::Node* layer1 = table ? table->layers().layer1.get() : nullptr;
    if (!layer1)
        return nullptr;
    // Looking without making keeps hide, shown and OnAppResume from creating a counter as a side
    // effect.
    if (!make) {
        engine::Node* existing = layer1->find(table::MegaBonusView::kNodeName);
        return existing ? existing->getComponent<table::MegaBonusView>() : nullptr;
    }
    return &table::MegaBonusView::on(*layer1);
}

engine::Node* MegaBonusViewRole::node() {
    table::MegaBonusView* v = view(true);
    return v ? &v->node() : nullptr;
}

void MegaBonusViewRole::setData(const CommonMessage::MegaBonusDetails& details) {
    if (table::MegaBonusView* v = view(true))
        v->setData(details);
}

void MegaBonusViewRole::OnAppResume() {
    if (table::MegaBonusView* v = view(false))
        v->OnAppResume();
}

bool MegaBonusViewRole::shown() const {
    const table::MegaBonusView* v = view(false);
    return v && v->node().activeSelf();
}

void MegaBonusViewRole::show() {
    if (table::MegaBonusView* v = view(true))
        v->node().setActive(true);
}

void MegaBonusViewRole::hide() {
    if (table::MegaBonusView* v = view(false))
        v->node().setActive(false);
}

}  // namespace table
