#pragma once

namespace shell {

// A widget the store or the promotions make from their template and that then works by itself;
// the scenes only show, hide and fill it. The bodies here are the stand-ins: they do nothing.
class PromoWidget {
  public:
    virtual ~PromoWidget() = default;
    virtual void show() {}
    virtual void hide() {}
};

}  // namespace shell
