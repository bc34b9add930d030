#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Bundle;

// Encoded sound bytes under a name (shared with the bundle they came from).
struct AudioClip {
    std::string name;
    std::shared_ptr<const std::vector<uint8_t>> data;
};

// What actually makes sound: the window backend's mixer, or a recorder in headless runs.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // Channel 0 plays once, over whatever already plays there; channels 1 and 2 play one clip
    // each, replacing what they played.
    virtual void play(int channel, const AudioClip& clip, bool loop) = 0;
    virtual void stop(int channel) = 0;
};

// Named clips on three channels: the one-shot channel and loop channels 1 and 2, behind one
// global sound switch.
class Audio {
  public:
    static constexpr int kOneShot = 0;
    static constexpr int kLoop1 = 1;
    static constexpr int kLoop2 = 2;

    explicit Audio(AudioBackend& backend) : backend_(backend) {}

    void addClip(AudioClip clip);
    // Every sound resource of the bundle, under its resource name.
    void addClipsFrom(const Bundle& bundle);
    bool hasClip(std::string_view name) const { return clips_.find(name) != clips_.end(); }
    // Where a clip not added by name is looked up when it is first played (the loaded bundles),
    // so sounds that arrive with a later bundle play without being registered one by one.
    using ClipSource = std::function<std::shared_ptr<const std::vector<uint8_t>>(std::string_view name)>;
    void setClipSource(ClipSource source) { source_ = std::move(source); }

    // Channel 1 or 2 loops the clip there, replacing what it played; any other channel number
    // plays it once on the one-shot channel. False (and silent) when sound is off or the clip
    // is unknown.
    bool play(std::string_view clip, int channel = kOneShot);
    // Stops loop channel 1 or 2, or (any other number) everything on the one-shot channel.
    void stop(int channel);
    void stopAll();

    // Off: nothing new plays; what plays already keeps playing until stopped.
    bool soundOn() const { return soundOn_; }
    void setSoundOn(bool on) { soundOn_ = on; }

  private:
    static int channelFor(int channel) { return channel == kLoop1 || channel == kLoop2 ? channel : kOneShot; }

    AudioBackend& backend_;
    std::map<std::string, AudioClip, std::less<>> clips_;
    ClipSource source_;
    bool soundOn_ = true;
};

}  // namespace engine
