// TAnalogClock: a windowed control that shows the current local time as a
// face with twelve ticks, an hour and a minute hand and an optional second
// hand. A timer it owns looks at the time ten times a second; the second
// hand is moved by drawing it straight on the screen in exclusive-or mode
// (drawing the old hand again erases it), while the face with the hour and
// minute hands is repainted in full, through an off-screen bitmap, at second
// 0 and whenever the window asks for a paint. The time is read once at the
// top of each paint and each tick; the drawing itself takes it as arguments.
#pragma once

#include "AnaClock/ClockDrawing.h"
#include "vcl/controls/CustomControl.h"
#include "vcl/extctrls/Timer.h"

namespace gadgets {

using vcl::TCanvas;
using vcl::TCustomControl;
using vcl::TMessage;
using vcl::TNotifyEvent;
using vcl::TObject;
using vcl::TTimer;
using vcl::Word;
using vcl::clActiveCaption;
using vcl::clBtnFace;
using vcl::clWindow;
using vcl::clWindowFrame;

class TAnalogClock : public TCustomControl {
    VCL_CLASS(TAnalogClock, TCustomControl)
public:
    // Starts the timer at 100 ms; a platform out of timers raises
    // EOutOfResources here, and the half-made clock leaves nothing behind.
    explicit TAnalogClock(TComponent* AOwner);
    ~TAnalogClock() override;

    void Dispatch(TMessage& Message) override;

    TColor BackColor() const { return FBackColor; }
    void SetBackColor(TColor Value);
    TColor FaceColor() const { return FFaceColor; }
    void SetFaceColor(TColor Value);
    TColor HandsColor() const { return FHandsColor; }
    void SetHandsColor(TColor Value);
    TColor OutlineColor() const { return FOutlineColor; }
    void SetOutlineColor(TColor Value);
    TColor SecHandColor() const { return FSecHandColor; }
    void SetSecHandColor(TColor Value);
    TColor TickColor() const { return FTickColor; }
    void SetTickColor(TColor Value);
    TAnalogClockShape Shape() const { return FShape; }
    void SetShape(TAnalogClockShape Value);
    bool ShowSeconds() const { return FShowSeconds; }
    void SetShowSeconds(bool Value);
    // The tick period in milliseconds; 0 stops the ticks.
    Word Interval() const { return FInterval; }
    void SetInterval(Word Value);
    // Called on every tick, also when nothing was redrawn.
    TNotifyEvent OnTimer() const { return FOnTimer; }
    void SetOnTimer(TNotifyEvent Value) { FOnTimer = Value; }

    // The face geometry of the last face drawing; the second hand is placed
    // by it until the next one.
    Integer CenterX() const { return FCenterX; }
    Integer CenterY() const { return FCenterY; }
    Integer TickRadius() const { return FTickRadius; }
    // The second at which the second hand is on the screen, -1 for none.
    Integer LastSecond() const { return FLastSecond; }
    // The clock's own timer (owned by the clock).
    TTimer* Timer() const { return FTimer; }

protected:
    void Paint() override;

private:
    void WMPaint(TMessage& Message);
    void WMEraseBkgnd(TMessage& Message);
    void CMEnabledChanged(TMessage& Message);

    TClockLook Look() const;
    void DrawClock(TCanvas& ACanvas, int Hour, int Minute);
    void DrawFace(TCanvas& ACanvas);
    void DrawHands(TCanvas& ACanvas, int Hour, int Minute);
    void UpdateSecondHand(int Second);
    void DrawSecondHand(int Second, Integer Length);
    void TimerTick(TObject* Sender);
    void ChangeColor(TColor& Field, TColor Value);

    Integer FCenterX = 0;
    Integer FCenterY = 0;
    Integer FTickRadius = 0;
    Integer FLastSecond = -1;
    TTimer* FTimer = nullptr;
    TAnalogClockShape FShape = csCircle;
    TColor FFaceColor = clWindow;
    TColor FBackColor = clBtnFace;
    TColor FSecHandColor = clWindowFrame;
    TColor FHandsColor = clActiveCaption;
    TColor FTickColor = clWindowFrame;
    TColor FOutlineColor = clWindowFrame;
    bool FShowSeconds = true;
    Word FInterval = 100;
    TNotifyEvent FOnTimer;
    // The minute of the day the face shows, -1 before the first paint: a
    // tick that missed second 0 still sees that the hands are stale.
    Integer FPaintedMinute = -1;
};

}  // namespace gadgets
