#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "shell/roles/AdViews.h"
#include "shell/roles/PromotionViews.h"

namespace shell {

// One installed implementation of a widget role. A role used before anything installed it
// throws: a role that nothing installs would be a widget the player never sees.
template <class T>
class InstalledRole {
  public:
    explicit InstalledRole(const char* name) : name_(name) {}
    InstalledRole& operator=(std::unique_ptr<T> impl) {
        impl_ = std::move(impl);
        return *this;
    }
    T& operator*() const {
        if (!impl_)
            throw std::logic_error(std::string("widget role ") + name_ + " used before it was installed");
        return *impl_;
    }
    T* operator->() const { return &**this; }
    // The installed implementation, or none.
    T* get() const { return impl_.get(); }

  private:
    const char* name_;
    std::unique_ptr<T> impl_;
};

// The store, promotion and ad widgets the lobbies and tables reach. The application installs
// each at start-up (the store, the promotions, the table and the ads own them); the holder keeps
// them for the run.
struct WidgetRoles {
    InstalledRole<ContextualDealScript> contextualDeal{"contextualDeal"};
    InstalledRole<ContextualDealPopup> contextualDealPopup{"contextualDealPopup"};
    InstalledRole<ContextualDealPopup> rummyLobbyContextualDealPopup{"rummyLobbyContextualDealPopup"};
    InstalledRole<MegaBonusView> megaBonusView{"megaBonusView"};
    InstalledRole<SwitchGameBonusPopup> switchGameBonusPopup{"switchGameBonusPopup"};
    InstalledRole<SwitchGameGotBonusPopup> switchGameGotBonusPopup{"switchGameGotBonusPopup"};
    InstalledRole<VideoAdLobbyButton> videoAdLobbyButton{"videoAdLobbyButton"};

    static WidgetRoles& instance();
    // Nothing installed (test fixtures).
    static void reset() { instance() = WidgetRoles{}; }
};

}  // namespace shell
