// Events are method references: a target object and one of its member
// functions, empty when unassigned, comparable, and callable only when
// assigned. A reference to a virtual member calls the target's override.
#pragma once

#include <utility>

#include "vcl/system/Exceptions.h"
#include "vcl/system/TObject.h"

namespace vcl {

template <typename Signature>
class TEvent;

template <typename R, typename... Args>
class TEvent<R(Args...)> {
public:
    using Method = R (TObject::*)(Args...);

    TEvent() = default;
    TEvent(std::nullptr_t) {}

    // Binds a member of C (a class derived from TObject) to an object.
    template <class C>
    TEvent(C* target, R (C::*method)(Args...))
        : target_(target), method_(target ? static_cast<Method>(method) : nullptr) {}

    bool Assigned() const { return target_ != nullptr && method_ != nullptr; }
    explicit operator bool() const { return Assigned(); }

    TObject* Target() const { return target_; }
    Method Code() const { return method_; }

    R operator()(Args... args) const {
        if (!Assigned()) throw EInvalidOperation("call of an unassigned event");
        return (target_->*method_)(std::forward<Args>(args)...);
    }

    bool operator==(const TEvent& other) const {
        return target_ == other.target_ && method_ == other.method_;
    }

    // Builds an event from an already erased target and method; the form
    // reader uses it to bind a handler found by name.
    static TEvent FromParts(TObject* target, Method method) {
        TEvent e;
        e.target_ = target;
        e.method_ = method;
        return e;
    }

private:
    TObject* target_ = nullptr;
    Method method_ = nullptr;
};

using TNotifyEvent = TEvent<void(TObject* Sender)>;

}  // namespace vcl
