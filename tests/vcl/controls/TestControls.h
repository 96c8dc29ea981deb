// Small controls that exist only for the tests: they record the messages
// and events they get and paint a known colour, so each platform rule can
// be checked by what a control saw and what the screen shows.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "vcl/controls/CustomControl.h"
#include "vcl/controls/GraphicControl.h"

namespace testctl {

using vcl::LRESULT;
using vcl::TColor;
using vcl::clBlue;
using vcl::clRed;
using vcl::TCustomControl;
using vcl::TGraphicControl;
using vcl::TMessage;
using vcl::TMouseButton;
using vcl::TShiftState;
using vcl::UINT;
using vcl::WM_ERASEBKGND;
using vcl::Word;
using vcl::ssDouble;

// What a probe remembers.
struct TLog {
    std::vector<UINT> Messages;
    std::vector<std::string> Events;
    int Paints = 0;
    int Clicks = 0;
    int DblClicks = 0;

    // The mouse events, in the words the tests compare with.
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
        Events.push_back("down " + std::to_string(int(Button)) + (Shift.Contains(ssDouble) ? " double" : "") + " " +
                         At(X, Y));
    }
    void MouseMove(int X, int Y) { Events.push_back("move " + At(X, Y)); }
    void MouseUp(TMouseButton Button, int X, int Y) {
        Events.push_back("up " + std::to_string(int(Button)) + " " + At(X, Y));
    }
    static std::string At(int X, int Y) { return std::to_string(X) + "," + std::to_string(Y); }

    int Count(UINT msg) const { return int(std::count(Messages.begin(), Messages.end(), msg)); }
    int Count(const std::string& e) const { return int(std::count(Events.begin(), Events.end(), e)); }
    void Clear() { *this = TLog(); }
};

// A windowless control that fills itself with Fill.
class TProbeGraphic : public TGraphicControl {
public:
    explicit TProbeGraphic(TComponent* AOwner) : TGraphicControl(AOwner) {}
    TLog Log;
    TColor Fill = clRed;
    TColor PaintedWith = -1;  // what Paint found as text when it last ran

    void Dispatch(TMessage& Message) override {
        Log.Messages.push_back(Message.Msg);
        TGraphicControl::Dispatch(Message);
    }
    void Click() override {
        ++Log.Clicks;
        TGraphicControl::Click();
    }
    void DblClick() override {
        ++Log.DblClicks;
        TGraphicControl::DblClick();
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.MouseDown(Button, Shift, X, Y);
        TGraphicControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        Log.MouseMove(X, Y);
        TGraphicControl::MouseMove(Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.MouseUp(Button, X, Y);
        TGraphicControl::MouseUp(Button, Shift, X, Y);
    }

protected:
    void Paint() override {
        ++Log.Paints;
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

// A windowed control that fills itself with Fill and can answer
// WM_ERASEBKGND itself (EraseAnswer != 0: "erased", drawing nothing).
class TProbeWindow : public TCustomControl {
public:
    explicit TProbeWindow(TComponent* AOwner) : TCustomControl(AOwner) {}
    TLog Log;
    TColor Fill = clBlue;
    bool PaintSomething = true;
    LRESULT EraseAnswer = 0;

    void Dispatch(TMessage& Message) override {
        Log.Messages.push_back(Message.Msg);
        if (Message.Msg == WM_ERASEBKGND && EraseAnswer) {
            Message.Result = EraseAnswer;
            return;
        }
        TCustomControl::Dispatch(Message);
    }
    void Click() override {
        ++Log.Clicks;
        TCustomControl::Click();
    }
    void DblClick() override {
        ++Log.DblClicks;
        TCustomControl::DblClick();
    }
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.MouseDown(Button, Shift, X, Y);
        TCustomControl::MouseDown(Button, Shift, X, Y);
    }
    void MouseMove(TShiftState Shift, int X, int Y) override {
        Log.MouseMove(X, Y);
        TCustomControl::MouseMove(Shift, X, Y);
    }
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override {
        Log.MouseUp(Button, X, Y);
        TCustomControl::MouseUp(Button, Shift, X, Y);
    }
    void KeyDown(Word& Key, TShiftState Shift) override {
        Log.Events.push_back("key " + std::to_string(Key));
        TCustomControl::KeyDown(Key, Shift);
    }

protected:
    void Paint() override {
        ++Log.Paints;
        if (!PaintSomething) return;
        Canvas()->Brush()->SetColor(Fill);
        Canvas()->FillRect(ClientRect());
    }
};

}  // namespace testctl
