// Feeds arbitrary bytes to the variable server as a group file, in its text
// form (first byte even) or its archive form (odd), then saves the group
// and loads it again. Nothing may crash, hang or allocate without bound;
// the registered variables keep their types and buffer lengths.

#include "forms/script/HyperServer.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class CFuzzServer : public CHyperServer {
public:
    LONG GetClock() override { return ++m_clock; }
    BOOL Record() { return TRUE; }
    LONG m_clock = 0;
};

void Fill(CFuzzServer& server)
{
    server.RegisterVariable(new CVarBool, 1, 0, -1, nullptr);
    server.RegisterVariable(new CVarDword, 2, 0, -1, nullptr);
    server.RegisterVariable(new CVarLong, 3, 0, 5, nullptr);
    server.RegisterVariable(new CVarDouble, 4, 0, -1, nullptr);
    auto* array = new CVarDoubleArray;
    server.RegisterVariable(array, 5, 0, -1, nullptr);
    array->SetHistoryOptions(4, 1, static_cast<VarServerCallback>(&CFuzzServer::Record));
    server.RegisterVariable(new CVarString, 6, 0, -1, nullptr);
    auto* binary = new CVarBinary;
    binary->Allocate(3);
    server.RegisterVariable(binary, 7, 0, -1, nullptr);
    server.RegisterVariable(new CVarString, 0x8001, kLocalVariableGroup, -1, nullptr);
}

void Check(const CFuzzServer& server)
{
    const int types[] = {kVarTypeBool, kVarTypeDword, kVarTypeLong, kVarTypeDouble, kVarTypeDouble, kVarTypeString,
                         kVarTypeBinary};
    for (WORD id = 1; id <= 7; ++id) {
        const CVarGet* v = server.FindVariable(id, 0);
        if (!v || v->GetVarType() != types[id - 1])
            std::abort();
    }
    const auto* binary = static_cast<const CVarBinary*>(server.FindVariable(7, 0));
    const auto* array = static_cast<const CVarDoubleArray*>(server.FindVariable(5, 0));
    if (binary->GetLength() != 3 || !binary->GetData(FALSE) || array->GetHistoryLength() > 3)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const BOOL binary = (data[0] & 1) != 0;
    CFuzzServer server;
    Fill(server);
    {
        CMemFile file(std::vector<BYTE>(data + 1, data + size));
        try {
            server.SerializeToFile(&file, 0, TRUE, binary);
        } catch (const CException&) {
            // Only the archive's own refusal may come out, and the loader ends there itself.
            std::abort();
        }
    }
    Check(server);
    // What was read saves and loads again.
    CMemFile out;
    server.SerializeToFile(&out, 0, FALSE, binary);
    CFuzzServer again;
    Fill(again);
    CMemFile in(out.Detach());
    again.SerializeToFile(&in, 0, TRUE, binary);
    Check(again);
    return 0;
}
