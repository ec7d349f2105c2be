#include "shield/fault_record.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace vantor::shield {
namespace {

std::string format(const FaultRecordFields& fields) {
    char buffer[kFaultRecordCapacity];
    const std::size_t length = formatFaultRecord(buffer, sizeof buffer, fields);
    return {buffer, length};
}

TEST(FaultRecord, EightLinesInTheLogLayout) {
    const auto* address = reinterpret_cast<const void*>(uintptr_t{0x7f12ab34cd56});
    EXPECT_EQ(format({"2026-03-04 05:06:07", "ProcessReplacing", 0xC0000005u, address, 4242}),
              "[2026-03-04 05:06:07] [VANTOR HOST SHIELD ACTIVE]\n"
              "  Plugin:    VantorDrive\n"
              "  Component: ProcessReplacing\n"
              "  Exception: 0xC0000005 (EXCEPTION_ACCESS_VIOLATION)\n"
              "  Address:   0x00007F12AB34CD56\n"
              "  Thread ID: 4242 (0x1092)\n"
              "  Action:    DAW SHIELDED. Auto-bypassed cleanly without host crash.\n"
              "\n");
}

TEST(FaultRecord, MissingComponentIsUnknownAndNullAddressIsAllZeros) {
    for (const char* component : {static_cast<const char*>(nullptr), ""}) {
        const std::string record = format({"t", component, 0xE06D7363u, nullptr, 1});
        EXPECT_NE(record.find("  Component: Unknown\n"), std::string::npos);
        EXPECT_NE(record.find("  Address:   0x0000000000000000\n"), std::string::npos);
    }
}

TEST(FaultRecord, CutToCapacityStaysTerminated) {
    char small[16];
    const std::size_t length =
        formatFaultRecord(small, sizeof small, {"t", "Dispatcher", 0xC0000005u, nullptr, 1});
    EXPECT_EQ(length, sizeof small - 1);
    EXPECT_EQ(std::string(small), "[t] [VANTOR HOS");
}

TEST(FaultCodeText, EveryListedCodeAndUnlistedOnes) {
    const struct {
        uint32_t code;
        const char* text;
    } cases[] = {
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
        {0xC0000409u, "UNKNOWN_EXCEPTION"},
        {0u, "UNKNOWN_EXCEPTION"},
        {0xFFFFFFFFu, "UNKNOWN_EXCEPTION"},
    };
    for (const auto& entry : cases) {
        EXPECT_STREQ(faultCodeText(entry.code), entry.text) << std::hex << entry.code;
    }
}

} // namespace
} // namespace vantor::shield
