#pragma once
// Test builds place a fault point at the start of every guarded body so that tests can raise a
// real fault there. The shipping plug-in is built without them.

namespace vantor::shield {

#ifdef VANTOR_FAULT_POINTS
void faultPoint(const char* component);
#else
inline void faultPoint(const char*) {}
#endif

} // namespace vantor::shield
