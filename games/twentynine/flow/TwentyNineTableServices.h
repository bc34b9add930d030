#pragma once

#include <cstdint>
#include <string>

namespace CommonLibrary {
class AbstractMessage;
}

namespace twentynine {

// What the twenty-nine table flow needs from the running client; the controller fills it.
class TwentyNineTableServices {
  public:
    virtual ~TwentyNineTableServices() = default;
    virtual void send(CommonLibrary::AbstractMessage& message) = 0;
    virtual int64_t myPlayerId() const = 0;
    // The scene controllers' debug log, and the engine log.
    virtual void log(const std::string& line) = 0;
    virtual void playClick() = 0;
    // Picture addresses: the social picture of that id (72 px square), a player picture by name.
    virtual std::string socialPictureUrl(int64_t fbuid) = 0;
    virtual std::string playerPictureUrl(const std::string& name) = 0;
};

}  // namespace twentynine
