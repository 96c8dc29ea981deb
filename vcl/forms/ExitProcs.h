// The run time's list of exit procedures: each registered procedure runs
// once when the program ends, the last registered first, so a unit that
// started after another is cleaned up before it.
#pragma once

namespace vcl {

using TProcedure = void (*)();

void AddExitProc(TProcedure Proc);
// Runs (and forgets) every registered procedure, last first; called at
// program end, and by whoever ends the program early.
void RunExitProcs();

}  // namespace vcl
