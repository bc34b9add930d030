#pragma once

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace engine {
class Input;
}

namespace shell {

// Scales the drag threshold with the screen density: 6 pixels at 210 dots per inch.
class DPIUtil : public engine::Component {
  public:
    explicit DPIUtil(float dotsPerInch, engine::Input* input = nullptr)
        : DPIUtil([dotsPerInch] { return dotsPerInch; }, input) {}
    // The density read when the component first runs: a window reports its screen only once open.
    DPIUtil(std::function<float()> dotsPerInch, engine::Input* input)
        : dotsPerInch_(std::move(dotsPerInch)), input_(input) {}

    int32_t baseTH = 6;
    int32_t basePPI = 210;
    int32_t dragTH = 0;

    static int32_t dragThreshold(int32_t baseTH, int32_t basePPI, float dotsPerInch);

  protected:
    void start() override;

  private:
    std::function<float()> dotsPerInch_;
    engine::Input* input_;
};

}  // namespace shell
