/*
 * Answers screen-size queries from the current backend at each call; an index it does not know
 * gives 0.
 */
#include "vcl/windows/SystemMetrics.h"

#include "vcl/backend/Backend.h"

namespace vcl {

int GetSystemMetrics(int Index) {
    switch (Index) {
    case SM_CXSCREEN: return CurrentBackend().ScreenWidth();
    case SM_CYSCREEN: return CurrentBackend().ScreenHeight();
    case SM_CXDOUBLECLK:
    case SM_CYDOUBLECLK: return 4;
    }
    return 0;
}

}  // namespace vcl
