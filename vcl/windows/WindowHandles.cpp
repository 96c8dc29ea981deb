/*
 * Makes and frees utility windows through the window tree; freeing one has the message queue
 * forget the handle before it is unregistered.
 */
#include "vcl/windows/WindowHandles.h"

#include "vcl/windows/MessageQueue.h"
#include "vcl/windows/WindowTree.h"

namespace vcl {

HWND AllocateHWnd(TWndMethod Method) { return TWindowTree::Instance().RegisterUtility(Method); }

void DeallocateHWnd(HWND hWnd) {
    TMessageQueue::Instance().ForgetWindow(hWnd);
    TWindowTree::Instance().Unregister(hWnd);
}

bool IsWindow(HWND hWnd) { return TWindowTree::Instance().Exists(hWnd); }

}  // namespace vcl
