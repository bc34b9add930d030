/*
 * Shows one of two title nodes on awake, chosen by the app's package identifier; an empty
 * reference is skipped.
 */
#include "shell/popups/TitleParent.h"

#include "engine/Node.h"
#include "shell/state/GameData.h"
#include "shell/state/ServerConfiguration.h"

namespace shell {

void TitleParent::awake() {
    const bool rummy = ServerConfiguration::isRummyEdition(GameData::instance().app.packageIdentifier);
    if (engine::Node* n = Title.get())
        n->setActive(!rummy);
    if (engine::Node* n = TitleRummy.get())
        n->setActive(rummy);
}

}  // namespace shell
