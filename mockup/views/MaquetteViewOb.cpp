/*
 * Keeps the form object of a mock-up: its picture, its link to a source model and sub-model, and
 * its descriptive fields, with their storage, property list and script access. The fields are
 * filled from an archive, from another form or from the document, and edits made in the property
 * box are passed back to the document. The picture also has a memory DC derived from it, which is
 * dropped and rebuilt on updates, on a change of site and on copying. Saving and loading must walk
 * the same fields in the same order, steered by the document's file version.
 */
#include "mockup/views/MaquetteViewOb.h"

#include "document/MessageDoc.h"
#include "forms/kit/DesignerDraw.h"
#include "forms/objects/BitmapOb.h"
#include "forms/script/ObjectArchiveTag.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"
#include "forms/views/HyperOleDoc.h"
#include "forms/views/HyperView.h"
#include "foundation/PathUtilities.h"
#include "mockup/controls/BoundControl.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "mockup/views/PropertyBoxMAQ.h"

#include "platform/core/Archive.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/draw/GdiObjects.h"
#include "platform/interpreter/ValueOps.h"
#include "platform/vrdll/StringTable.h"

// The schema number plays no part in the layout; SerializeForm chooses by the document's file
// version instead.
IMPLEMENT_SERIAL(CMaquetteViewOb, CHyperViewOb, 0)
IMPLEMENT_SERIAL(CMaquetteFrameOb, CHyperFrameOb, 0)

namespace {

// Turns a member function into the plain entry the script table takes, with the member fixed at
// compile time.
template <HRESULT (CMaquetteViewOb::*Fn)(ScriptCall&)>
constexpr ScriptMemberFn M = &ScriptMember<CMaquetteViewOb, Fn>;

constexpr ScriptMemberEntry kMaquetteViewObMembers[] = {
    {"Bitmap", CMaquetteViewOb::kDispidBitmap, ScriptMemberKind::Property, VT_BSTR, {},
     M<&CMaquetteViewOb::ScriptGetBitmap>, M<&CMaquetteViewOb::ScriptPutBitmap>},
};

CString ArchiveFilePath(const CArchive& ar)
{
    // An archive with no file behind it gives an empty path.
    const CFile* file = ar.GetFile();
    return file ? file->GetFilePath() : CString();
}

} // namespace

const ScriptMemberTable CMaquetteViewOb::memberTable = {&CHyperViewOb::memberTable, kMaquetteViewObMembers};

CMaquetteViewOb::CMaquetteViewOb()
{
    // A new mock-up is a screen of 800 × 600 that scrolls.
    m_nScrollWidth = 800;
    m_nScrollHeight = 600;
    m_nScrollBars = 1;
}

// The memory DC belongs to this object, so it goes with it.
CMaquetteViewOb::~CMaquetteViewOb() { ReleasePictureDC(); }

WORD CMaquetteViewOb::ArchiveVersion(CArchive& ar)
{
    // Saving and loading both ask here, so that they agree on which fields are present. An archive
    // without a CHyperOleDoc gets the default version.
    const auto* document = dynamic_cast<const CHyperOleDoc*>(ar.m_pDocument);
    return document ? document->GetFileVersion() : kDefaultFileVersion;
}

// --- archive ----------------------------------------------------------------------------------

void CMaquetteViewOb::SerializeForm(CArchive& ar)
{
    // The kit's part comes first in the stream. Any change to the order below must be made in both
    // branches, or every later field is read from the wrong place.
    CHyperViewOb::SerializeForm(ar);
    const WORD version = ArchiveVersion(ar);
    ObjectArchiveTag tag(ar, this, 0);
    if (ar.IsStoring()) {
        // The numbers pass through LONG in both directions, which fixes their width in the stream.
        ar << m_strSourceModel << static_cast<LONG>(m_nSourceModelValue) << m_strSourceSubModel
           << static_cast<LONG>(m_nSubModelNumber);
        m_annotation.Serialize(ar);
        ar << m_strLabel << m_strAuthor << static_cast<LONG>(m_nVersion);
        tag.Write();
        m_picture.Serialize(ar);
        // The free text and the linked file exist only from this version on; the loading branch
        // makes the same test.
        if (version >= kFirstLinkedFileVersion) {
            m_freeText.Serialize(ar);
            // Worked out again at each save, against the path of the file being written, so the
            // stored relative path fits the place the mock-up is saved to.
            m_strLinkedFileRelative = MakeRelativePath(ArchiveFilePath(ar), m_strLinkedFile);
            ar << m_strLinkedFile << m_strLinkedFileRelative;
        }
        return;
    }
    LONG value = 0;
    LONG number = 0;
    LONG formVersion = 1;
    ar >> m_strSourceModel >> value >> m_strSourceSubModel >> number;
    m_nSourceModelValue = value;
    m_nSubModelNumber = number;
    m_annotation.Serialize(ar);
    ar >> m_strLabel >> m_strAuthor >> formVersion;
    m_nVersion = formVersion;
    tag.Read(); // older files have none
    m_picture.Serialize(ar);
    if (version >= kFirstLinkedFileVersion) {
        m_freeText.Serialize(ar);
        ar >> m_strLinkedFile >> m_strLinkedFileRelative;
    } else {
        // An older stream has none of these, so they are cleared rather than left with what the
        // object held before loading.
        m_freeText.SetText(CString());
        m_strLinkedFile.Empty();
        m_strLinkedFileRelative.Empty();
    }
    // Done last, when both forms of the path are known, and against the place the file is being
    // read from, which may differ from where it was saved.
    ResolveLinkedFilePaths(ArchiveFilePath(ar), m_strLinkedFile, m_strLinkedFileRelative);
}

// --- refresh and attachment -------------------------------------------------------------------

void CMaquetteViewOb::ReleasePictureDC()
{
    // Both pointers are cleared afterwards, so a second call does nothing; the destructor and
    // RebuildPictureDC can call it in any state.
    if (m_pPictureDC)
        ReleaseDibMemDC(&m_pPictureDC, m_pSavedBitmap);
    m_pPictureDC = nullptr;
    m_pSavedBitmap = nullptr;
}

void CMaquetteViewOb::RebuildPictureDC()
{
    // The old DC goes first in every case. With no run view or no picture the form is then left
    // without one, rather than with a DC of the former picture.
    ReleasePictureDC();
    if (!RunViewOf(this) || m_picture.m_nKind == CExtDib::kNone)
        return;
    PrepareDibMemDC(&m_picture, &m_pictureSize, &m_pPictureDC, &m_pSavedBitmap, FALSE);
}

void CMaquetteViewOb::OnUpdate(BOOL redraw, int modified)
{
    CHyperViewOb::OnUpdate(redraw, modified);
    RebuildPictureDC();
}

void CMaquetteViewOb::SetSite(CFormSite* site)
{
    // The base sets the site first, so that the rebuild looks for the run view with the new site
    // in place.
    CHyperViewOb::SetSite(site);
    RebuildPictureDC();
}

void CMaquetteViewOb::CopyFrom(const CHyperViewOb* other)
{
    // A source of another class gives only the kit's part, and copying from itself stops here.
    CHyperViewOb::CopyFrom(other);
    const auto* source = dynamic_cast<const CMaquetteViewOb*>(other);
    if (!source || source == this)
        return;
    m_picture.CopyFrom(source->m_picture);
    // Only the pointer is copied: both forms then refer to the same document.
    m_pDocument = source->m_pDocument;
    m_strSourceModel = source->m_strSourceModel;
    m_nSourceModelValue = source->m_nSourceModelValue;
    m_strSourceSubModel = source->m_strSourceSubModel;
    m_nSubModelNumber = source->m_nSubModelNumber;
    m_annotation = source->m_annotation;
    m_freeText = source->m_freeText;
    m_strLinkedFile = source->m_strLinkedFile;
    m_strLinkedFileRelative = source->m_strLinkedFileRelative;
    m_strLabel = source->m_strLabel;
    m_strAuthor = source->m_strAuthor;
    m_nVersion = source->m_nVersion;
    // The DC and its saved bitmap are not copied, as each form releases its own; this one makes
    // its DC from the copied picture.
    RebuildPictureDC();
}

// --- properties -------------------------------------------------------------------------------

CPropOb* CMaquetteViewOb::CreateProperty(UINT propertyId, int context)
{
    // The kit has first say; only ids it does not answer reach the switch.
    if (CPropOb* kit = CHyperViewOb::CreateProperty(propertyId, context))
        return kit;
    switch (propertyId) {
    case kIdsPropImage:
        return new CPropBitmap(m_picture, propertyId);
    case kIdsPropMaqSourceModel: {
        auto* prop = new CPropComboMAQ(m_nSourceModelValue, m_strSourceModel, propertyId);
        // The choices are filled in only for a non-zero context: the "none" entry with value 0,
        // then the current model if there is one. A form without a model thus offers a single
        // entry, one with a model two.
        if (context) {
            prop->AddChoiceId(kIdsPropMaqNone, 0);
            if (m_nSourceModelValue != 0)
                prop->AddChoice(m_strSourceModel, m_nSourceModelValue);
        }
        return prop;
    }
    case kIdsPropMaqSourceSubModel: {
        auto* prop = new CPropComboMAQ(m_nSubModelNumber, m_strSourceSubModel, propertyId);
        if (context) {
            prop->AddChoiceId(kIdsPropMaqNone, 0);
            // With sub-model number 3 the list holds "none" (0) and the current name (3); with 0
            // it holds "none" alone.
            if (m_nSubModelNumber != 0)
                prop->AddChoice(m_strSourceSubModel, m_nSubModelNumber);
        }
        return prop;
    }
    case kIdsPropMaqAnnotation:
        return new CPropAnnot(m_annotation, propertyId);
    case kIdsPropMaqFreeText:
        return new CPropFreeText(m_freeText, propertyId);
    case kIdsPropMaqLinkedFile:
        return new CPropLinkedFile(m_strLinkedFile, propertyId);
    case kIdsPropMaqLabel:
        return new CPropStr(m_strLabel, propertyId, FALSE, 0);
    case kIdsPropMaqAuthor:
        return new CPropStr(m_strAuthor, propertyId, FALSE, 0);
    case kIdsPropMaqVersion:
        return new CPropInt(m_nVersion, propertyId, FALSE, 0, 0);
    default:
        // GetProperties leaves out ids that end here.
        return nullptr;
    }
}

void CMaquetteViewOb::GetProperties(CObArray& list, int context)
{
    // The kit's properties come first, then these in the order of kOrder.
    CHyperViewOb::GetProperties(list, context);
    static constexpr UINT kOrder[] = {
        kIdsPropImage,      kIdsPropMaqSourceModel, kIdsPropMaqSourceSubModel,
        kIdsPropMaqAnnotation, kIdsPropMaqFreeText,    kIdsPropMaqLinkedFile,
        kIdsPropMaqLabel,      kIdsPropMaqAuthor,      kIdsPropMaqVersion,
    };
    for (UINT id : kOrder)
        if (CPropOb* prop = CreateProperty(id, context))
            list.Add(prop);
}

// --- the document and the source model --------------------------------------------------------

void CMaquetteViewOb::UpdateFromDocument(CMaquetteDoc* document)
{
    // Label and author are replaced only when the document finds its source model; otherwise the
    // stored ones stay. A null document changes no field but still refreshes the form.
    m_pDocument = document;
    if (m_pDocument) {
        if (CMessageDoc* model = m_pDocument->FindSourceModel(FALSE)) {
            m_strLabel = model->GetLabel();
            m_strAuthor = model->GetAuthor();
        }
    }
    UpdateSourceProperties();
}

void CMaquetteViewOb::UpdateSourceProperties()
{
    if (m_pDocument) {
        m_strSourceModel = m_pDocument->GetSourceModelPath();
        m_nSourceModelValue = m_pDocument->GetSourceTypeCode();
        m_strSourceSubModel = m_pDocument->GetSourceObjectName();
        m_nSubModelNumber = static_cast<int>(m_pDocument->GetSourceSubModelNumber());
    }
    // The fields are set before the view hears of a selection change, so whatever it shows is
    // built from the new values. OnUpdate then rebuilds the picture DC as well.
    if (auto* view = dynamic_cast<CHyperView*>(RunViewOf(this)))
        view->OnSelectionChanged(FALSE);
    OnUpdate(FALSE, 0);
}

void CMaquetteViewOb::OnSourcePropertyChanged()
{
    // Carries an edit from the property box to the document. The box's current property tells
    // which field was edited, so without a box that has a window nothing happens.
    auto* view = dynamic_cast<CMaquetteView*>(RunViewOf(this));
    CPropertyBoxMAQ* box = view ? view->GetPropertyBoxMAQ() : nullptr;
    if (!box || !box->GetSafeHwnd())
        return;
    const UINT current = box->GetCurrentPropertyId();
    // The form's own pointer comes first; the view's document serves while UpdateFromDocument has
    // not set one.
    CMaquetteDoc* document = m_pDocument ? m_pDocument : view->GetMaquetteDoc();
    if (current == kIdsPropMaqSourceSubModel) {
        // The word for "none" is a display text, so it is turned into an empty name before the
        // document sees it. Both number and text must match: number 0 with another name keeps that
        // name.
        if (m_nSubModelNumber == 0 && m_strSourceSubModel == AfxLoadString(kIdsPropMaqNone))
            m_strSourceSubModel.Empty();
        if (document)
            document->SetSourceSubModel(m_strSourceModel, m_strSourceSubModel, static_cast<WORD>(m_nSubModelNumber),
                                        FALSE);
    } else if (current == kIdsPropMaqSourceModel) {
        // Choosing "none" here detaches the model, which is asked about first.
        if (m_nSourceModelValue == 0 && m_strSourceModel == AfxLoadString(kIdsPropMaqNone)) {
            if (AfxMessageBox(AfxLoadString(kIdsMaqDetachModelQuestion), MB_YESNO | MB_ICONEXCLAMATION) != IDYES) {
                // Back to the model the form had.
                if (document) {
                    // The fields already hold the edited values, so the former ones are fetched
                    // from the document, which has not been told yet.
                    m_strSourceModel = document->GetSourceModelPath();
                    m_nSourceModelValue = document->GetSourceTypeCode();
                }
            } else {
                // Without a model there can be no sub-model, so all four fields are emptied
                // together.
                m_strSourceSubModel.Empty();
                m_strSourceModel.Empty();
                m_nSubModelNumber = 0;
                m_nSourceModelValue = 0;
                if (document)
                    document->SetSourceModel(CString(), TRUE);
                // The box has its own property object for the sub-model, which must be emptied too
                // or its line would keep the old name.
                const int line = box->FindProperty(kIdsPropMaqSourceSubModel);
                if (CPropOb* sub = box->GetProp(line)) {
                    sub->SetInt(0);
                    if (auto* combo = dynamic_cast<CPropComboMAQ*>(sub)) {
                        combo->m_strText.Empty();
                        combo->SetText(CString());
                    }
                }
            }
        } else if (document) {
            // The model is set before the sub-model, which is named relative to it.
            document->SetSourceModel(m_strSourceModel, FALSE);
            document->SetSourceSubModel(m_strSourceModel, m_strSourceSubModel, static_cast<WORD>(m_nSubModelNumber),
                                        FALSE);
        }
    } else {
        // Edits of other properties leave the document and the list alone.
        return;
    }
    box->RefreshList();
}

// --- "Bitmap" ---------------------------------------------------------------------------------

CString CMaquetteViewOb::GetBitmapPath() const
{
    // Only a linked picture has a path to show; a picture of another kind gives an empty string
    // even though it is there.
    return m_picture.m_nKind == CExtDib::kLinked ? m_picture.m_strPath : CString();
}

void CMaquetteViewOb::SetBitmapPath(const CString& path)
{
    // An empty path removes the picture, any other links the file. Kind and path are set before
    // the data is freed or loaded.
    m_picture.m_nKind = path.IsEmpty() ? CExtDib::kNone : CExtDib::kLinked;
    m_picture.m_strPath = path;
    if (path.IsEmpty())
        m_picture.Free();
    else
        m_picture.LoadFile(path, CExtDib::kLinked, FALSE);
    // As the kit's form update does: the data first, then the form.
    if (CHyperRunView* view = RunViewOf(this))
        view->PumpData(0);
    // Comes after loading, since it rebuilds the DC from the picture as it now stands.
    OnUpdate(TRUE, 0);
}

HRESULT CMaquetteViewOb::ScriptGetBitmap(ScriptCall& call) { return call.Return(GetBitmapPath()); }

HRESULT CMaquetteViewOb::ScriptPutBitmap(ScriptCall& call)
{
    CString path;
    // A value that cannot be made a string leaves the picture as it was, and the script gets the
    // error code.
    const HRESULT hr = ScriptToString(call.Value(), &path);
    if (SUCCEEDED(hr))
        SetBitmapPath(path);
    return hr;
}

// --- the frame object -------------------------------------------------------------------------

CMaquetteFrameOb::CMaquetteFrameOb() { m_strTitle = AfxLoadString(kIdsMaquetteFrameTitle); }
