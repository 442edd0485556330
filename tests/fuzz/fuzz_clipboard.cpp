// Feeds arbitrary bytes to the reader of the private clipboard payload and,
// when it is accepted, pastes it into an empty model. The first byte answers
// the questions of the paste, one bit each in turn (set: Yes, or OK for a
// dialog), so that both answers of each question are tried; the payload
// follows. Nothing may crash, hang or allocate without bound; a refused
// payload leaves no copy behind.

#include "diagram/VuePartielle.h"
#include "dialogs/WindowDialogHost.h"
#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestDriver.h"
#include "tests/fuzz/FuzzDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

std::uint8_t g_answers = 0;
int g_asked = 0;

bool NextAnswer() { return (g_answers >> (g_asked++ % 8)) & 1; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        SetMessageBoxHandler([](const MessageBoxRequest& request) {
            const UINT type = request.type & MB_TYPEMASK;
            if (type == MB_YESNO || type == MB_YESNOCANCEL)
                return static_cast<int>(NextAnswer() ? IDYES : IDNO);
            if (type == MB_OKCANCEL)
                return static_cast<int>(NextAnswer() ? IDOK : IDCANCEL);
            return DefaultMessageBoxAnswer(request.type);
        });
        // A dialog (a subscription, a merge of carried items into a
        // namesake) closes as soon as it shows.
        CDialog::SetShownHook([](CDialog& dialog) { dialog.EndDialog(NextAnswer() ? IDOK : IDCANCEL); });
        // The model asks its questions through the program's dialogs.
        static CWindowDialogHosts dialogs;
        return true;
    }();
    (void)quiet;
    // No event loop runs here: the dialogs of the previous input go now.
    CUiTestDriver::DeleteClosedWindows();
    if (size < 1)
        return 0;
    g_answers = data[0];
    g_asked = 0;
    CMessageDoc& doc = NewFuzzDocument();
    doc.SetInteractive(FALSE);
    auto* sub = new CVuePartielle("Principal");
    sub->SetId(1);
    doc.AddSubModel(sub);
    CMemFile file(std::vector<BYTE>(data + 1, data + size));
    POINT origin{};
    BOOL read = FALSE;
    try {
        CArchive ar(&file, CArchive::load);
        doc.AttachArchive(ar);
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
