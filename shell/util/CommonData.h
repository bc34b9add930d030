#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>

namespace shell {

// Library-wide values and the callback types the whole client passes around. A callback may be
// empty and is called only when set.
class CommonData {
  public:
    using GenericCallback = std::function<void()>;
    using GenericCallbackWithData = std::function<void(const std::any& data)>;
    using Dictionary = std::map<std::string, std::any>;
    using GenericCallbackWithDictionaryData = std::function<void(const Dictionary& dictionary)>;

    static constexpr const char* ENGLISH = "English";
    static constexpr const char* TELUGU = "Telugu";
    static constexpr const char* HINDI = "Hindi";
    static constexpr const char* GUJARATI = "Gujarati";
    static constexpr const char* MARATHI = "Marathi";

    // Host name (no scheme, no path) that image addresses are built on; a deployment setting that
    // the game initialisation replaces with the build's image host.
    static inline std::string IMAGE_LOAD_URL = "assets.kestova.example";

    static const std::string& currentLanguage() { return currentLanguage_; }
    static void setCurrentLanguage(std::string language) { currentLanguage_ = std::move(language); }

    // True only when the stored vibration switch is 1; a fresh install reads off.
    static bool getIsVibrationOn();

  private:
    static inline std::string currentLanguage_ = ENGLISH;
};

}  // namespace shell
