#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// A tween's id: none, a number or a text. Numbers and texts never match each other.
class TweenId {
  public:
    TweenId() = default;
    TweenId(int id) : value_(int64_t{id}) {}
    TweenId(int64_t id) : value_(id) {}
    TweenId(const char* id) : value_(std::string(id)) {}
    TweenId(std::string id) : value_(std::move(id)) {}
    TweenId(std::string_view id) : value_(std::string(id)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    friend bool operator==(const TweenId&, const TweenId&) = default;

  private:
    std::variant<std::monostate, int64_t, std::string> value_;
};

}  // namespace engine
