#pragma once
// The answer of every plug-in dialog, in the codes of a Windows message box so that the update
// panel, its fallback box and the feedback box speak one language with the system's boxes: a
// dialog answers once, when it closes, or not at all (closed by its owner, or gone with the
// display). Plain data.

namespace vantor::platform {

enum class DialogAnswer : int {
    None = 0, // no answer (yet)
    Cancel = 2,
    Yes = 6,
    No = 7,
};

} // namespace vantor::platform
