/*
 * Builds and drives the texts and the cancel button of the loading view. Each category under way
 * has a start time, set by resetDownloadMetric and removed by onCompleteLoading or by a cancel.
 * Every setProgress call compares that time and the progress with the two thresholds to choose the
 * warning and show the button. A part that is missing is skipped.
 */
#include "shell/assets/AssetLoadingContent.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/Button.h"
#include "engine/Engine.h"
#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/Text.h"
#include "shell/assets/GameLoader.h"
#include "shell/popups/WidgetBuilder.h"
#include "shell/state/DeviceData.h"

namespace shell {

void AssetLoadingContent::build(engine::Node& root) {
    WidgetBuilder::image(root, "Panel", {0, 0}, {700, 320}, WidgetBuilder::kPanelColor)
        .setRaycastTarget(true);
    Parts parts;
    parts.downloadingMsgTxt = &WidgetBuilder::text(root, "Message", {0, 90}, {660, 60}, 38);
    parts.percentageProgressTxt = &WidgetBuilder::text(root, "Percentage", {0, 20}, {300, 60}, 44);
    parts.slowConnectionMsgTxt = &WidgetBuilder::text(root, "Warning", {0, -40}, {660, 50}, 28);
    engine::Button& cancel = WidgetBuilder::button(root, "CancelButton", {0, -110}, {220, 70}, "Cancel",
                                                   WidgetBuilder::kSecondaryButtonColor);
    cancel.node().setActive(false);
    parts.cancelBtnGO = &cancel.node();
    auto& content = root.addComponent<AssetLoadingContent>(std::move(parts));
    cancel.clicked.connect([&content] { content.cancelDowload(); });
}

double AssetLoadingContent::now() const {
    return engine().timeSinceStart();
}

void AssetLoadingContent::setWarning(const std::string& text, engine::Color color) {
    if (engine::Text* t = parts_.slowConnectionMsgTxt.get()) {
        t->setText(text);
        t->setColor(color);
    }
}

void AssetLoadingContent::showCancel(bool on) {
    if (engine::Node* n = parts_.cancelBtnGO.get())
        n->setActive(on);
}

// Must come before the first setProgress of a load: it hides the cancel button, which setProgress
// shows at once for a help download.
void AssetLoadingContent::resetDownloadMetric(Cat category) {
    _downloadMetrics[category]._startTime = now();
    if (engine::Text* t = parts_.slowConnectionMsgTxt.get())
        t->setText("");
    showCancel(false);
}

void AssetLoadingContent::onCompleteLoading(Cat category) {
    _downloadMetrics.erase(category);
}

std::string AssetLoadingContent::formatProgress(float progress) {
    // Written as a negated test so that a NaN gives the empty text too.
    if (!(progress > 0))
        return "";
    // Works in hundredths of a percent: 0.1234 becomes 1234, split into 12 and 34, and reads
    // "12.34%". 0.5 becomes 5000 and reads "50%", and 0.005 becomes 50 and reads ".5%".
    const long long hundredths = std::llround(double(progress) * 10000.0);
    const long long whole = hundredths / 100;
    const int fraction = static_cast<int>(hundredths % 100);
    std::string out = whole == 0 ? std::string() : std::to_string(whole);
    if (fraction != 0) {
        // Two digits keep the zero in front: a fraction of 5 reads ".05", while 50 loses its last
        // digit and reads ".5".
        std::string digits = {char('0' + fraction / 10), char('0' + fraction % 10)};
        if (digits.back() == '0')
            digits.pop_back();
        out += "." + digits;
    }
    return out + "%";
}

void AssetLoadingContent::setProgress(Cat category, ProgressActionType type, const std::string& msg,
                                      float progress, float /*size*/) {
    if (engine::Text* t = parts_.percentageProgressTxt.get())
        t->setText(formatProgress(progress));
    if (type == ProgressActionType::k_eLoading) {
        if (engine::Text* t = parts_.downloadingMsgTxt.get())
            t->setText(msg);
        if (engine::Text* t = parts_.slowConnectionMsgTxt.get())
            t->setText("");
        showCancel(false);
        return;
    }
    // Other types change only the percentage.
    if (type != ProgressActionType::k_eDownloading)
        return;
    if (GameLoaderConstants::isHelpCategory(category))
        showCancel(true);
    if (engine::Text* t = parts_.downloadingMsgTxt.get())
        t->setText(msg);
    // Without a metric the start is taken as now, so the elapsed time cannot pass the threshold
    // and no slow warning appears.
    double start = now();
    if (auto it = _downloadMetrics.find(category); it != _downloadMetrics.end())
        start = it->second._startTime;
    const double elapsed = now() - start;
    std::string connection = DeviceData::instance().connectionType;
    std::transform(connection.begin(), connection.end(), connection.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    // With the default thresholds, 12 seconds at 0.3 brings up the button and the strong warning,
    // while 12 seconds at 0.6 does not. Nothing here takes a warning down again; that happens at
    // the loading stage or on a reset.
    if (elapsed > _cancelButtonShowTimeThreshold && progress < _cancelButtonShowProgressThreshold) {
        showCancel(true);
        // The type is in lower case by now, so "2G" matches as well. This milder warning leaves
        // the cancel button as it is.
        setWarning(GameLoaderConstants::kMessageSlowConnection, badConnColor);
    } else if (connection.find("2g") != std::string::npos && progress < _cancelButtonShowProgressThreshold) {
        setWarning(GameLoaderConstants::kMessages2GConnection, normalColor);
    }
}

void AssetLoadingContent::cancelDowload() {
    // The categories are copied first, so the loop does not depend on the map while the loader's
    // cancelling runs other code.
    std::vector<Cat> categories;
    for (const auto& [category, metric] : _downloadMetrics)
        categories.push_back(category);
    if (GameLoader* loader = GameLoader::Instance())
        for (Cat category : categories)
            loader->cancelDownload(category);
    _downloadMetrics.clear();
}

}  // namespace shell
