#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PersistentCall.h"

namespace engine {

// The methods scene documents may bind to buttons, registered once per type:
//
//   REGISTER_UI_ACTION(PopupConfirm, OnClickYes);
//   REGISTER_UI_ACTION_INT(PopupRate, OnClickStar);   // void OnClickStar(int)
//
// A call is found by the method name and the target's type (or a type it derives from).
class UIActions {
public:
    using Action = std::function<bool(Component& target, const PersistentCall& call)>;

    template <typename T>
    static bool Register(std::string method, void (T::*fn)()) {
        return Add(std::move(method), [fn](Component& c, const PersistentCall&) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)();
            return true;
        });
    }
    template <typename T>
    static bool Register(std::string method, void (T::*fn)(int)) {
        return Add(std::move(method), [fn](Component& c, const PersistentCall& call) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)(call.intArgument);
            return true;
        });
    }
    template <typename T>
    static bool Register(std::string method, void (T::*fn)(const std::string&)) {
        return Add(std::move(method), [fn](Component& c, const PersistentCall& call) {
            auto* t = dynamic_cast<T*>(&c);
            if (!t) return false;
            (t->*fn)(call.stringArgument);
            return true;
        });
    }

    // Runs the call; a missing target (destroyed or never set) does nothing, an unknown
    // method is an error line.
    static void Invoke(const PersistentCall& call);
    static void InvokeAll(const std::vector<PersistentCall>& calls);
    static bool Has(std::string_view method);

private:
    static bool Add(std::string method, Action action);
};

}  // namespace engine

#define REGISTER_UI_ACTION(T, Method)                        \
    static const bool ZORV_PP_CAT(zorvUiAction_, __LINE__) = \
        ::engine::UIActions::Register<T>(#Method, static_cast<void (T::*)()>(&T::Method))
#define REGISTER_UI_ACTION_INT(T, Method)                    \
    static const bool ZORV_PP_CAT(zorvUiAction_, __LINE__) = \
        ::engine::UIActions::Register<T>(#Method, static_cast<void (T::*)(int)>(&T::Method))
#define REGISTER_UI_ACTION_STRING(T, Method)                 \
    static const bool ZORV_PP_CAT(zorvUiAction_, __LINE__) = \
        ::engine::UIActions::Register<T>(#Method, static_cast<void (T::*)(const std::string&)>(&T::Method))
