#pragma once

// A scripted Java side: static fields, static methods, object methods and fields answer from
// tables; every call is recorded; callback objects handed over are kept so a test can call them
// from any thread, as the Java side would.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/android/JavaBridge.h"
#include "platform/android/JavaProxy.h"

namespace platform {

class FakeJavaBridge : public JavaBridge {
  public:
    struct Call {
        std::string target;  // class name, or the object's class name
        std::string member;
        std::vector<NativeValue> args;
    };

    std::map<std::string, NativeValue> statics;  // "Class.member" for fields and static methods
    std::map<std::string, NativeValue> members;  // "ObjectClass.member" for methods and fields
    std::vector<Call> calls;
    std::map<std::string, std::shared_ptr<JavaProxy>> proxies;  // by interface name
    JavaObject activity{"android.app.Activity", 1};

    NativeValue getStatic(std::string_view className, std::string_view field) override {
        return answer(statics, std::string(className), std::string(field), {});
    }
    NativeValue callStatic(std::string_view className, std::string_view method,
                           std::vector<NativeValue> args) override {
        return answer(statics, std::string(className), std::string(method), std::move(args));
    }
    NativeValue call(const JavaObject& target, std::string_view method, std::string_view,
                     std::vector<NativeValue> args) override {
        for (const auto& a : args)
            if (const auto* proxy = std::get_if<std::shared_ptr<JavaProxy>>(&a))
                proxies[(*proxy)->interfaceName()] = *proxy;
        return answer(members, target.className, std::string(method), std::move(args));
    }
    NativeValue getField(const JavaObject& target, std::string_view field) override {
        return answer(members, target.className, std::string(field), {});
    }
    JavaObject currentActivity() override { return activity; }

    std::vector<std::string> memberNames() const {
        std::vector<std::string> out;
        for (const auto& c : calls)
            out.push_back(c.target + "." + c.member);
        return out;
    }
    int count(const std::string& name) const {
        int n = 0;
        for (const auto& m : memberNames())
            n += m == name;
        return n;
    }

  private:
    NativeValue answer(const std::map<std::string, NativeValue>& table, const std::string& target,
                       const std::string& member, std::vector<NativeValue> args) {
        calls.push_back({target, member, std::move(args)});
        const auto it = table.find(target + "." + member);
        if (it == table.end())
            return {};
        if (const std::string* text = textOf(it->second); text && *text == "<throw>")
            throw JavaError(target + "." + member + " threw");
        return it->second;
    }
};

}  // namespace platform
