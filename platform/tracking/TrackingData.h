#pragma once

#include <string>
#include <string_view>

namespace platform {

// The one shared tracking record: five texts a feature fills just before it sends an event.
// Main thread only; a feature fills and sends it within one step, so events never mix.
class TrackingData {
  public:
    static TrackingData& Instance();

    void setSt1(std::string st1) { st1_ = std::move(st1); }
    void setSt2(std::string st2) { st2_ = std::move(st2); }
    void setSt3(std::string st3) { st3_ = std::move(st3); }
    void setName(std::string eventName) { eventName_ = std::move(eventName); }
    void setValue(std::string value) { value_ = std::move(value); }

    const std::string& st1() const { return st1_; }
    const std::string& st2() const { return st2_; }
    const std::string& st3() const { return st3_; }
    const std::string& eventName() const { return eventName_; }
    const std::string& value() const { return value_; }

    // "st1=..&st2=..&st3=..&n=..&v=..": always all five parts in this order, each value escaped.
    std::string getData() const;
    void reset();

    // A query key or value that cannot add or split a parameter: a space becomes "+"; "%", "&",
    // "=", "+", "#", control characters and every byte of a non-ASCII character become "%XX".
    static std::string escape(std::string_view text);

  private:
    std::string st1_, st2_, st3_, eventName_, value_;
};

}  // namespace platform
