// The parts of a form file that hold the form's objects (types and encodings
// of platform/core/Archive.cpp):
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
//   A view part cut short keeps the objects read before.
#include "forms/kit/FormContent.h"

#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperOb.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/script/BoundValue.h"
#include "forms/script/ObjectArchiveTag.h"

#include "platform/core/Archive.h"
#include "platform/core/Exception.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

// The smallest object record: the 32-bit word and an object reference.
constexpr UINT kMinObjectRecordSize = 6;

// The values of a frame part read into the frame object of a window, which
// stays the one of its own window and site; the legacy binding moves over.
void TakeFrameValues(CHyperFrameOb& own, CHyperFrameOb& read)
{
    CFormSite* site = own.GetSite();
    auto* window = own.GetFrameWnd();
    own.CopyFrom(static_cast<const CHyperFrameOb*>(&read));
    own.SetSite(site);
    own.SetFrameWnd(window);
    if (std::unique_ptr<CBoundValue> legacy = read.TakeLegacyBinding())
        own.SetLegacyBinding(std::move(legacy));
}

} // namespace

void CFormContent::HandOverLegacyInitialize()
{
    if (m_pFrameOb && m_pFormOb)
        if (std::unique_ptr<CBoundValue> legacy = m_pFrameOb->TakeLegacyBinding())
            m_pFormOb->m_bvInitialize = *legacy;
}

void CFormContent::TakeFramePart(CHyperFrameOb& read)
{
    if (!m_pFrameOb)
        return;
    TakeFrameValues(*m_pFrameOb, read);
    HandOverLegacyInitialize();
}

// --- the view part ---

void CFormContent::Serialize(CArchive& ar, const CObject* tagOwner, const std::function<void()>& makeForm)
{
    const auto freshForm = [&] {
        if (makeForm)
            makeForm();
        else
            CreateFormOb();
    };
    ObjectArchiveTag tag(ar, tagOwner, kViewPartVersion);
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
    // The settings are read whole before the content takes them: a part cut
    // short in its header leaves the content as it was.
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
            freshForm();
            SetCutShort(TRUE);
            return;
        }
        m_objects.Add(hyperOb);
        hyperOb->AttachToView(m_pSite, nullptr, FALSE);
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
        formOb->SetSite(m_pSite);
    } else {
        delete form;
        freshForm();
    }

    HandOverLegacyInitialize();
}

// --- the frame part ---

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
        TakeFrameValues(**frame, *read);
}
