#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace shell {

// Every hook bag of the client (the shell's, the controllers', the platform's, the login's), so
// that test fixtures clear them all in one call and the application reports at start-up a hook
// it must have filled but left empty. Each bag joins on its first use.
class HookBags {
  public:
    struct Bag {
        std::string name;
        std::function<void()> reset;
        // The names of the hooks a running client needs that are empty.
        std::function<std::vector<std::string>()> emptyRequired;
    };

    static void add(Bag bag);
    // Clears every bag (test fixtures).
    static void resetAll();
    // "Bag.hook" for every required hook left empty.
    static std::vector<std::string> emptyRequired();

  private:
    static std::vector<Bag>& bags();
};

// A bag's instance(): made and joined on first use.
template <class T>
T& hookBag(const char* name) {
    static T* bag = [name] {
        static T made;
        HookBags::add({name, [] { made.reset(); }, [] { return made.emptyRequired(); }});
        return &made;
    }();
    return *bag;
}

// Names of the empty ones among the listed hooks.
inline std::vector<std::string> emptyHooks(std::initializer_list<std::pair<const char*, bool>> hooks) {
    std::vector<std::string> empty;
    for (const auto& [name, filled] : hooks)
        if (!filled)
            empty.emplace_back(name);
    return empty;
}

}  // namespace shell
