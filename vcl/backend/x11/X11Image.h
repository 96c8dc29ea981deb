// A window's picture as the X server takes it: an image in the server's
// pixel format, in memory shared with the server when it can reach it (a
// local display) and sent over the connection otherwise (a remote one).
// Presents copy only the dirty rectangles into it and put only those.
#pragma once

#include <cstdint>

#include "vcl/backend/Backend.h"
#include "vcl/graphics/PixelBuffer.h"
#include "vcl/system/Rect.h"

struct _XDisplay;
struct _XImage;
struct _XGC;

namespace vcl {

class TX11Image {
public:
    // An image of width x height server pixels. With `tryShared` it first
    // tries a shared-memory segment and falls back to a plain image when
    // the server cannot attach it. Raises EOutOfResources when neither can
    // be made.
    TX11Image(_XDisplay* display, void* visual, int depth, int width, int height, bool tryShared);
    ~TX11Image();
    TX11Image(const TX11Image&) = delete;
    TX11Image& operator=(const TX11Image&) = delete;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    bool Shared() const { return FShared; }
    bool Filled() const { return FFilled; }

    // Copies `area` of the picture (its own pixels) in, each pixel as a
    // scale x scale block. `area` must lie inside the picture.
    void Copy(const TPixelBuffer& picture, const TRect& area, int scale);
    // What the image holds, for a window tree that compares its next
    // picture with it: the pixels, once a copy at scale 1 has filled all of
    // the image in the server's format when that is ours; none otherwise.
    TPresentedPicture Held() const;
    // Sends `area` (server pixels) to the window, through the shared memory
    // when there is one and `shared` asks for it, in the request otherwise.
    // A shared put asks the server to say when it has read the memory; the
    // next Copy waits for that, so no present changes pixels the server is
    // still reading.
    void Put(unsigned long window, _XGC* gc, const TRect& area, bool shared);
    // The server's completion of a shared put arrived.
    void PutCompleted() { FInFlight = false; }
    // Whether an event is the completion of this image's puts.
    bool IsCompletion(const void* xevent, unsigned long window) const;

    // The event type of shared-put completions on this display, or -1.
    static int CompletionEventType(_XDisplay* display);
    // Whether images of this visual and depth hold our own pixels as they
    // are (0x00RRGGBB words in host order), asked without the server.
    static bool OwnFormat(_XDisplay* display, void* visual, int depth);

private:
    void WaitForServer();

    _XDisplay* FDisplay;
    _XImage* FImage = nullptr;
    int FWidth, FHeight;
    bool FShared = false;
    bool FFilled = false;
    bool FInFlight = false;
    bool FDirect = false;  // the server's format is ours: rows are copied as they are
    bool FWhole = false;   // a copy at scale 1 has filled every pixel
    unsigned long FWindow = 0;
    int FCompletionType = -1;
    struct TSegment;
    TSegment* FSegment = nullptr;
};

}  // namespace vcl
