// Events are method references: a target object and one of its member
// functions, empty when unassigned, comparable, and callable only when
// assigned. A reference to a virtual member calls the target's override.
//
// TMethod is the same reference with its signature erased, so that the form
// reader can bind a handler it found by name: converting back to a
// TEvent<...> succeeds only when the handler's signature is the event's.
#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <utility>

#include "vcl/classes/Set.h"
#include "vcl/system/Exceptions.h"
#include "vcl/system/TObject.h"
#include "vcl/system/Types.h"

namespace vcl {

// A method reference of any signature. Code holds the member pointer as
// `R (TObject::*)(Args...)`; SameCode compares two such codes of one type.
struct TMethod {
    TObject* Data = nullptr;
    std::any Code;
    bool (*SameCode)(const std::any&, const std::any&) = nullptr;

    bool Assigned() const { return Data != nullptr && Code.has_value(); }
    bool operator==(const TMethod& other) const {
        if (!Assigned() || !other.Assigned()) return Assigned() == other.Assigned();
        return Data == other.Data && Code.type() == other.Code.type() && SameCode &&
               SameCode(Code, other.Code);
    }
};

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
        : FTarget(target), FMethod(target ? static_cast<Method>(method) : nullptr) {}

    bool Assigned() const { return FTarget != nullptr && FMethod != nullptr; }
    explicit operator bool() const { return Assigned(); }

    TObject* Target() const { return FTarget; }
    Method Code() const { return FMethod; }

    R operator()(Args... args) const {
        if (!Assigned()) throw EInvalidOperation("call of an unassigned event");
        return (FTarget->*FMethod)(std::forward<Args>(args)...);
    }

    bool operator==(const TEvent& other) const {
        return FTarget == other.FTarget && FMethod == other.FMethod;
    }

    // Builds an event from an already erased target and method; the form
    // reader uses it to bind a handler found by name.
    static TEvent FromParts(TObject* target, Method method) {
        TEvent e;
        e.FTarget = target;
        e.FMethod = method;
        return e;
    }

    // The erased form of this reference (empty when unassigned).
    TMethod ToMethod() const {
        TMethod m;
        if (!Assigned()) return m;
        m.Data = FTarget;
        m.Code = FMethod;
        m.SameCode = &SameCodeOf;
        return m;
    }

    // Turns an erased reference back into an event. False when the method's
    // signature is not this event's; an unassigned TMethod gives an empty event.
    static bool FromMethod(const TMethod& m, TEvent& out) {
        if (!m.Assigned()) {
            out = TEvent();
            return true;
        }
        const Method* code = std::any_cast<Method>(&m.Code);
        if (!code || !*code) return false;
        out = FromParts(m.Data, *code);
        return true;
    }

    // The erased code of a member of C, as a published-method table keeps it.
    template <class C>
    static std::any EraseCode(R (C::*method)(Args...)) {
        return std::any(static_cast<Method>(method));
    }
    static bool SameCodeOf(const std::any& a, const std::any& b) {
        const Method* x = std::any_cast<Method>(&a);
        const Method* y = std::any_cast<Method>(&b);
        return x && y && *x == *y;
    }

private:
    TObject* FTarget = nullptr;
    Method FMethod = nullptr;
};

// The erased code of any member function whose class derives from TObject,
// with the comparison that goes with it.
template <class C, class R, class... Args>
TMethod MakeMethod(TObject* data, R (C::*method)(Args...)) {
    TMethod m;
    m.Data = data;
    m.Code = TEvent<R(Args...)>::EraseCode(method);
    m.SameCode = &TEvent<R(Args...)>::SameCodeOf;
    return m;
}

// Mouse buttons and the shift state that come with mouse and key events.
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftStateElem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateElem>;
// Where a drag is relative to the control asked whether it accepts it.
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// Records the window and application layers define; events only pass them on.
struct TMsg;
struct THintInfo;

using TNotifyEvent = TEvent<void(TObject* Sender)>;
using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift,
                                Integer X, Integer Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char& Key)>;
using TDragDropEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y)>;
using TDragOverEvent = TEvent<void(TObject* Sender, TObject* Source, Integer X, Integer Y,
                                   TDragState State, bool& Accept)>;
using TEndDragEvent = TEvent<void(TObject* Sender, TObject* Target, Integer X, Integer Y)>;
using TExceptionEvent = TEvent<void(TObject* Sender, const Exception& E)>;
using TIdleEvent = TEvent<void(TObject* Sender, bool& Done)>;
using THelpEvent = TEvent<bool(Word Command, Longint Data, bool& CallHelp)>;
using TMessageEvent = TEvent<void(TMsg& Msg, bool& Handled)>;
using TShowHintEvent = TEvent<void(std::string& HintStr, bool& CanShow, THintInfo& HintInfo)>;

// The name an event type goes by in messages ("TNotifyEvent").
template <class E>
inline constexpr const char* EventTypeName = "event";
template <> inline constexpr const char* EventTypeName<TNotifyEvent> = "TNotifyEvent";
template <> inline constexpr const char* EventTypeName<TMouseEvent> = "TMouseEvent";
template <> inline constexpr const char* EventTypeName<TMouseMoveEvent> = "TMouseMoveEvent";
template <> inline constexpr const char* EventTypeName<TKeyEvent> = "TKeyEvent";
template <> inline constexpr const char* EventTypeName<TKeyPressEvent> = "TKeyPressEvent";
// TEndDragEvent has the same signature, hence the same C++ type.
template <> inline constexpr const char* EventTypeName<TDragDropEvent> = "TDragDropEvent";
template <> inline constexpr const char* EventTypeName<TDragOverEvent> = "TDragOverEvent";
template <> inline constexpr const char* EventTypeName<TExceptionEvent> = "TExceptionEvent";
template <> inline constexpr const char* EventTypeName<TIdleEvent> = "TIdleEvent";
template <> inline constexpr const char* EventTypeName<THelpEvent> = "THelpEvent";
template <> inline constexpr const char* EventTypeName<TMessageEvent> = "TMessageEvent";
template <> inline constexpr const char* EventTypeName<TShowHintEvent> = "TShowHintEvent";

}  // namespace vcl
