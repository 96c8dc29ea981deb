/*
 * Carries a window's state from its handle through showing to painting. A top-level window also
 * has a surface, which joins its picture to a backend window; a child has none, and the calls that
 * need one leave it alone. Areas to paint gather in one region until TakeInvalid hands it to a
 * paint. Each step that changes that region tells the window tree whether it was empty before and
 * whether it is afterwards, so the two must stay in step.
 */
#include "vcl/windows/WindowNode.h"

#include <utility>

#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowSurface.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

TWindowNode::TWindowNode(TWindowOwner& Owner) : FOwner(Owner) {}

TWindowNode::~TWindowNode() { TWindowTree::Instance().NodeDestroyed(*this); }

// ---------------------------------------------------------------- the handle

void TWindowNode::CreateHandle() {
    // A second call keeps the handle there is.
    if (!FHandle) FHandle = TWindowTree::Instance().Register(*this);
}

void TWindowNode::CreateTopLevel(const TWindowParams& Params, const TRect& Frame, TPixel Fill) {
    FSurface = std::make_unique<TWindowSurface>();
    FSurface->Frame = Frame;
    // The picture is allocated before the backend window is made, so running out of memory here
    // leaves no backend window behind.
    FSurface->Pixels = TPixelBuffer(Params.Bounds.Width(), Params.Bounds.Height(), Fill);
    FSurface->Window = CurrentBackend().CreateWindow(Params);
    TWindowTree::Instance().AddTopLevel(*this);
}

void TWindowNode::DestroyHandle() {
    if (!FHandle) return;
    TWindowTree& tree = TWindowTree::Instance();
    // The timers are found by handle, so they go while FHandle still holds it.
    TMessageQueue::Instance().KillTimersOf(FHandle);
    if (FSurface) {
        // The backend may already be gone, and the surface is still needed here because it holds
        // the backend's window.
        if (HasBackend()) CurrentBackend().DestroyWindow(FSurface->Window);
        tree.RemoveTopLevel(*this);
        FSurface.reset();
    }
    tree.Unregister(FHandle);
    FHandle = 0;
    FShown = false;
    // Reported before the clearing, since the tree is told whether the region was empty until now.
    tree.NoteInvalidRegion(FInvalid.IsEmpty(), true);
    FInvalid.Clear();
    FEraseNeeded = false;
}

// ---------------------------------------------------------------- on the screen

void TWindowNode::SetShown(bool Show) {
    FShown = Show;
    if (FSurface) {
        TBackend& backend = CurrentBackend();
        if (Show) {
            // Until it paints, a window shows what lay beneath it.
            const TRect client = FOwner.WindowClientRect();
            const TPoint o = FOwner.WindowClientOrigin();
            TPixelBuffer beneath;
            backend.ReadBeneath(FSurface->Window, Bounds(o.X, o.Y, client.Width(), client.Height()), beneath);
            // Taken only when its size matches the picture exactly; otherwise the picture stays as
            // it was.
            if (beneath.Width == FSurface->Pixels.Width && beneath.Height == FSurface->Pixels.Height)
                FSurface->Pixels = std::move(beneath);
            // A hidden window's picture may not have been kept.
            FSurface->MarkExposed(TRect(0, 0, FSurface->Pixels.Width, FSurface->Pixels.Height));
            // Presented before the backend shows the window, so that it appears with this picture
            // already in place.
            FSurface->Present(backend);
            FOwner.WindowAppearing();
            backend.ShowWindow(FSurface->Window, true);
        } else {
            backend.ShowWindow(FSurface->Window, false);
        }
    } else if (TWindowNode* parent = FOwner.ParentWindow(); parent && parent->HandleAllocated()) {
        // A child draws into its top-level window's picture, so showing or hiding it makes the
        // parent repaint the area it covers.
        const TRect r = FOwner.WindowBounds();
        parent->Invalidate(&r, true);
    }
    if (Show) InvalidateTree(true);
}

// A child window, having no picture, gives an empty buffer.
TPixelBuffer TWindowNode::ResizedPicture(int Width, int Height, TPixel Fill) const {
    return FSurface ? Resized(FSurface->Pixels, Width, Height, Fill) : TPixelBuffer();
}

void TWindowNode::PlaceTopLevel(const TRect& ClientInScreen, TPixelBuffer* Picture) {
    if (!FSurface) return;
    if (Picture) {
        FSurface->Pixels = std::move(*Picture);
        // The old dirty rectangles belong to the picture just replaced; the new one is marked
        // whole instead.
        FSurface->Dirty.clear();
        FSurface->MarkDirty(TRect(0, 0, FSurface->Pixels.Width, FSurface->Pixels.Height));
    }
    CurrentBackend().SetWindowBounds(FSurface->Window, ClientInScreen);
    if (Picture) InvalidateTree(true);
}

void TWindowNode::SetTitle(const std::string& Title) {
    if (FSurface) CurrentBackend().SetWindowTitle(FSurface->Window, Title);
}

void TWindowNode::SetTopmost(bool Topmost) {
    if (FSurface) CurrentBackend().SetWindowTopmost(FSurface->Window, Topmost);
}

void TWindowNode::Raise() {
    // Raising is done by showing the backend window again, so a hidden one is skipped, as it would
    // appear.
    if (FSurface && FShown) CurrentBackend().ShowWindow(FSurface->Window, true);
}

void TWindowNode::Minimize() {
    if (FSurface) CurrentBackend().MinimizeWindow(FSurface->Window);
}

void TWindowNode::Restore() {
    if (FSurface) CurrentBackend().RestoreWindow(FSurface->Window);
}

// ---------------------------------------------------------------- painting

void TWindowNode::Invalidate(const TRect* Rect, bool Erase) {
    const TRect client = FOwner.WindowClientRect();
    // In a client area of 100 by 50, a rectangle from (80, 40) to (200, 90) is cut to (80, 40) to
    // (100, 50); one wholly outside changes nothing.
    const TRect r = Rect ? IntersectRect(*Rect, client) : client;
    if (r.IsEmpty()) return;
    TWindowTree::Instance().NoteInvalidRegion(FInvalid.IsEmpty(), false);
    FInvalid.Union(r);
    // The flag is only ever set here: a later call without Erase does not take back an earlier
    // request.
    if (Erase) FEraseNeeded = true;
}

void TWindowNode::Validate(const TRect* Rect) {
    const bool wasEmpty = FInvalid.IsEmpty();
    if (Rect) FInvalid.Subtract(*Rect);
    else FInvalid.Clear();
    TWindowTree::Instance().NoteInvalidRegion(wasEmpty, FInvalid.IsEmpty());
    // While any part stays invalid the request to erase stands, as it covers the region as a
    // whole.
    if (FInvalid.IsEmpty()) FEraseNeeded = false;
}

void TWindowNode::InvalidateTree(bool Erase) {
    // A window without a handle ends the walk, so the windows inside it are not reached either.
    if (!FHandle) return;
    Invalidate(nullptr, Erase);
    for (int i = 0; i < FOwner.ChildWindowCount(); ++i) FOwner.ChildWindow(i)->InvalidateTree(Erase);
}

TRegion TWindowNode::TakeInvalid(bool& Erase) {
    TWindowTree::Instance().NoteInvalidRegion(FInvalid.IsEmpty(), true);
    TRegion invalid = std::move(FInvalid);
    // A moved-from region has no state to rely on, so it is emptied explicitly.
    FInvalid.Clear();
    Erase = FEraseNeeded;
    FEraseNeeded = false;
    return invalid;
}

TWindowNode& TWindowNode::TopLevel() {
    TWindowNode* w = this;
    while (TWindowNode* p = w->FOwner.ParentWindow()) w = p;
    return *w;
}

TWindowNode* TWindowNode::FirstInvalid() {
    // A hidden window hides all inside it from the search, even children with invalid regions of
    // their own.
    if (!FHandle || !FShown) return nullptr;
    if (!FInvalid.IsEmpty()) return this;
    for (int i = 0; i < FOwner.ChildWindowCount(); ++i)
        if (TWindowNode* w = FOwner.ChildWindow(i)->FirstInvalid()) return w;
    return nullptr;
}

}  // namespace vcl
