#pragma once

#include <map>
#include <string>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "shell/assets/GameLoaderConstants.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace shell {

// What the loading screen shows: the message, the percentage, a warning on a slow connection
// and, for help downloads and downloads that crawl, the cancel button. Times are engine seconds
// since start.
class AssetLoadingContent : public engine::Component {
  public:
    using Cat = GameLoaderConstants::GameAssetCategory;
    using ProgressActionType = GameLoaderConstants::ProgressActionType;

    static constexpr const char* CLASSNAME = "AssetLoadingContent";
    static constexpr engine::Color normalColor{45 / 255.0f, 249 / 255.0f, 248 / 255.0f, 1};
    static constexpr engine::Color badConnColor{0.8667f, 1.1067f, 0.1765f, 1};

    struct DownloadMetric {
        double _startTime = 0;
    };
    struct Parts {
        engine::Ref<engine::Text> downloadingMsgTxt, slowConnectionMsgTxt, percentageProgressTxt;
        engine::Ref<engine::Node> cancelBtnGO;
    };

    explicit AssetLoadingContent(Parts parts) : parts_(std::move(parts)) {}
    static void build(engine::Node& root);

    // A download slower than this brings up the cancel button and the strong warning, while
    // its progress is below the progress threshold.
    float _cancelButtonShowTimeThreshold = 10.0f;
    float _cancelButtonShowProgressThreshold = 0.5f;

    void resetDownloadMetric(Cat category);
    void setProgress(Cat category, ProgressActionType type, const std::string& msg, float progress,
                     float size);
    void onCompleteLoading(Cat category);
    // The cancel button: cancels every category that has a metric.
    void cancelDowload();
    bool hasMetric(Cat category) const { return _downloadMetrics.count(category) != 0; }

    // progress x 100 with at most two decimals, no trailing zeros and no leading zero, then "%";
    // empty at 0 or below.
    static std::string formatProgress(float progress);

    const Parts& parts() const { return parts_; }

  private:
    double now() const;
    void setWarning(const std::string& text, engine::Color color);
    void showCancel(bool on);

    Parts parts_;
    std::map<Cat, DownloadMetric> _downloadMetrics;
};

}  // namespace shell
