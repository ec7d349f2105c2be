#pragma once
// A thread that nobody joins: it owns whatever `context` points to and ends on its own.
// Used for the diagnostic ping, which must not hold up the editor.

namespace vantor::platform {

using DetachedThreadBody = void (*)(void* context);

// Starts `body(context)` on a new detached thread. False when no thread could be made; `body`
// then never runs and `context` still belongs to the caller.
bool startDetachedThread(DetachedThreadBody body, void* context) noexcept;

} // namespace vantor::platform
