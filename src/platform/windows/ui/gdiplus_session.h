#pragma once
// GDI+ for the whole process: started by the first drawing that needs it, never shut down.
//
// Why never: GdiplusShutdown may not run inside DllMain (it waits on GDI+'s own thread under the
// loader lock), and a host unloads the module without a call we would see after the last editor
// closes. Canvases, surfaces and font caches of several plug-in instances share the one start,
// so no single owner could end it safely either. What makes leaving it running safe is that
// gdiplus.dll is pinned once started: it stays mapped with its background thread after this
// module is gone, and GDI+ holds no pointer into this module (no debug callback is given).

namespace vantor::platform::windows {

// True once GDI+ runs in this process. The first call starts it; calls from several threads
// wait for that one start. False for good if it failed.
bool gdiplusReady();

} // namespace vantor::platform::windows
