/*
 * Counts the holders of the process-wide fault handlers under one mutex, so that overlapping
 * instances share a single installation.
 */
#include "shield/host_shield.h"

#include "platform/fault_trap.h"
#include "platform/local_time.h"

#include <mutex>

namespace vantor::shield {

namespace {

std::mutex trapHoldersLock;
int trapHolders = 0;

} // namespace

void retainFaultTrap() noexcept {
    const std::lock_guard lock(trapHoldersLock);
    if (trapHolders++ == 0) {
        platform::prepareLocalTime();
        platform::installFaultHandlers();
    }
}

void releaseFaultTrap() noexcept {
    const std::lock_guard lock(trapHoldersLock);
    // Testing the count first keeps an unmatched release from driving it below zero.
    if (trapHolders > 0 && --trapHolders == 0) {
        platform::restoreFaultHandlers();
    }
}

} // namespace vantor::shield
