/*
 * Implements the base behaviour of a named model object: archiving, copying, naming, answering for
 * its fields by numeric code, and tracking the figures that show it. Viewers are held as figure
 * ids and resolved through m_pDocument on each walk, so an id may yield no figure and an object
 * without a document yields none. Many virtual-style methods here are neutral defaults answering
 * empty text, 0, null or FALSE, for kinds of object that have nothing to add. The document is told
 * when a name or type code it may have filed changes, and codes 7, 8 and 9 mean the same fields in
 * characteristics, export and import.
 */
#include "foundation/MessageObject.h"

#include "foundation/DetailSubModelHost.h"
#include "foundation/ProjectHost.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/TextIds.h"
#include "records/ModelOptions.h"
#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "diagram/figures/PictureRecorder.h"
#include "document/DocumentHeader.h"
#include "document/LegacyRecords.h"
#include "document/MessageDoc.h"
#include "foundation/FileUtilities.h"
#include "foundation/ImpexpTarget.h"
#include "document/ProjectMembership.h"
#include "document/ResultatRequete.h"
#include "document/Subscriptions.h"
#include "foundation/RegistryKey.h"
#include "foundation/SharedUtilities.h"
#include "platform/draw/ResourcePictures.h"
#include "platform/vrdll/StringTable.h"
#include "foundation/ObjectDialogHost.h"
#include "diagram/PropertiesHost.h"
#include "platform/vrdll/VRDLL.h"

IMPLEMENT_SERIAL(CMessageObject, CFigure, 0)

namespace {

constexpr int kOptionsSectionId = kDllOptionsSection;
constexpr int kDocumentsDirectoryId = 10089;

// A name ending in ":" and at least one digit, digits only after the last ":".
BOOL EndsWithColonDigits(const CString& name)
{
    // The last colon decides: "A:12" passes, while "A:", "A:1b" and "12" do not.
    const int colon = name.ReverseFind(':');
    if (colon < 0 || colon == name.GetLength() - 1)
        return FALSE;
    for (int i = colon + 1; i < name.GetLength(); ++i)
        if (name[i] < '0' || name[i] > '9')
            return FALSE;
    return TRUE;
}

CString Number(unsigned value)
{
    CString text;
    text.Format("%u", value);
    return text;
}

} // namespace

CMessageObject::CMessageObject() = default;
CMessageObject::~CMessageObject() = default;

CString CMessageObject::YesNoText(BOOL flag) { return AfxLoadString(flag ? kIdsYes : kIdsNo); }

// Compared with the loaded text in any case of letters; whatever differs from it, empty text
// included, counts as no.
BOOL CMessageObject::IsYesText(const CString& text) { return CompareTextNoCase(text, AfxLoadString(kIdsYes)) == 0; }

CString CMessageObject::DatationLabel(WORD datation)
{
    constexpr UINT kIdsFirstDatation = 47013;
    constexpr WORD kLastDatation = 3;
    // The labels are consecutive string ids: 0 loads 47013 and 3 loads 47016. A larger value gives
    // empty text.
    return datation <= kLastDatation ? AfxLoadString(kIdsFirstDatation + datation) : CString();
}

// --- Archive ------------------------------------------------------------------------------

void CMessageObject::FillOrigin(const CMessageDoc* document)
{
    // The fields first describe the object as its own origin, with flag 1, so the early return
    // below leaves a complete record even without a header or registration.
    const CDocumentHeader* header = document ? document->GetHeader() : nullptr;
    m_origin.sourcePath = header ? header->GetFullPath() : CString();
    m_origin.modelPath = m_origin.sourcePath;
    m_origin.modelKey = document ? document->GetModelKey() : 0;
    m_origin.objectId = m_lId;
    m_origin.flag = 1;
    const CProjectObject* registration = header ? header->FindRegistrationById(m_lId) : nullptr;
    if (!registration)
        return;
    if (registration->IsSubscribed()) {
        // A subscriber travels as its reference: the paste subscribes to that model.
        for (POSITION pos = registration->GetSubscriptions().GetHeadPosition(); pos;) {
            const auto* entry = static_cast<const CAbonnementObjet*>(registration->GetSubscriptions().GetNext(pos));
            // Only an entry of direction 0 with a record can name the model followed. The first
            // such entry wins.
            if (entry->GetDirection() != 0 || !entry->GetRecord())
                continue;
            m_origin.modelPath = entry->GetRecord()->GetPath();
            m_origin.modelKey = entry->GetRecord()->GetModelKey();
            m_origin.objectId = entry->GetObjectId();
            m_origin.flag = 0;
            return;
        }
    }
    // Also reached by a subscribed object with no usable entry, which then keeps its own paths and
    // id.
    m_origin.flag = registration->IsReferent() ? 0 : 1;
}

void CMessageObject::SetTypeCode(WORD code)
{
    // An unchanged code returns early, so the document hears of real changes only.
    if (code == m_wTypeCode)
        return;
    m_wTypeCode = code;
    if (m_pDocument)
        m_pDocument->ObjectTypeChanged();
}

void CMessageObject::Serialize(CArchive& ar)
{
    const CMessageDoc* doc = CMessageDoc::OfArchive(ar);
    // Decides the tail of the record: origin fields on the clipboard, viewer ids in a file. The
    // storing and loading branches must test it alike, or the reader loses its place.
    const BOOL clipboard = ar.IsClipboardMode();

    if (ar.IsStoring()) {
        const WORD version = ar.GetFileVersion();
        CVRObject::Serialize(ar);
        ar << m_strName << m_wTypeCode << m_wTransformCode << m_wTransformSubCode << m_strAnnotation << m_strText;
        if (version >= kFirstVersionWithAbsolutePaths)
            ar << m_strFilePath;
        // Worked out again at each store, since it depends on where the archive is being written.
        m_strFileRelative = MakeRelativePath(CMessageDoc::GetArchivePath(ar), m_strFilePath);
        ar << m_strFileRelative;
        ar << static_cast<WORD>(m_nFileKind);
        if (clipboard) {
            // An object without a document of its own is described by the document the archive
            // belongs to.
            FillOrigin(m_pDocument ? m_pDocument : doc);
            ar << m_origin.sourcePath << m_origin.modelPath << m_origin.modelKey << m_origin.objectId
               << m_origin.flag;
        } else {
            m_viewers.Serialize(ar);
        }
        return;
    }

    // Older files keep the figure part the object had then. Reading takes
    // the archive's document: the one that held the object hears of a new
    // type code too.
    const WORD typeCode = m_wTypeCode;
    // Taken before the base class reads, because that read may replace m_pDocument.
    const CMessageDoc* const holder = m_pDocument;
    const WORD version = ar.GetFileVersion();
    if (version < kFirstVersionWithObjectIds)
        CFigure::Serialize(ar);
    else
        CVRObject::Serialize(ar);
    ar >> m_strName >> m_wTypeCode >> m_wTransformCode >> m_wTransformSubCode >> m_strAnnotation >> m_strText;
    // The extraction above writes m_wTypeCode directly, past SetTypeCode, so the change has to be
    // reported here.
    if (m_wTypeCode != typeCode)
        for (const CMessageDoc* document : {holder, static_cast<const CMessageDoc*>(m_pDocument)})
            if (document)
                document->ObjectTypeChanged();
    CString storedFull;
    if (version >= kFirstVersionWithAbsolutePaths)
        ar >> storedFull;
    ar >> m_strFileRelative;

    // The file moved with the model is found through the relative form; one
    // left in place through the stored full path.
    const CString modelPath = CMessageDoc::GetArchivePath(ar);
    const CString candidate = ResolveRelativePath(modelPath, m_strFileRelative);
    if (!candidate.IsEmpty() && FileExists(candidate)) {
        m_strFilePath = candidate;
    } else if (!storedFull.IsEmpty() && FileExists(storedFull)) {
        m_strFilePath = storedFull;
        // The stored relative form led nowhere, so it is rebuilt from the path that did.
        m_strFileRelative = MakeRelativePath(modelPath, storedFull);
    } else {
        // Neither file exists: the relative candidate is kept, possibly empty, so the object still
        // remembers where its file was expected.
        m_strFilePath = candidate;
    }

    WORD word = 0;
    // Current files end with this block. The older layouts below each added fields at the end, so
    // the tests must stay in this order and each field must be read even when its value is not
    // kept.
    if (version >= kFirstVersionWithObjectIds) {
        ar >> word;
        m_nFileKind = word;
        if (clipboard)
            ar >> m_origin.sourcePath >> m_origin.modelPath >> m_origin.modelKey >> m_origin.objectId >>
                m_origin.flag;
        else
            m_viewers.Serialize(ar);
        return;
    }
    // Read to move past it; `word` is overwritten by the next field that is kept.
    if (version >= kFirstVersionWithSubModelType)
        ar >> word;
    if (version >= kFirstVersionWithCaseFlags) {
        // Two strings are read into the same variable just to step over them.
        CString dropped;
        ar >> dropped >> dropped;
    }
    if (version >= kFirstVersionWithFigureOptions) {
        ar >> word;
        m_dwFigureOptions = word;
    }
    if (version >= kFirstVersionWithLinkedKind) {
        ar >> word;
        m_nFileKind = word;
    }
}

// --- Root object and figure overrides -------------------------------------------------

WORD CMessageObject::DeleteDependents(WORD mode)
{
    // Deleting a figure can shorten m_viewers, so the loop takes the first id each time instead of
    // holding an index that would go stale.
    while (m_viewers.GetSize() > 0) {
        const LONG id = static_cast<LONG>(m_viewers[0]);
        CFigure* figure = m_pDocument ? m_pDocument->FindFigureById(id) : nullptr;
        if (figure) {
            figure->Redraw();
            m_pDocument->DeleteObject(figure, 99);
        }
        // The viewer's deletion takes its id out; one that did not is dropped
        // here, so the walk always ends.
        if (m_viewers.GetSize() > 0 && static_cast<LONG>(m_viewers[0]) == id)
            m_viewers.RemoveAt(0);
    }
    return mode;
}

WORD CMessageObject::GetCategory() const { return 1; }

void CMessageObject::Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity)
{
    // A derived class may already have created the copy as its own type; only a null pointer gets
    // a plain CMessageObject.
    if (!*copy)
        *copy = new CMessageObject;
    CVRObject::Clone(copy, a, b, withIdentity);
    auto* target = static_cast<CMessageObject*>(*copy);
    target->m_strAnnotation = m_strAnnotation;
    target->m_strText = m_strText;
    target->m_strFilePath = m_strFilePath;
    target->m_strFileRelative = m_strFileRelative;
    target->m_nFileKind = m_nFileKind;
    target->m_strName = m_strName;
    // Goes through the setter so that a document already holding the copy hears of the type; the
    // other fields are assigned directly.
    target->SetTypeCode(m_wTypeCode);
    target->m_wTransformCode = m_wTransformCode;
    target->m_wTransformSubCode = m_wTransformSubCode;
    // Viewer ids belong to one object. A copy without identity must not claim the figures that
    // show the original.
    if (withIdentity) {
        target->m_dwIconId = m_dwIconId;
        target->m_viewers.Copy(m_viewers);
    }
}

void CMessageObject::PlaceFigures(CVRObject* target, CObList* registrations)
{
    auto* placed = DYNAMIC_DOWNCAST(CMessageObject, target);
    CMessageDoc* document = placed ? placed->GetDocument() : nullptr;
    // Each entry names, by its code, the sub-model the object was drawn in;
    // the entry and the object's records of that sub-model are used once.
    while (!m_placements.IsEmpty()) {
        // Taking the entry off the list passes its ownership here; it is deleted at the end of the
        // pass, whether or not a figure was made.
        CObject* entry = m_placements.RemoveHead();
        // Sub-model ids are looked up one above the recorded code: code 0 asks for id 1. An entry
        // of another class leaves `record` null and gets no figure.
        const auto* record = dynamic_cast<CLegacyDisplayRecord*>(entry);
        CVuePartielle* subModel =
            record && document ? document->GetSubModelById(static_cast<SHORT>(record->GetSubModelCode() + 1))
                               : nullptr;
        // A non-null subModel implies a non-null `placed`, since the document was obtained from
        // it; the test order relies on this.
        CFigure* figure = subModel && placed->CanBePlacedIn(entry) ? subModel->AddFigure(placed, FALSE) : nullptr;
        // Called even when `figure` is null, so an override has to accept that. The entry is still
        // alive at this point.
        InitPlacedFigure(target, figure, entry);
        if (figure) {
            figure->PrepareModify();
            figure->SetWord174(static_cast<WORD>(m_dwFigureOptions));
        }
        delete entry;
    }
    // -1 marks a style of the object's own, which is deleted; in the other case the viewers go
    // back to their default style. The index is cleared only after this test has used it.
    if (m_nStyleIndex == -1)
        DeleteOwnStyle();
    else
        ResetViewerStyles();
    m_nStyleIndex = 0; // no own style any more
    if (placed)
        placed->PlaceItemFigures(registrations);
    // Registrations kept aside for this object (same type, name in any case)
    // give it back its detail sub-model; each is used up.
    for (POSITION pos = registrations && placed ? registrations->GetHeadPosition() : nullptr; pos;) {
        // GetNext moves `pos` on before the entry is removed, so RemoveAt on the saved position
        // does not disturb the walk.
        const POSITION at = pos;
        auto* registration = dynamic_cast<CProjectObject*>(registrations->GetNext(pos));
        if (!registration || registration->GetTypeCode() != m_wTypeCode
            || CompareTextNoCase(registration->GetName(), m_strName) != 0)
            continue;
        GetDetailSubModelHost().SetDetailSubModel(placed, registration->GetDetailModelPath(TRUE),
                                             registration->GetDetailSubModelCode(),
                                             registration->GetDetailSubModelName());
        registrations->RemoveAt(at);
        // The list gives up ownership with the entry; the caller must not keep a pointer to a
        // registration that matched.
        delete registration;
    }
    // Names such as "X:1" leave the external link alone.
    if (!EndsWithColonDigits(m_strName))
        UpdateExternalLink();
}

void CMessageObject::UpdateNameIndex(CVRObject* earlierCopy)
{
    auto* earlier = DYNAMIC_DOWNCAST(CMessageObject, earlierCopy);
    // The comparison is exact, so a change of case alone is passed on too. The old name goes along
    // because this object already carries the new one.
    if (earlier && m_pDocument && earlier->m_strName != m_strName)
        m_pDocument->RenameObject(this, earlier->m_strName);
}

void CMessageObject::Attach(BOOL attach)
{
    if (!m_pDocument)
        return;
    if (attach) {
        m_pDocument->AddObject(this);
        // Follows AddObject, so the link is resolved with the object already in its document.
        ResolveExternalLink();
    } else {
        m_pDocument->RemoveObject(this, 4);
    }
}

CFigure* CMessageObject::CreateFigure(CMessageDoc* document)
{
    // The base CreateViewer answers null, so a kind of object that does not override it gets no
    // figure.
    CFigure* figure = CreateViewer();
    if (!figure)
        return nullptr;
    figure->CreateFigure(document);
    // AddViewer records the figure's id, not its pointer, so the figure must have its final id by
    // now.
    AddViewer(figure);
    if (auto* viewer = DYNAMIC_DOWNCAST(CViewerMessageObject, figure))
        viewer->SetObject(this);
    figure->ApplyDefaultStyle();
    return figure;
}

CString CMessageObject::GetDisplayName(const CString& separator, BOOL withKind) const
{
    CString text;
    // An empty separator asks for the standard one; without the kind label no separator is used at
    // all.
    if (withKind)
        text = AfxLoadString(GetKindLabelId()) + (separator.IsEmpty() ? AfxLoadString(kIdsSeparator) : separator);
    return text + GetName();
}

// --- The model-object interface: base behaviour ---------------------------------------

void CMessageObject::SetName(const CString& name)
{
    ModifyField(m_strName, name);
}

// Neutral answers for fields this class does not hold: the getters give empty text and the setters
// drop what they are given.
CString CMessageObject::GetOption() const { return CString(); }
CString CMessageObject::GetAlias() const { return CString(); }
void CMessageObject::SetAlias(const CString&) {}
CString CMessageObject::GetLibelle() const { return CString(); }
void CMessageObject::SetLibelle(const CString&) {}
CString CMessageObject::GetCaractLibre1() const { return CString(); }
CString CMessageObject::GetCaractLibre2() const { return CString(); }
CString CMessageObject::GetCaractLibre3() const { return CString(); }
CString CMessageObject::GetAuteur() const { return CString(); }
// No time is stored here, so both time getters answer the moment of the call and two calls may
// differ.
void CMessageObject::GetCreationTime(CTime& time) const { time = CTime::GetCurrentTime(); }
void CMessageObject::GetModificationTime(CTime& time) const { time = CTime::GetCurrentTime(); }
void CMessageObject::OnRenamed(const CString&) {}
CString CMessageObject::GetShortName() const { return m_strName; }
UINT CMessageObject::GetKindLabelId() const { return 0; }
UINT CMessageObject::GetDefaultNameId() const { return 0; }
UINT CMessageObject::GetItemClass() const { return 0; }
int CMessageObject::GetActivityKind() const { return 0; }
CString CMessageObject::GetLinkedModelName() const { return CString(); }
CString CMessageObject::GetLinkedObjectName() const { return CString(); }
void CMessageObject::RemoveReference(CMessageObject*, int) {}
// Answers -1, which as an index means that nothing was inserted.
int CMessageObject::InsertReference(int, CMessageObject*, int) { return -1; }
BOOL CMessageObject::IsSelectableItem() const { return TRUE; }
BOOL CMessageObject::IsLink() const { return FALSE; }
BOOL CMessageObject::IsMessage() const { return FALSE; }
BOOL CMessageObject::IsOwnedItem() const { return FALSE; }
void CMessageObject::RebuildContents() {}

BOOL CMessageObject::Rename(const CString& newName)
{
    // Read before the name changes, so the alias checked below is the one that went with the old
    // name.
    const CString alias = GetAlias();
    if (IsOwnedItem())
        return FALSE;
    BOOL changed = FALSE;
    // The name is also given as its own previous name, so one that the check leaves alone, or
    // alters only in case, is not searched for and gets no number.
    const CString normalized = NormalizeName(newName, newName);
    if (normalized != newName) {
        SetName(normalized);
        // `newName` is passed as the earlier name, and the object now carries the corrected one.
        if (m_pDocument)
            m_pDocument->RenameObject(this, newName);
        changed = TRUE;
    }
    if (m_pDocument) {
        CString checked = alias;
        // A FALSE answer means `checked` holds the alias to take instead. This runs even when the
        // name needed no correction.
        if (!m_pDocument->CheckObjectAlias(static_cast<short>(m_pDocument->GetModelKind()), nullptr, &checked, FALSE)) {
            SetAlias(checked);
            changed = TRUE;
        }
    }
    return changed;
}

CString CMessageObject::NormalizeName(const CString& name, const CString& previousName)
{
    CString corrected = name;
    if (!m_pDocument)
        return corrected;
    const WORD kind = m_pDocument->GetModelKind();
    m_pDocument->CheckObjectName(static_cast<short>(kind), nullptr, &corrected, FALSE);
    const int maxLength = m_pDocument->GetNameMaxLength();

    // The object keeping its own name, in any case of letters, returns here; the search below
    // could find the object itself and number it for no reason.
    if (CompareTextNoCase(corrected, previousName) == 0)
        return corrected;

    CString base = corrected;
    CString result = base;
    // The first try has no number. With a maximum of 8 and "CUSTOMER" taken, "CUSTOMER1" is too
    // long, the base is cut to 7 and "CUSTOME1" is tried; if ten is reached the base is cut again,
    // giving "CUSTOM10".
    for (int counter = 0;;) {
        const CString counterText = counter ? Number(static_cast<unsigned>(counter)) : CString();
        result = base + counterText;
        if (result.GetLength() > maxLength) {
            const int keep = maxLength - counterText.GetLength();
            // A maximum no longer than the counter text can never be met:
            // the name stays unique but long rather than loop for ever.
            if (keep > 0 && keep < base.GetLength()) {
                base = base.Left(keep);
                // Goes round with the same counter, so that no number is skipped by the cut. The
                // base is strictly shorter each time, which ends the cutting.
                continue;
            }
        }
        // A name is free when no object of the same type code has it; other types may share it.
        if (!m_pDocument->FindObject(m_wTypeCode, result))
            return result;
        ++counter;
    }
}

void CMessageObject::CollectLinkedObjects(CResultatRequete*, CLienMetaModele*) {}
void CMessageObject::CollectReferencePairs(CMapIdToOb*, CMapIdToOb*, CObList*, int) {}

void CMessageObject::CollectReferencePairs(CObList* ends, CObList* links)
{
    if (ends)
        ends->RemoveAll();
    if (links)
        links->RemoveAll();
}

int CMessageObject::AnswerForOtherKind(CObject* context, WORD kind, WORD code, CString& text, int index,
                                       BOOL formatted)
{
    text.Empty();
    // The asker gets a null context, so if it passes the question on here again, the cast fails
    // and the answer is empty text instead of an endless exchange.
    if (auto* asker = DYNAMIC_DOWNCAST(CMessageObject, context))
        return asker->GetCharacteristic(nullptr, kind, code, text, index, formatted);
    return kCaractText;
}

int CMessageObject::GetCharacteristic(CObject*, WORD, WORD code, CString& text, int, BOOL)
{
    // The return value tells the caller how to read `text`: as plain text, number, long text,
    // file, picture or yes/no.
    switch (code) {
    case 1: text = m_strName; return kCaractText;
    case 2: text = Number(m_wTypeCode); return kCaractNumber;
    case 3: text = AfxLoadString(GetKindLabelId()); return kCaractText;
    case 4: text = Number(m_wTransformCode); return kCaractNumber;
    case 7: text = m_strAnnotation; return kCaractLongText;
    case 8: text = m_strText; return kCaractLongText;
    // The same path is announced as a picture when the file kind is 1, and as a file for the rest.
    case 9: text = m_strFilePath; return m_nFileKind == 1 ? kCaractPicture : kCaractFile;
    case 50: text = Number(GetItemClass()); return kCaractNumber;
    case 307: text = m_strFilePath; return kCaractText;
    case 308: {
        // The first viewer with a free icon gives the picture; none without one.
        text.Empty();
        // A null viewer is an id without a figure, not the end of the walk; -1 in `pos` is the
        // end.
        for (int pos = GetFirstViewerPosition(); pos != -1;) {
            const CFigure* viewer = GetNextViewer(pos);
            // The first icon found settles the answer, even if writing its picture fails; later
            // viewers are not tried.
            if (CFigure* icon = viewer ? viewer->GetAttachedIcon() : nullptr)
                return WriteFigureRtfPicture(icon, text) ? kCaractFile : kCaractNone;
        }
        return kCaractNone;
    }
    case 400:
    case 401:
    case 402: {
        // An object without a registration still answers, with No, since `yes` starts FALSE.
        const CProjectObject* registration = FindRegistration();
        BOOL yes = FALSE;
        if (registration && code == 400) {
            yes = registration->IsSubscribed() != 0;
        } else if (registration && code == 401) {
            yes = registration->IsReferent() != 0;
        } else if (registration) {
            // Another model follows this object.
            const CObList& entries = registration->GetSubscriptions();
            for (POSITION pos = entries.GetHeadPosition(); pos && !yes;) {
                const auto* entry = static_cast<const CAbonnementObjet*>(entries.GetNext(pos));
                yes = entry->GetDirection() == 1;
            }
        }
        text = YesNoText(yes);
        return kCaractYesNo;
    }
    // `text` is left as the caller passed it for an unknown code, so the return value has to be
    // tested first.
    default: return kCaractNone;
    }
}

CProjectObject* CMessageObject::FindRegistration() const
{
    const CDocumentHeader* header = m_pDocument ? m_pDocument->GetHeader() : nullptr;
    // Found by type and name, unlike FillOrigin, which searches by id; the name must therefore be
    // the one the header has registered.
    return header ? header->FindRegistrationByName(m_wTypeCode, m_strName) : nullptr;
}

void CMessageObject::CollectRegisteredMockupFiles(CResultatRequete* results) const
{
    // A null `results` also leaves the registration null, so the single test below covers both.
    const CProjectObject* registration = results ? FindRegistration() : nullptr;
    if (!registration)
        return;
    for (POSITION pos = registration->GetMockupFiles().GetHeadPosition(); pos;)
        results->InsertSorted(registration->GetMockupFiles().GetNext(pos));
}

void CMessageObject::CollectSubscriptionModels(CResultatRequete* results, WORD role) const
{
    const CProjectObject* registration = results ? FindRegistration() : nullptr;
    // Role 179 asks for the models this object follows and needs a subscribed registration. Any
    // other role asks for its followers and needs a referent one.
    if (!registration || !(role == 179 ? registration->IsSubscribed() : registration->IsReferent()))
        return;
    const DWORD direction = role == 179 ? 0 : 1;
    const CObList& entries = registration->GetSubscriptions();
    for (POSITION pos = entries.GetHeadPosition(); pos;) {
        const auto* entry = dynamic_cast<const CAbonnementObjet*>(entries.GetNext(pos));
        // Several entries may share a record, and each record is to be listed once.
        if (entry && entry->GetDirection() == direction && entry->GetRecord() && !results->Contains(entry->GetRecord()))
            results->InsertSorted(entry->GetRecord());
    }
}

int CMessageObject::EnumerateForEdition(int, int&, CObject*) { return 0; }
// The base class puts no limit on where an object is shown or placed; refusals come from
// overrides, and PlaceFigures honours those of CanBePlacedIn.
BOOL CMessageObject::CanBeShownIn(CVuePartielle*) const { return TRUE; }
BOOL CMessageObject::IsContainer() const { return FALSE; }
BOOL CMessageObject::CanBePlacedIn(CObject*) const { return TRUE; }
void CMessageObject::PlaceItemFigures(CObList*) {}
void CMessageObject::AttachLinkedObject(CMessageDoc*, CMessageObject*, CObList*, int, BOOL) {}

void CMessageObject::AttachLinkedObject(int, CMessageObject*, int, int, const CString&) {}
void CMessageObject::UpdateExternalLink() {}
void CMessageObject::RestructureItems(CMapIdToOb*, CMessageObject*, CObList*, CUserTypesMap*) {}
void CMessageObject::ReopenEditor() {}
void CMessageObject::AdjustPastedNames(CMapIdToOb*, CMessageObject*, const CString&) {}
void CMessageObject::CollectDependents(CObList*) {}
void CMessageObject::CollectLinkIds(CMapIdToOb*, CMapIdToOb*, CDWordArray*) {}
CMessageObject* CMessageObject::GetOwner() const { return nullptr; }

CMessageObject* CMessageObject::Duplicate(CMessageDoc* document, const CString& prefix)
{
    // An owned item with a prefix is named after both: prefix "ORDER" and short name "DATE" give
    // "ORDER.DATE".
    const CString base = IsOwnedItem() && !prefix.IsEmpty() ? prefix + "." + GetShortName() : m_strName;
    CString name = base;
    // The number is put after the base each time, not after the last try: "CLIENT", then
    // "CLIENT_1", then "CLIENT_2". Without a document there is nothing to search and the base is
    // used as it is.
    for (int counter = 1; document && document->FindObject(m_wTypeCode, name); ++counter) {
        name.Format("%s_%d", static_cast<LPCTSTR>(base), counter);
    }
    CVRObject* copy = nullptr;
    // Without identity, so the duplicate starts with no viewers.
    Clone(&copy, 0, 0, FALSE);
    auto* duplicate = static_cast<CMessageObject*>(copy);
    duplicate->m_strName = name;
    duplicate->SetDocument(document);
    // Clears any id Clone may have given; 0 is also what FindObjectById treats as no object.
    duplicate->SetId(0);
    // Clone copied these codes. Left in place, they would give the duplicate the same code key as
    // its source in a CMapCodeToOb.
    duplicate->m_wTransformCode = 0;
    duplicate->m_wTransformSubCode = 0;
    // Name, document and id are set before the document takes the object in. Without a document,
    // the returned pointer is the only hold on the duplicate.
    if (document)
        document->AddObject(duplicate);
    return duplicate;
}

int CMessageObject::CreatePropertyPage(int, BOOL, CPropertyPage**, UINT*, UINT*, CWnd*) { return 0; }

CPropertyPage* CMessageObject::MakePane(UINT templateId, CMessageObject* object)
{
    CPropertiesHost* host = GetPropertiesHost();
    // Without a host no pane can be made, so callers must be ready for null.
    return host ? host->CreatePane(templateId, object) : nullptr;
}
UINT CMessageObject::GetExtraButtonTextId() const { return 0; }
UINT CMessageObject::GetExtraButtonCommand() const { return 0; }

int CMessageObject::ReservedQuery() { return 0; }
// RunChecks and the consolidation comparisons: ModelObjectChecks.cpp.

int CMessageObject::CompareLinksForConsolidation(CObList*) { return 0; }
void CMessageObject::SetCharacteristic(WORD, const CString&) {}
void CMessageObject::ReservedNotify(LPARAM) {}
void CMessageObject::ListConsolidationEntries(CObList*) {}

BOOL CMessageObject::ApplyConsolidation(BOOL) { return TRUE; }
CString CMessageObject::GetLegLabel() const { return CString(); }

void CMessageObject::SetImportedCharacteristic(WORD code, const CString& text)
{
    // The name goes through SetName. The qualified call in the other branch runs this class's
    // ImportCharacteristic even if a derived class has its own.
    if (code == 1)
        SetName(text);
    else
        CMessageObject::ImportCharacteristic(code, text);
}

void CMessageObject::ExportObject(CImpexpTarget* receiver, CWnd* progress)
{
    if (receiver && progress)
        receiver->ShowProgress(progress, GetDisplayName("", TRUE));
}

void CMessageObject::ExportLinks(CImpexpTarget*, LPARAM) {}

void CMessageObject::ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent)
{
    ExportExchangeTexts(receiver, parent, {7, 8, 9});
}

void CMessageObject::ExportNamedRecord(CImpexpTarget* receiver, CWnd* progress, const CString& name)
{
    // The qualified call limits this step to the progress display, whatever a derived ExportObject
    // does.
    CMessageObject::ExportObject(receiver, progress);
    // The record must exist first: its handle is the parent under which the characteristics and
    // links are written. `receiver` must not be null from here on.
    const LPARAM record = receiver->AddObject(GetTypeCode(), name);
    ExportCharacteristics(receiver, record);
    ExportLinks(receiver, record);
}

void CMessageObject::ExportExchangeTexts(CImpexpTarget* receiver, LPARAM parent,
                                         std::initializer_list<WORD> codes) const
{
    // Texts are sent in the order of the list, empty ones included.
    for (WORD code : codes)
        receiver->AddObjectCaract(static_cast<WORD>(parent), code, GetExchangeText(code));
}

CString CMessageObject::GetExchangeText(WORD code) const
{
    // The codes must stay paired with those of ImportCharacteristic, which puts the same texts
    // back.
    switch (code) {
    case 7: return m_strAnnotation;
    case 8: return m_strText;
    case 9: return m_strFilePath;
    default: return CString();
    }
}

void CMessageObject::ImportCharacteristic(WORD code, const CString& text)
{
    switch (code) {
    case 7: SetAnnotation(text); break;
    case 8: SetText(text); break;
    // The exchanged text carries the path alone, so an imported file gets kind 0 and is not
    // treated as a picture.
    case 9: SetAssociatedFile(text, 0); break;
    default: break;
    }
}

CFigure* CMessageObject::CreateViewer() { return nullptr; }
void CMessageObject::ReservedHook() {}

// --- Fields ---------------------------------------------------------------------------------

void CMessageObject::SetAnnotation(const CString& text)
{
    ModifyField(m_strAnnotation, text);
}

void CMessageObject::SetText(const CString& text)
{
    ModifyField(m_strText, text);
}

void CMessageObject::SetAssociatedFile(const CString& path, int kind)
{
    // Called while the fields still hold their old values; keep it ahead of the assignments.
    PrepareModify();
    m_nFileKind = kind;
    // Both forms start as the same path. The true relative form is worked out when the object is
    // next stored.
    m_strFileRelative = path;
    m_strFilePath = path;
}

void CMessageObject::AssociateFile(CWnd* parent)
{
    CString folder;
    const int slash = m_strFilePath.ReverseFind('\\');
    // The dialog opens in the folder of the current file: "C:\docs\a.bmp" gives "C:\docs". With no
    // backslash past the first character, the folder comes from the registry setting.
    if (slash > 0)
        folder = m_strFilePath.Left(slash);
    else
        folder = GetRegString(GetDLLString(kOptionsSectionId, 1), GetDLLString(kDocumentsDirectoryId, 1), "");

    const CString filter = AfxLoadString(kIdsAllFilesFilter);
    const CString title = AfxLoadString(kIdsAssociateTitle);
    CObjectDialogHost* host = GetObjectDialogHost();
    const AssociatedFileChoice choice =
        host ? host->ChooseAssociatedFile(parent, title, filter, m_strFilePath, folder, m_nFileKind == 1)
             : AssociatedFileChoice();
    if (choice.action == AssociatedFileChoice::kCancel)
        return;
    if (choice.action == AssociatedFileChoice::kDetach) {
        // Detaching is an empty path with kind 0, which also clears the picture mark.
        SetAssociatedFile(CString(), 0);
        SetModified(TRUE);
        return;
    }
    // Kind 1 marks a picture; GetCharacteristic and the next opening of this dialog both test for
    // it.
    SetAssociatedFile(choice.path, choice.image ? 1 : 0);
    SetModified(TRUE);
    if (choice.view)
        ViewAssociatedFile(choice.path);
}

void CMessageObject::ViewAssociatedFile(const CString& path)
{
    CString extension = path.Mid(path.ReverseFind('.') + 1);
    extension.MakeUpper();
    // Without a dot, ReverseFind gives -1 and `extension` is the whole path, so a file simply
    // called "mcd" would pass as a model but for the test on the dot.
    const BOOL model =
        path.Find('.') >= 0 && (extension == "MCD" || extension == "MLR" || extension == "MGA" || extension == "MAQ");
    if (model)
        GetProjectHost().OpenModelInWorkspace(path, 0, "");
    else if (!model)
        ShellOpenFile(path, TRUE);
}

// --- Viewers ------------------------------------------------------------------------------

int CMessageObject::GetFirstViewerPosition() const { return m_viewers.GetSize() > 0 ? 0 : -1; }

CFigure* CMessageObject::GetNextViewer(int& position) const
{
    // An exhausted or invalid position answers null and is left unchanged.
    if (position < 0 || position >= static_cast<int>(m_viewers.GetSize()))
        return nullptr;
    // Null may mean that the id has no figure. Callers tell the end of the walk by the position,
    // not by the result.
    CFigure* figure = m_pDocument ? m_pDocument->FindFigureById(static_cast<LONG>(m_viewers[position])) : nullptr;
    ++position;
    // -1 as soon as the last id has been given, matching what GetFirstViewerPosition answers for
    // an empty list.
    if (position >= static_cast<int>(m_viewers.GetSize()))
        position = -1;
    return figure;
}

CFigure* CMessageObject::GetViewerAt(int index) const
{
    int position = index;
    // The walk moves the local copy; an index out of range gives null.
    return GetNextViewer(position);
}

void CMessageObject::AddViewer(CFigure* figure)
{
    PrepareModify();
    m_viewers.Add(static_cast<DWORD>(figure->GetId()));
}

void CMessageObject::RemoveViewer(CFigure* figure)
{
    // A figure that is not listed returns before PrepareModify, so the object is not touched for
    // nothing.
    const int index = FindInDWordArray(m_viewers, static_cast<DWORD>(figure->GetId()));
    if (index < 0)
        return;
    PrepareModify();
    m_viewers.RemoveAt(index);
}

int CMessageObject::ResetViewerStyles()
{
    int result = 0;
    for (int position = GetFirstViewerPosition(); position >= 0;)
        if (CFigure* figure = GetNextViewer(position))
            result = figure->ApplyDefaultStyle();
    return result;
}

COptionsMCD* CMessageObject::GetOptionsMCD() const { return m_pDocument ? m_pDocument->GetOptionsMCD() : nullptr; }
COptionsMLDR* CMessageObject::GetOptionsMLDR() const { return m_pDocument ? m_pDocument->GetOptionsMLDR() : nullptr; }
COptionsMGA* CMessageObject::GetOptionsMGA() const { return m_pDocument ? m_pDocument->GetOptionsMGA() : nullptr; }

CMessageObject* CMessageObject::FindObjectById(LONG id) const
{
    // An id of 0 stands for no object and is not searched for.
    return m_pDocument && id ? m_pDocument->FindById(id) : nullptr;
}

int CMessageObject::RemoveIdCode(VRLongDWordArray& ids, const CMessageObject* object)
{
    if (!object)
        return -1;
    // Only the first match is removed, and its former index is returned. PrepareModify waits for a
    // match, so an absent id answers -1 without touching the object.
    for (int i = 0; i < ids.GetSize(); ++i)
        if (static_cast<LONG>(ids[i]) == object->GetId()) {
            PrepareModify();
            ids.RemoveAt(i);
            return i;
        }
    return -1;
}
