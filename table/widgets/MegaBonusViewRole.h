#pragma once

#include "shell/roles/PromotionViews.h"

namespace table {

class MegaBonusView;

// The tables' mega-bonus counter role: the one counter on the current table's layer 1, made when
// the table first fills it.
class MegaBonusViewRole : public shell::MegaBonusView {
  public:
    static void install();

    engine::Node* node() override;
    void setData(const CommonMessage::MegaBonusDetails& details) override;
    void OnAppResume() override;
    bool shown() const override;
    void show() override;
    void hide() override;

  private:
    // The counter of the current table, made on request; none away from a table.
    table::MegaBonusView* view(bool make) const;
};

}  // namespace table
