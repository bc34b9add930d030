#pragma once

namespace shell {

// A widget the store or the promotions make from their template and that then works by itself;
// the scenes only show, hide and fill it.
class PromoWidget {
  public:
    virtual ~PromoWidget() = default;
    virtual void show() = 0;
    virtual void hide() = 0;
};

}  // namespace shell
