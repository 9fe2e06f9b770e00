// The working state of the screens: one object per screen family (its lists,
// scroll positions, the records it edits), owned by the program state, so
// nothing a screen keeps outlives the program state it was shown for and two
// program states side by side never share a screen's state.
//
// A family is a type of the screen's own source file. Its object is made on
// first use and keeps its address until the program state goes: a screen
// that runs another screen and carries on afterwards still holds it. A fresh
// start (entering a screen anew, switching to another universe) puts
// the object back to a default-constructed one in the same place.
#pragma once

#include <memory>
#include <new>
#include <typeindex>
#include <unordered_map>
#include <utility>

namespace vb {

class ScreenStates {
public:
    ScreenStates() = default;
    ScreenStates(const ScreenStates&) = delete;
    ScreenStates& operator=(const ScreenStates&) = delete;

    // The family's object, made on first use.
    template <class T>
    T& get() {
        auto it = families_.find(std::type_index(typeid(T)));
        if (it == families_.end())
            it = families_.emplace(std::type_index(typeid(T)), std::make_unique<Family<T>>()).first;
        return static_cast<Family<T>&>(*it->second).value;
    }

    // The family's object put back to a fresh one (a screen entered anew).
    template <class T>
    T& fresh() {
        T& value = get<T>();
        renew(value);
        return value;
    }

    // Every family back to a fresh object (another universe was switched
    // to: nothing of the old one may show in the new one).
    void reset() {
        for (auto& [type, family] : families_) family->renew();
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual void renew() = 0;
    };
    template <class T>
    struct Family final : Base {
        T value{};
        void renew() override { ScreenStates::renew(value); }
    };
    // Destroys and remakes the object in its own storage, so references to it
    // stay valid and a large state needs no temporary copy.
    template <class T>
    static void renew(T& value) {
        value.~T();
        ::new (static_cast<void*>(std::addressof(value))) T{};
    }

    std::unordered_map<std::type_index, std::unique_ptr<Base>> families_;
};

}  // namespace vb
