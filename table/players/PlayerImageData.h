#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "table/players/PlayerImageDataSmall.h"

namespace table {

// Which picture a seated player has, and the request for it. In order of precedence: an avatar
// the player chose, a picture given by its full address (player id OTHERIMAGE), the social
// profile picture of a player with a social id, a stock picture the server names. Names from the
// server are escaped into one path segment; a full address is taken only when it is http or
// https.
class PlayerImageData {
  public:
    static constexpr const char* IMAGE_PATH = "com.brennick.teenpatti.playstore/";
    static constexpr int64_t OTHERIMAGE = -10000;
    static constexpr int kSocialPictureSize = 100;
    // The signed-in player's social access token, "" when there is none; the shell's by default.
    using TokenSource = std::function<std::string()>;

    PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage);
    PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, bool isAvatarImg);
    PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, std::string path);
    PlayerImageData(int64_t playerID, int64_t playerFBID, std::string botimage, std::string path,
                    bool isTournament);

    // None when there is nothing to fetch. An avatar record becomes an ordinary one once asked.
    std::optional<PlayerImageDataSmall> startDownload();
    std::string createURL(int64_t playerFBID) const;
    std::string createURL(std::string_view name) const;

    // Empty or "na" in any letter case: the server named no picture.
    static bool isNoName(std::string_view name);
    static bool isWebAddress(std::string_view url);
    static void setTokenSource(TokenSource source);

    int64_t getPlayerID() const { return playerID_; }
    int64_t getPlayerFBID() const { return playerFBID_; }
    const std::string& getBotimage() const { return botimage_; }
    void setBotimage(std::string name) { botimage_ = std::move(name); }
    int64_t getMyTourneID() const { return myTourneID_; }
    void setMyTourneID(int64_t id) { myTourneID_ = id; }
    bool isAvatarImg() const { return isAvatarImg_; }
    bool isTournament() const { return isTournament_; }
    const std::string& imageFolderPath() const { return imageFolderPath_; }
    const std::string& bannerpath() const { return bannerpath_; }
    void killandClearFn() { killandClear_ = true; }
    bool isKilled() const { return killandClear_; }
    bool isCache() const { return cache_; }

    // The same player, whatever the picture.
    friend bool operator==(const PlayerImageData& a, const PlayerImageData& b) {
        return a.playerID_ == b.playerID_;
    }

  private:
    std::optional<std::string> address();

    bool isTournament_ = false;
    int64_t myTourneID_ = -1;
    bool isAvatarImg_ = false;
    int64_t playerFBID_;
    std::string imageFolderPath_;
    int64_t playerID_;
    std::string botimage_;
    bool killandClear_ = false;
    std::string bannerpath_ = std::string(IMAGE_PATH) + "banner/";
    bool cache_ = false;
};

}  // namespace table
