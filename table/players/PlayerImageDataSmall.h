#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Sprite.h"

namespace table {

// One picture request for a seated player and, once fetched, the picture itself.
class PlayerImageDataSmall {
  public:
    PlayerImageDataSmall(std::optional<engine::Sprite> pixmap, int64_t playerID, int64_t playerFBID,
                         std::string downloadURL)
        : pixmap_(std::move(pixmap)),
          playerFBID_(playerFBID),
          playerID_(playerID),
          downloadURL_(std::move(downloadURL)) {}

    const std::optional<engine::Sprite>& getPixmap() const { return pixmap_; }
    void setPixmap(engine::Sprite pixmap) { pixmap_ = std::move(pixmap); }
    int64_t getPlayerID() const { return playerID_; }
    int64_t getPlayerFBID() const { return playerFBID_; }
    // May carry the player's social access token: fetch it, never log it.
    const std::string& getDownloadURL() const { return downloadURL_; }
    // The address with any access token masked, for log lines.
    std::string loggableURL() const;
    int64_t getMyTourneID() const { return myTourneID_; }
    void setMyTourneID(int64_t id) { myTourneID_ = id; }

  private:
    int64_t myTourneID_ = -1;
    std::optional<engine::Sprite> pixmap_;
    int64_t playerFBID_;
    int64_t playerID_;
    std::string downloadURL_;
};

}  // namespace table
