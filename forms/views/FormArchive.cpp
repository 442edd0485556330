// The form file, as read here (types and encodings of platform/core/Archive.cpp):
//   frame part   CString title (read and ignored), object CHyperFrameOb (or none)
//   view part    DWORD 0xBACDCD00 | version (1; older files: the class-name hash, or none)
//                CString (empty; ignored)
//                DWORD grid flags (1 in the oldest files: shown and snapping)
//                WORD 0
//                DWORD grid steps: x in the low word, y in the high one
//                version >= 1: LONG left, top, right, bottom margins
//                tagged: 16 x DWORD custom colours (COLORREF)
//                WORD n, then n x (DWORD 0, object CHyperOb), front-most first
//                DWORD 0, object CHyperViewOb (the form object)
//   A form document is the frame part, the main view's part, each further
//   view's part, then (one view, switch on) the thumbnail trailer of
//   Thumbnail.h. A view part cut short keeps the objects read before.
#include "forms/views/FormArchive.h"

#include "forms/kit/DesignerRoutines.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/script/BoundValue.h"
#include "forms/views/HyperRunView.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The smallest object record: the 32-bit word and an object reference.
constexpr UINT kMinObjectRecordSize = 6;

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

// An older file left the form's Initialize procedure in the frame part:
// the form object takes it, the frame object lets it go.
void HandOverLegacyInitialize(CHyperRunView& view)
{
    CHyperFrameOb* frame = view.GetFrameOb();
    CHyperViewOb* form = view.GetFormOb();
    if (frame && form)
        if (std::unique_ptr<CBoundValue> legacy = frame->TakeLegacyBinding())
            form->m_bvInitialize = *legacy;
}

// The values of a frame part read into the frame object of a window, which
// stays the one of its own window and view; the legacy binding moves over.
void TakeFramePart(CHyperFrameOb& own, CHyperFrameOb& read)
{
    CHyperRunView* view = RunViewOf(&own);
    CWnd* window = own.GetFrameWnd();
    own.CopyFrom(static_cast<const CHyperFrameOb*>(&read));
    own.SetSite(view);
    own.SetFrameWnd(window);
    if (std::unique_ptr<CBoundValue> legacy = read.TakeLegacyBinding())
        own.SetLegacyBinding(std::move(legacy));
}

} // namespace

// --- the view part ---

void CHyperRunView::Serialize(CArchive& ar)
{
    LoadingScope loading(*this);
    ObjectArchiveTag tag(ar, this, kViewPartVersion);
    if (ar.IsStoring()) {
        // The count is 16 bits: more objects could not be read back.
        if (m_objects.GetSize() > 0xFFFF)
            AfxThrowArchiveException(CArchiveException::generic, ar.m_strFileName);
        tag.Write();
        ar << CString() << m_dwGridFlags << static_cast<WORD>(0) << m_dwGridSteps;
        ar << static_cast<LONG>(m_rcMargins.left) << static_cast<LONG>(m_rcMargins.top)
           << static_cast<LONG>(m_rcMargins.right) << static_cast<LONG>(m_rcMargins.bottom);
        for (COLORREF colour : m_customColors)
            ar << static_cast<DWORD>(colour);
        const INT_PTR count = m_objects.GetSize();
        ar << static_cast<WORD>(count);
        for (INT_PTR i = 0; i <= count; ++i) {
            ar.Flush();
            ar << static_cast<DWORD>(0);
            ar.WriteObject(i < count ? m_objects.GetAt(i) : static_cast<CObject*>(m_pFormOb));
        }
        return;
    }

    SetCutShort(FALSE);
    const BOOL tagged = tag.Read();
    const int version = tag.GetVersion();
    // The settings are read whole before the view takes them: a part cut
    // short in its header leaves the view as it was.
    CString unnamed;
    DWORD flags = 0;
    WORD reserved = 0;
    DWORD steps = 0;
    ar >> unnamed >> flags >> reserved >> steps;
    RECT margins = m_rcMargins;
    if (version >= 1) {
        LONG left = 0, top = 0, right = 0, bottom = 0;
        ar >> left >> top >> right >> bottom;
        margins = RECT{left, top, right, bottom};
    }
    COLORREF colours[16];
    std::copy(std::begin(m_customColors), std::end(m_customColors), colours);
    if (tagged)
        for (COLORREF& colour : colours) {
            DWORD value = 0;
            ar >> value;
            colour = value;
        }
    WORD count = 0;
    ar >> count;
    ar.CheckCount(count, kMinObjectRecordSize);
    // Grid shown and snapping, as the oldest files meant it.
    m_dwGridFlags = flags == 1 ? (kGridShown | kGridSnap) : flags;
    m_dwGridSteps = steps;
    m_rcMargins = margins;
    std::copy(std::begin(colours), std::end(colours), m_customColors);
    m_objects.DeleteAll();
    m_objects.SetSize(0, count);

    for (WORD i = 0; i < count; ++i) {
        CObject* object = nullptr;
        BOOL damaged = FALSE;
        try {
            ar.Flush();
            DWORD ignored = 0;
            ar >> ignored;
            object = ar.ReadOwnedObject(RUNTIME_CLASS(CHyperOb));
        } catch (const CArchiveException&) {
            damaged = TRUE;
        }
        CHyperOb* hyperOb = object && object->IsKindOf(RUNTIME_CLASS(CHyperOb)) ? static_cast<CHyperOb*>(object)
                                                                               : nullptr;
        if (damaged || !hyperOb) {
            // The objects read so far stay; the form object starts afresh and
            // the rest of the part is not read.
            if (object && !hyperOb) {
                ar.ForgetObject(object);
                delete object;
            }
            CreateFormOb();
            SetCutShort(TRUE);
            return;
        }
        m_objects.Add(hyperOb);
        hyperOb->AttachToView(this, nullptr, FALSE);
        hyperOb->BuildHotSpots();
        hyperOb->RecalcRect();
    }

    SetFormOb(nullptr);
    CObject* form = nullptr;
    try {
        ar.Flush();
        DWORD ignored = 0;
        ar >> ignored;
        form = ar.ReadOwnedObject(RUNTIME_CLASS(CHyperViewOb));
    } catch (const CArchiveException&) {
        form = nullptr;
        SetCutShort(TRUE);
    }
    if (form && form->IsKindOf(RUNTIME_CLASS(CHyperViewOb))) {
        auto* formOb = static_cast<CHyperViewOb*>(form);
        SetFormOb(formOb);
        formOb->SetSite(this);
    } else {
        delete form;
        CreateFormOb();
    }

    HandOverLegacyInitialize(*this);
}

// --- the document parts ---

void SerializeFramePart(CArchive& ar, CHyperFrameOb** frame)
{
    if (ar.IsStoring()) {
        const CHyperFrameOb* own = frame ? *frame : nullptr;
        ar << (own ? own->m_strTitle : CString());
        ar.WriteObject(own);
        return;
    }
    CString title;
    ar >> title;
    std::unique_ptr<CHyperFrameOb> read(static_cast<CHyperFrameOb*>(ar.ReadOwnedObject(RUNTIME_CLASS(CHyperFrameOb))));
    // Nothing later in the file may refer to it: it goes, or it is the caller's.
    ar.ForgetObject(read.get());
    if (!frame)
        return;
    if (!*frame) {
        *frame = read.release();
        return;
    }
    if (read)
        TakeFramePart(**frame, *read);
}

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
        if (m_pFrameOb && frame) {
            TakeFramePart(*m_pFrameOb, *frame);
            HandOverLegacyInitialize(*this);
        }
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
