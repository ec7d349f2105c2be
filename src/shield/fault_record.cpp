/*
 * Turns one fault's fields into log text. The formatter substitutes fallbacks for a missing time
 * or component, looks the code up in a constant table and prints everything with one snprintf
 * call. The text goes into the caller's buffer and the code texts are constants, because the
 * caller may run while its thread still holds the allocator's lock.
 */
#include "shield/fault_record.h"

#include "model/product_identity.h"

#include <cstdio>

namespace vantor::shield {

namespace {

struct CodeText {
    uint32_t code;
    const char* text;
};

// Each text repeats its code in hex, so a lookup returns a finished constant; both spellings in an
// entry must agree.
constexpr CodeText kCodeTexts[] = {
    {0x80000002u, "0x80000002 (DATATYPE_MISALIGNMENT)"},
    {0x80000003u, "0x80000003 (BREAKPOINT)"},
    {0x80000004u, "0x80000004 (SINGLE_STEP)"},
    {0xC0000005u, "0xC0000005 (EXCEPTION_ACCESS_VIOLATION)"},
    {0xC0000006u, "0xC0000006 (IN_PAGE_ERROR)"},
    {0xC000001Du, "0xC000001D (ILLEGAL_INSTRUCTION)"},
    {0xC0000025u, "0xC0000025 (NONCONTINUABLE_EXCEPTION)"},
    {0xC000008Cu, "0xC000008C (ARRAY_BOUNDS_EXCEEDED)"},
    {0xC000008Du, "0xC000008D (FLT_DENORMAL_OPERAND)"},
    {0xC000008Eu, "0xC000008E (FLT_DIVIDE_BY_ZERO)"},
    {0xC000008Fu, "0xC000008F (FLT_INEXACT_RESULT)"},
    {0xC0000090u, "0xC0000090 (FLT_INVALID_OPERATION)"},
    {0xC0000091u, "0xC0000091 (FLT_OVERFLOW)"},
    {0xC0000092u, "0xC0000092 (FLT_STACK_CHECK)"},
    {0xC0000093u, "0xC0000093 (FLT_UNDERFLOW)"},
    {0xC0000094u, "0xC0000094 (INT_DIVIDE_BY_ZERO)"},
    {0xC0000095u, "0xC0000095 (INT_OVERFLOW)"},
    {0xC0000096u, "0xC0000096 (PRIV_INSTRUCTION)"},
    {0xC00000FDu, "0xC00000FD (STACK_OVERFLOW)"},
    {0xE06D7363u, "0xE06D7363 (CPP_EXCEPTION)"},
};

} // namespace

const char* faultCodeText(uint32_t code) noexcept {
    for (const CodeText& entry : kCodeTexts) {
        if (entry.code == code) {
            return entry.text;
        }
    }
    // A code outside the table, such as 0xC0000017, loses its number in the record.
    return kUnknownExceptionText;
}

std::size_t formatFaultRecord(char* out, std::size_t capacity,
                              const FaultRecordFields& fields) noexcept {
    if (out == nullptr || capacity == 0) {
        return 0;
    }
    const char* component = fields.component != nullptr && fields.component[0] != '\0'
                                ? fields.component
                                : kUnknownComponent;
    // Matches %lu and %lX; where unsigned long has 32 bits, as on Windows, only the low half of
    // the id survives.
    const unsigned long threadId = static_cast<unsigned long>(fields.threadId);
    // The address is printed the way a 64-bit Windows runtime prints %p (16 upper-case digits),
    // so logs from every platform read and compare alike.
    const int length =
        std::snprintf(out, capacity,
                      "[%s] [VANTOR HOST SHIELD ACTIVE]\n"
                      "  Plugin:    %s\n"
                      "  Component: %s\n"
                      "  Exception: %s\n"
                      "  Address:   0x%016llX\n"
                      "  Thread ID: %lu (0x%lX)\n"
                      "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host crash.\n\n",
                      fields.localTime != nullptr ? fields.localTime : "", model::kProductName,
                      component, faultCodeText(fields.code),
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(fields.address)),
                      threadId, threadId);
    // After a failed snprintf the buffer's content is not dependable, so it becomes an empty
    // string.
    if (length < 0) {
        out[0] = '\0';
        return 0;
    }
    // snprintf returns the length the whole text needs: 1100 for a capacity of 1024 means 1023
    // characters were stored, and the caller's view must not reach past them.
    return static_cast<std::size_t>(length) < capacity ? static_cast<std::size_t>(length)
                                                       : capacity - 1;
}

} // namespace vantor::shield
