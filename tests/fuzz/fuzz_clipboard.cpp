// Feeds arbitrary bytes to the reader of the private clipboard payload and,
// when it is accepted, pastes it into an empty model. Nothing may crash,
// hang or allocate without bound; a refused payload leaves no copy behind.

#include "diagram/SubModel.h"
#include "document/MessageDoc.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Every question of the paste is answered No, every dialog (a merge of
    // carried items into a namesake) is cancelled as soon as it shows.
    static const bool quiet = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetMessageBoxHandler([](const MessageBoxRequest&) { return static_cast<int>(IDNO); });
        CDialog::SetShownHook([](CDialog& dialog) { dialog.EndDialog(IDCANCEL); });
        return true;
    }();
    (void)quiet;
    CMessageDoc doc;
    doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    CMemFile file(std::vector<BYTE>(data, data + size));
    POINT origin{};
    BOOL read = FALSE;
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = &doc;
        read = doc.ReadClipboardData(ar, sub, &origin);
    } catch (const CException&) {
        return 0;
    } catch (const std::exception&) {
        return 0;
    }
    if (read)
        doc.PasteIntoView(sub, origin);
    return 0;
}
