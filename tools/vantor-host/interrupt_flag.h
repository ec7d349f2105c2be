#pragma once
// Ctrl-C and termination requests during a render: the block loop stops at the next block and
// the partial output is removed, instead of the process dying with a stray temporary file.

namespace vantor::host {

// Catches SIGINT and SIGTERM from now on.
void catchInterrupts();

// Whether an interrupt arrived since catchInterrupts().
bool interruptRequested();

} // namespace vantor::host
