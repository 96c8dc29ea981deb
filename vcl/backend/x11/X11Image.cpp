/*
 * Keeps a window's picture in an XImage and sends rectangles of it to the server. The constructor
 * tries shared memory first and falls back to heap memory; FShared records which one it got and
 * decides how the image is sent and freed. Copy converts and scales the program's pixels into the
 * image, then Put sends an area of it. After a shared put FInFlight stays set until the completion
 * event arrives, and both Copy and the destructor wait for that before they touch the memory.
 */
#include "vcl/backend/x11/X11Image.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "vcl/backend/x11/X11Errors.h"
#include "vcl/system/Exceptions.h"

namespace vcl {

// Lives on the heap because the shared XImage keeps a pointer to Info, which must stay at one
// address as long as the image does.
struct TX11Image::TSegment {
    XShmSegmentInfo Info{};
};

namespace {

bool LittleEndianHost() {
    const std::uint16_t one = 1;
    unsigned char first = 0;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

// The image's pixels in our own layout (0x00RRGGBB words in host order).
bool DirectFormat(const XImage* image) {
    // Besides 32 bits and equal masks, the byte order must match the host's, or copied words would
    // arrive with their channels swapped.
    return image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
           image->blue_mask == 0xFF && (image->byte_order == LSBFirst) == LittleEndianHost();
}

// The server pixel of one of ours, through the visual's channel masks.
unsigned long ServerPixel(const XImage* image, TPixel p) {
    // Finds the mask's lowest bit and width, then fits the 8-bit value to it. With mask 0xF800 the
    // shift is 11 and the width 5, so 0x80 becomes 16 and lands as 0x8000. A 10-bit channel moves
    // the value up by 2 instead.
    auto channel = [](unsigned value8, unsigned long mask) {
        // Without this the search for the lowest set bit would never end.
        if (mask == 0) return 0ul;
        int shift = 0, bits = 0;
        while (!((mask >> shift) & 1)) ++shift;
        while ((mask >> (shift + bits)) & 1) ++bits;
        const unsigned long v = bits >= 8 ? (unsigned long)value8 << (bits - 8) : value8 >> (8 - bits);
        return (v << shift) & mask;
    };
    return channel((p >> 16) & 0xFF, image->red_mask) | channel((p >> 8) & 0xFF, image->green_mask) |
           channel(p & 0xFF, image->blue_mask);
}

}  // namespace

int TX11Image::CompletionEventType(Display* display) {
    int major = 0, minor = 0;
    Bool pixmaps = False;
    // No event has type -1, so comparisons with it simply fail.
    if (!XShmQueryVersion(display, &major, &minor, &pixmaps)) return -1;
    return XShmGetEventBase(display) + ShmCompletion;
}

bool TX11Image::OwnFormat(Display* display, void* visual, int depth) {
    // A client-side image without pixels: its format is all that is asked.
    XImage* image = XCreateImage(display, static_cast<Visual*>(visual), unsigned(depth), ZPixmap, 0, nullptr, 1, 1,
                                 32, 0);
    if (!image) return false;
    const bool own = DirectFormat(image);
    XDestroyImage(image);
    return own;
}

TX11Image::TX11Image(Display* display, void* visualPtr, int depth, int width, int height, bool tryShared)
    : FDisplay(display), FWidth(std::max(1, width)), FHeight(std::max(1, height)) {
    auto* visual = static_cast<Visual*>(visualPtr);
    if (tryShared && XShmQueryExtension(display)) {
        auto segment = std::make_unique<TSegment>();
        // Made without pixels first, since the segment's size depends on the bytes_per_line chosen
        // here.
        XImage* image = XShmCreateImage(display, visual, unsigned(depth), ZPixmap, nullptr, &segment->Info,
                                        unsigned(FWidth), unsigned(FHeight));
        if (image) {
            segment->Info.shmid = shmget(IPC_PRIVATE, std::size_t(image->bytes_per_line) * std::size_t(FHeight),
                                         IPC_CREAT | 0600);
            if (segment->Info.shmid >= 0) {
                segment->Info.shmaddr = image->data = static_cast<char*>(shmat(segment->Info.shmid, nullptr, 0));
                // The server only reads the picture, so it needs no write access.
                segment->Info.readOnly = True;
                bool attached = false;
                if (segment->Info.shmaddr != reinterpret_cast<char*>(-1)) {
                    // A server on another machine cannot reach our memory;
                    // it says so with an error, which must not end the program.
                    TX11ErrorTrap trap(display);
                    // XShmAttach returning true means only that the request was sent; Failed waits
                    // for the server's verdict. That wait also ensures the server has attached
                    // before the segment is marked for removal below.
                    attached = XShmAttach(display, &segment->Info) && !trap.Failed();
                }
                // Marked for removal at once: the segment goes away when both
                // sides let go of it, even if the program is killed.
                shmctl(segment->Info.shmid, IPC_RMID, nullptr);
                if (attached) {
                    FImage = image;
                    FShared = true;
                    // From here the destructor owns the segment; on the failing paths the
                    // unique_ptr still frees it.
                    FSegment = segment.release();
                    FCompletionType = CompletionEventType(display);
                } else {
                    if (segment->Info.shmaddr != reinterpret_cast<char*>(-1)) shmdt(segment->Info.shmaddr);
                    image->data = nullptr;
                    XDestroyImage(image);
                }
            } else {
                XDestroyImage(image);
            }
        }
    }
    if (!FImage) {
        XImage* image = XCreateImage(display, visual, unsigned(depth), ZPixmap, 0, nullptr, unsigned(FWidth),
                                     unsigned(FHeight), 32, 0);
        if (!image) throw EOutOfResources("cannot make a window picture of " + std::to_string(FWidth) + " x " +
                                          std::to_string(FHeight) + " pixels");
        // XDestroyImage releases the pixels with free, so they must come from the C heap. Zeroed
        // memory gives a defined picture before the first copy.
        image->data = static_cast<char*>(std::calloc(std::size_t(image->bytes_per_line), std::size_t(FHeight)));
        if (!image->data) {
            XDestroyImage(image);
            throw EOutOfResources("cannot make a window picture of " + std::to_string(FWidth) + " x " +
                                  std::to_string(FHeight) + " pixels");
        }
        FImage = image;
    }
    FDirect = DirectFormat(FImage);
}

TX11Image::~TX11Image() {
    if (FShared) {
        // The server may still be reading, so its completion is awaited before either side
        // detaches.
        WaitForServer();
        XShmDetach(FDisplay, &FSegment->Info);
        shmdt(FSegment->Info.shmaddr);
        FImage->data = nullptr;
        delete FSegment;
    }
    XDestroyImage(FImage);  // frees the plain image's pixels too
}

void TX11Image::WaitForServer() {
    // With no put under way no completion would come, and XIfEvent would block for good.
    if (!FInFlight) return;
    XEvent e;
    const void* self = this;
    auto match = [](Display*, XEvent* ev, XPointer arg) -> Bool {
        const auto* image = reinterpret_cast<const TX11Image*>(arg);
        return image->IsCompletion(ev, image->FWindow) ? True : False;
    };
    // Flushes our requests, then blocks until the match arrives; other events stay queued in their
    // order.
    XIfEvent(FDisplay, &e, match, reinterpret_cast<XPointer>(const_cast<void*>(self)));
    FInFlight = false;
}

bool TX11Image::IsCompletion(const void* xevent, unsigned long window) const {
    const auto* ev = static_cast<const XEvent*>(xevent);
    // The drawable tells this image's completions from those of other windows, which share the
    // event type.
    return FShared && ev->type == FCompletionType &&
           reinterpret_cast<const XShmCompletionEvent*>(ev)->drawable == window;
}

void TX11Image::Copy(const TPixelBuffer& picture, const TRect& area, int n) {
    WaitForServer();
    // Clips in logical pixels, counting only whole blocks: an image 101 wide at scale 2 takes 50
    // columns, and server column 100 is left as it was.
    const TRect r = IntersectRect(area, TRect(0, 0, std::min(picture.Width, FWidth / n), std::min(picture.Height, FHeight / n)));
    if (r.IsEmpty()) return;
    for (int y = r.Top; y < r.Bottom; ++y) {
        const TPixel* src = picture.Row(y) + r.Left;
        for (int k = 0; k < n; ++k) {
            // Each logical row fills n server rows: row 3 at scale 2 goes to rows 6 and 7.
            const int row = y * n + k;
            if (FDirect) {
                // Rows are found through bytes_per_line, since the server's format may pad them.
                auto* dst = reinterpret_cast<std::uint32_t*>(FImage->data + std::ptrdiff_t(row) * FImage->bytes_per_line) +
                            std::ptrdiff_t(r.Left) * n;
                if (n == 1) {
                    std::memcpy(dst, src, std::size_t(r.Width()) * sizeof(TPixel));
                } else {
                    for (int x = 0; x < r.Width(); ++x) std::fill_n(dst + std::ptrdiff_t(x) * n, n, src[x]);
                }
            } else {
                for (int x = 0; x < r.Width(); ++x) {
                    // Converted once per source pixel, then repeated n times across the row.
                    const unsigned long pixel = ServerPixel(FImage, src[x]);
                    for (int j = 0; j < n; ++j) XPutPixel(FImage, (r.Left + x) * n + j, row, pixel);
                }
            }
        }
    }
    FFilled = true;
    // Only a single copy covering everything sets this; two halves do not. It is never cleared,
    // since later partial copies leave every pixel filled.
    if (n == 1 && r == TRect(0, 0, FWidth, FHeight)) FWhole = true;
}

TPresentedPicture TX11Image::Held() const {
    TPresentedPicture held;
    held.Kept = FDirect;
    if (FDirect && FWhole) {
        // Points into the live image: the next Copy changes these pixels, and they end with the
        // image.
        held.Pixels = reinterpret_cast<const TPixel*>(FImage->data);
        held.Width = FWidth;
        held.Height = FHeight;
        // Held counts the stride in pixels, so 400 bytes per line become 100.
        held.Stride = FImage->bytes_per_line / std::ptrdiff_t(sizeof(TPixel));
    }
    return held;
}

void TX11Image::Put(unsigned long window, GC gc, const TRect& area, bool shared) {
    const TRect r = IntersectRect(area, TRect(0, 0, FWidth, FHeight));
    if (r.IsEmpty()) return;
    if (FShared && shared) {
        // The final True asks for the completion event that WaitForServer looks for; without it
        // the next Copy would hang.
        XShmPutImage(FDisplay, window, gc, FImage, r.Left, r.Top, r.Left, r.Top, unsigned(r.Width()),
                     unsigned(r.Height()), True);
        FInFlight = true;
        FWindow = window;
    } else {
        // The pixels travel inside the request, so the image may change as soon as this returns
        // and nothing is marked in flight.
        XPutImage(FDisplay, window, gc, FImage, r.Left, r.Top, r.Left, r.Top, unsigned(r.Width()),
                  unsigned(r.Height()));
    }
}

}  // namespace vcl
