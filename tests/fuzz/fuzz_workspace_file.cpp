// Feeds arbitrary text to the workspace file's reader, then writes the tree
// it read and reads that again. Every model, mock-up and file it names is
// missing, so the reader builds placeholders for them. Nothing may crash,
// hang, leak or allocate without bound.

#include "platform/core/MessageBox.h"
#include "workspace/VrItem.h"
#include "workspace/WorkspaceFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

class CNoWorkspace : public CWorkspaceFileHost {
public:
    CDocumentHeader* OpenModelHeader(const CString&, const CString&, WORD) override { return nullptr; }
    CObject* OpenMockup(const CString&, const CString&) override { return nullptr; }
    short GetLinkedFileImage(const CString&) override { return 18; }
    BOOL GetModelEntryName(const CDocumentHeader*, CString&) const override { return FALSE; }
    BOOL GetMockupEntry(const CObject*, CString&, CString&) const override { return FALSE; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const MessageBoxHandler silent = SetMessageBoxHandler([](const MessageBoxRequest&) { return IDOK; });
    (void)silent;
    CNoWorkspace host;
    // No such folder: what the lines name is never there.
    CWorkspaceFile file(host, "/nonexistent-vandrel-fuzz/W.ws");
    CVrItem* root = nullptr;
    file.ReadText(CString::FromAnsi(std::string_view(reinterpret_cast<const char*>(data), size)), root);
    std::unique_ptr<CVrItem> owned(root);
    if (owned) {
        const CString text = file.FormatWorkspace(owned->m_strLabel, *owned, CWorkspaceEntries());
        CVrItem* again = nullptr;
        file.ReadText(text, again);
        delete again;
    }
    return 0;
}
