// The form document as stored: the frame part, the main view's part, each
// further view's part, then (one view, switch on) the thumbnail trailer of
// Thumbnail.h. The layout of the parts is the content's
// (forms/kit/FormContentArchive.cpp); a view archives its part around it.
#include "forms/views/FormArchive.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace {

// Keeps the view's loading flag set while one of its parts is archived.
class LoadingScope {
public:
    explicit LoadingScope(CHyperRunView& view) : m_view(view) { m_view.SetLoading(TRUE); }
    ~LoadingScope() { m_view.SetLoading(FALSE); }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    CHyperRunView& m_view;
};

} // namespace

// --- the view part ---

void CHyperRunView::Serialize(CArchive& ar)
{
    LoadingScope loading(*this);
    // Older files tagged the part with the hash of the view's class name.
    GetContent()->Serialize(ar, this, [this] { CreateFormOb(); });
}

// --- the document parts ---

void SerializeFormDocument(CArchive& ar, CHyperFrameOb** frame, CHyperRunView* mainView,
                           CHyperRunView* const* furtherViews, int furtherCount)
{
    // The form document finds its views first and adds the thumbnail
    // trailer; a design frame archives the frame part itself.
    if (frame)
        SerializeFramePart(ar, frame);
    if (!mainView)
        return;
    mainView->Serialize(ar);
    if (ar.IsLoading() && mainView->WasCutShort())
        return;
    for (int i = 0; i < furtherCount; ++i) {
        CHyperRunView* view = furtherViews ? furtherViews[i] : nullptr;
        if (!view)
            continue;
        view->Serialize(ar);
        if (ar.IsLoading() && view->WasCutShort())
            return;
    }
}

// --- loading a form file into a view ---

BOOL CHyperRunView::LoadFormFile(const char* path)
{
    const CString name = path ? CString::FromAnsi(path) : CString();
    if (name.IsEmpty())
        return FALSE;
    CFile file;
    CString opened = name;
    BOOL open = IsRegularFile(opened) && file.Open(opened, CFile::modeRead | CFile::shareDenyWrite);
    if (!open) {
        // The kit's forms directory, never the current one: a form name
        // must not reach whatever file the process happens to stand beside.
        CString found;
        if (FindFormFileInFormsDirectory(name, found) && IsRegularFile(found)) {
            opened = found;
            open = file.Open(opened, CFile::modeRead | CFile::shareDenyWrite);
        }
    }
    if (!open)
        return FALSE;
    {
        CArchive ar(&file, CArchive::load, 4096);
        ar.m_strFileName = opened;
        // The frame part waits until the view part has been read: a file
        // that fails before its objects changes neither. A view without a
        // frame object of its own keeps nothing of it.
        CHyperFrameOb* read = nullptr;
        SerializeFramePart(ar, &read);
        const std::unique_ptr<CHyperFrameOb> frame(read);
        Serialize(ar);
        if (frame)
            GetContent()->TakeFramePart(*frame);
        ar.Close();
    }
    file.Close();
    if (WasCutShort()) {
        CString text;
        text.Format(AfxLoadString(kIdsFormCutShort), opened.GetString());
        AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}
