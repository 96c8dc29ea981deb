/*
 * Keeps exit procedures on a stack that is run at static destruction or earlier on request.
 */
#include "vcl/forms/ExitProcs.h"

#include <vector>

namespace vcl {

namespace {
struct TExitList {
    std::vector<TProcedure> Procs;
    ~TExitList() { Run(); }
    void Run() {
        while (!Procs.empty()) {
            TProcedure p = Procs.back();
            // Popped before the call, so the procedure may add others, which run next.
            Procs.pop_back();
            p();
        }
    }
};
TExitList& List() {
    static TExitList list;
    return list;
}
}  // namespace

void AddExitProc(TProcedure Proc) {
    if (Proc) List().Procs.push_back(Proc);
}

void RunExitProcs() { List().Run(); }

}  // namespace vcl
