/*
 * Implements the model document: it builds and destroys the parts the document owns, empties or
 * resets the model, and handles saving and closing. Construction and ResetToNew both go through
 * CreateOwnedParts, and destruction and ResetToNew through DestroyOwnedParts, so a new owned part
 * belongs in both. ClearModel deletes the objects, figures and sub-models while those parts still
 * exist, hence always before DestroyOwnedParts. The rest works on the live model: generator
 * options, open text editors, naming rules, domain and volume passes, and the objects a query may
 * see.
 */
#include "document/MessageDoc.h"
#include "document/DictionaryHost.h"
#include "document/WorkspaceNotifier.h"
#include "document/FileLockHost.h"
#include "diagram/DiagramState.h"
#include "document/ClipboardWorkingSet.h"

#include "diagram/CurrentModelHost.h"
#include "document/LibrariesHost.h"
#include "foundation/StatusHost.h"
#include "platform/vrdll/StringIds.h"
#include "records/OptionsAffichage.h"
#include "records/OptionsGenerales.h"
#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/GeneratorPlugin.h"
#include "document/ProcessingTemplates.h"
#include "document/ResultatRequete.h"
#include "document/UserTypes.h"
#include "document/MetaModelHost.h"
#include "document/TemplateChoiceHost.h"
#include "document/TextEditorNotifier.h"
#include "foundation/UserHost.h"
#include "foundation/DataObject.h"
#include "foundation/FileUtilities.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/SharedUtilities.h"
#include "foundation/WindowUtilities.h"
#include "document/DictionaryNotifier.h"
#include "foundation/ProjectHost.h"
#include "foundation/WorkspaceNamesHost.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/TextIds.h"
#include "records/TransformationMCDMLD.h"

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>

IMPLEMENT_DYNCREATE(CMessageDoc, CDocument)

namespace {

// Undo label of the domain replacement (base-library text).
constexpr WORD kUndoReplaceDomain = 3661;

// Texts of the program's string table.
enum : UINT {
    kIdsChanging = 3594,
    kIdsVolumeProgress = 22002,
    kIdsNameTooLong = 40041,
    kIdsNameNotAllowed = 40042,
    kIdsNameForbidden = 40043,
    kIdsAliasCaption = 40044,
    kIdsAliasTooLong = 40045,
    kIdsAliasNotAllowed = 40046,
    kIdsAliasForbidden = 40047,
    kIdsCannotSaveHere = 38990,
};

// The ticks of a steady clock, as the model stamp takes them.
DWORD TickCount()
{
    using namespace std::chrono;
    // The cast keeps the low 32 bits, so the value wraps about every 49.7 days. It serves as a
    // stamp and cannot be turned back into a date.
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// One set of naming rules: the name or the alias settings of a record, its
// texts read where the record keeps them.
struct NamingRules {
    BOOL allChars;
    // These are references into the record, so a NamingRules must not outlive the CNamingRules it
    // was made from.
    const CString& allowed;
    const CString& forbidden;
    const CString& replacement;
    BOOL upper;
    BOOL lower;
    int maxLength;
};

NamingRules NameRules(const CNamingRules& r)
{
    // The values are matched by position with the fields of NamingRules. Three neighbours are
    // texts and two are flags, so a swapped pair would still compile.
    return {r.GetNameAllChars(), r.GetNameAllowed(), r.GetNameForbidden(), r.GetNameReplacement(),
            r.GetNameUpper(),    r.GetNameLower(),   r.GetNameMaxLength()};
}

NamingRules AliasRules(const CNamingRules& r)
{
    return {r.GetAliasAllChars(), r.GetAliasAllowed(), r.GetAliasForbidden(), r.GetAliasReplacement(),
            r.GetAliasUpper(),    r.GetAliasLower(),   r.GetAliasMaxLength()};
}

struct NamingTexts {
    UINT caption, required, notAllowed, forbidden, tooLong;
};

constexpr NamingTexts kNameTexts{kIdsNameCaption, kIdsNameMandatory, kIdsNameNotAllowed, kIdsNameForbidden,
                                 kIdsNameTooLong};
// The zero for a missing text is also the code for "accepted": an empty alias passes, whereas an
// empty name returns kIdsNameMandatory.
constexpr NamingTexts kAliasTexts{kIdsAliasCaption, 0, kIdsAliasNotAllowed, kIdsAliasForbidden, kIdsAliasTooLong};

// The prompt with its "%1" taken by the text as it is (its bytes are not decoded again).
CString FormatPrompt(UINT id, const CString& argument)
{
    CString text = AfxLoadString(id);
    const int at = text.Find("%1");
    // Only the first "%1" is replaced, and the argument is not searched again: a file name that
    // itself contains "%1" comes out unchanged. A text without the mark is returned as loaded.
    return at < 0 ? text : text.Left(at) + argument + text.Mid(at + 2);
}

// The bytes of a character set, each tested in one step: every generated
// object's name is checked against the sets.
class ByteSet {
public:
    explicit ByteSet(const CString& set)
    {
        // The high two bits of the byte choose one of four 64-bit words, the low six the bit in
        // it. For 'A', 65, that is word 1, bit 1.
        for (const char c : set.Bytes())
            m_bits[Byte(c) >> 6] |= std::uint64_t{1} << (Byte(c) & 63);
    }
    bool Contains(char c) const { return (m_bits[Byte(c) >> 6] >> (Byte(c) & 63)) & 1; }
    // The position of the first character of `text` in the set, or -1 (taken as the bytes they are).
    int FindFirstIn(const CString& text) const
    {
        for (int i = 0; i < text.GetLength(); ++i)
            if (Contains(text[i]))
                return i;
        return -1;
    }
    int FindFirstNotIn(const CString& text) const
    {
        for (int i = 0; i < text.GetLength(); ++i)
            if (!Contains(text[i]))
                return i;
        return -1;
    }

private:
    // Where char is signed, a byte above 127 would be negative and index outside m_bits; the cast
    // brings each byte into 0 to 255.
    static unsigned Byte(char c) { return static_cast<unsigned char>(c); }
    std::uint64_t m_bits[4] = {0, 0, 0, 0};
};

// Corrects the text by the rules; 0 when accepted, else the id of the text
// that explains the correction.
UINT ApplyNamingRules(const NamingRules& rules, const NamingTexts& texts, CString& text)
{
    // The checks run in a fixed order: empty, allowed set, forbidden set, length. The first that
    // fails corrects the text and returns, so a corrected text may still break a later rule and
    // has to be checked again.
    TrimString(text);
    if (text.IsEmpty())
        return texts.required; // an alias may be empty
    // The case is changed before the sets are tested, so "abc" passes an allowed set of "ABC" when
    // upper is set. The change alone is not reported. Upper wins when both flags are set.
    if (rules.upper)
        text.MakeUpper();
    else if (rules.lower)
        text.MakeLower();

    if (!rules.allChars) {
        // Most names pass whole: the corrected copy is made from the first
        // character refused on. Without a replacement character the
        // character is simply dropped.
        const ByteSet allowed(rules.allowed);
        if (const int first = allowed.FindFirstNotIn(text); first >= 0) {
            // With "ABC" allowed and "_" as replacement, "AXB" is first refused at 1: "A" is kept,
            // "_" stands for "X", "B" follows, giving "A_B".
            CString corrected = text.Left(first);
            for (int i = first; i < text.GetLength(); ++i) {
                const char c = text[i];
                if (allowed.Contains(c))
                    corrected += c;
                else if (!rules.replacement.IsEmpty())
                    corrected += rules.replacement[0];
            }
            text = corrected;
            return texts.notAllowed; // the other checks wait for the next check
        }
    }

    const ByteSet forbidden(rules.forbidden);
    if (const int first = forbidden.FindFirstIn(text); first >= 0) {
        // With "-_" forbidden and "_" as replacement, "A-B" is cut to "A".
        if (!rules.replacement.IsEmpty() && forbidden.Contains(rules.replacement[0])) {
            // Replacing would bring the character back: the name ends before it.
            text = text.Left(first);
        } else {
            // With only "-" forbidden and "_" as replacement, "A-B" becomes "A_B". An empty
            // replacement also comes here and simply drops the character, giving "AB".
            CString corrected;
            for (int i = 0; i < text.GetLength(); ++i) {
                const char c = text[i];
                if (forbidden.Contains(c))
                    corrected += rules.replacement;
                else
                    corrected += c;
            }
            text = corrected;
        }
        return texts.forbidden;
    }

    // A negative maximum means no limit. With a maximum of 3, "ABCD" is cut to "ABC" and reported.
    if (rules.maxLength >= 0 && text.GetLength() > rules.maxLength) {
        text = text.Left(rules.maxLength);
        return texts.tooLong;
    }
    return 0;
}

void ShowNamingMessage(CWnd* owner, UINT textId, UINT captionId)
{
    const CString text = AfxLoadString(textId);
    const CString caption = AfxLoadString(captionId);
    if (CStatusHost* frame = GetStatusHost())
        frame->ShowMessageOverWindow(owner, text, caption);
    else
        MessageBoxWithCaption(text, caption, MB_OK);
}

} // namespace

// --- Construction and destruction ---------------------------------------------------------------

CMessageDoc::CMessageDoc() { Construct(TRUE); }

// Used with FALSE, the options are not read from the profile and the figure table is not allocated
// in advance, which keeps a document made only for its header light.
CMessageDoc::CMessageDoc(HeaderReading) { Construct(FALSE); }

void CMessageDoc::Construct(BOOL fullDocument)
{
    // Members own what they point to as soon as it exists, so that a failed
    // allocation part way leaves nothing behind.
    struct Guard {
        CMessageDoc* document;
        bool done = false;
        ~Guard()
        {
            // The destructor of an object does not run when its constructor throws, so this guard
            // frees the parts made so far. Setting done has to stay the last step of Construct.
            if (!done)
                document->DestroyOwnedParts();
        }
    } guard{this};
    CreateOwnedParts(nullptr, fullDocument);
    m_dwModelKey = TickCount();
    // Figure ids are handed out one after the other: hashed whole, each has
    // a bucket of its own until the ids go round the table.
    m_figures.SetHashFunction([](LONG id) { return static_cast<UINT>(id); });
    m_figures.InitHashTable(15000, fullDocument);
    if (const CUserHost* app = GetUserHost())
        m_strAuthor = app->GetUserName();
    m_timeCreated = CTime::GetCurrentTime();
    m_timeModified = m_timeCreated;
    guard.done = true;
}

CDocumentHeader* CMessageDoc::DetachHeader()
{
    // The caller becomes the owner of the old header, which no longer points to this document. A
    // new one takes its place at once, because the other methods use m_pHeader without testing it.
    CDocumentHeader* header = m_pHeader;
    if (header)
        header->SetDocument(nullptr);
    m_pHeader = new CDocumentHeader(this);
    return header;
}

void CMessageDoc::CreateOwnedParts(const CMessageDoc* optionsFrom, BOOL fromProfile)
{
    // Only the header may exist already, as it does when ResetToNew has kept it. The other
    // pointers are overwritten without a delete, so DestroyOwnedParts must have run before a
    // second call.
    if (!m_pHeader)
        m_pHeader = new CDocumentHeader(this);
    m_pTemplates = new CListModelesTraitement;
    m_pUserTypes = new CUserTypesMap;
    m_pTransformation = new CTransformationMCDMLD;
    m_pDisplayOptions = new COptionsAffichage;
    m_pOptionsMCD = new COptionsMCD;
    m_pOptionsMLDR = new COptionsMLDR;
    m_pOptionsMGA = new COptionsMGA;
    // The options of another document take precedence over the profile. With neither source, the
    // records keep the values their own constructors gave them.
    if (optionsFrom) {
        optionsFrom->m_pDisplayOptions->CopyTo(m_pDisplayOptions);
        m_pOptionsMCD->CopyFrom(*optionsFrom->m_pOptionsMCD);
        m_pOptionsMLDR->CopyFrom(*optionsFrom->m_pOptionsMLDR);
        m_pOptionsMGA->CopyFrom(*optionsFrom->m_pOptionsMGA);
    } else if (fromProfile) {
        m_pDisplayOptions->LoadFromProfile();
        m_pOptionsMCD->LoadFromProfile();
        m_pOptionsMLDR->LoadFromProfile();
        m_pOptionsMGA->LoadFromProfile();
    }
    m_pInformations = new CListeInformations;
    m_pInformations->SetDocument(this);
}

void CMessageDoc::ResetToNew(const CMessageDoc& fresh)
{
    // Emptied as the destructor empties it, then every field as the
    // constructor and the member initialisers leave it.
    DeleteLegacyLists();
    // The flags are set back by hand further down, because this document goes on living after the
    // clearing.
    m_bClosing = TRUE;
    ClearModel(FALSE);
    // The header object survives and is only reset, so pointers to it stay valid. All other parts
    // are deleted here and made again by the next call.
    DestroyOwnedParts(TRUE);
    CreateOwnedParts(&fresh);

    m_strPathName.Empty();
    m_strTitle.Empty();
    // From here on each field is assigned singly: a field added to the class needs its line here
    // too, or it would carry the old model's value into the new one.
    SetModifiedFlag(FALSE);
    m_wFileVersion = kCurrentFileVersion;
    m_bClosing = FALSE;
    m_bClearing = FALSE;
    m_bDictionaryNotifications = TRUE;
    m_bInteractive = TRUE;
    m_bArchiving = FALSE;
    m_bReferenceSideEffectsSuspended = FALSE;
    m_bNewDocument = TRUE;
    m_bReadVersion = TRUE;
    m_bChangesDiscarded = FALSE;
    m_strPassword.Empty();
    m_bLocked = FALSE;
    m_strBaseTitle.Empty();
    m_wNextTransformCode = 1;
    m_wPageLayout[0] = 0;
    m_wPageLayout[1] = 8233;
    m_wPageLayout[2] = 311;
    m_wPageLayout[3] = 8161;
    m_dwReservedFlag = 0;
    m_wReservedWord = 0;
    m_wGeneratorChoice = 0;
    m_lExchangeDocument = -1;
    m_wCurrentSubModelCode = 0;
    m_wViewWord = 0;
    m_strDbmsName.Empty();
    m_strPhysicalTarget.Empty();
    m_strLabel.Empty();
    m_strProject.Empty();
    m_strVersionText = "1";
    // Only the author and the options come from the fresh document; the dates and the model key
    // are taken anew.
    m_strAuthor = fresh.m_strAuthor;
    m_strAnnotation.Empty();
    m_strFreeText.Empty();
    m_timeCreated = CTime::GetCurrentTime();
    m_timeModified = m_timeCreated;
    m_strAssociatedPath.Empty();
    m_strAssociatedRelativePath.Empty();
    m_bWholeModelScope = FALSE;
    m_wModelKind = 1;
    m_bClipboardMode = FALSE;
    m_bRedrawCollection = FALSE;
    m_dwModelKey = TickCount();
    m_rcCopyExtent = CRect();
    m_figures.SetElementClass(RUNTIME_CLASS(CObject));
    m_lLastFigureId = 0;
    m_bLinkUpdate = TRUE;
    m_strWorkspaceName.Empty();
    m_strOpeningPath.Empty();
    m_bOpening = FALSE;
    m_bLegacyModel = FALSE;
    m_bOverwriteOnPaste = TRUE;
    m_dwCopyStamp = 0;
    m_dwPasteStamp = 0;
    m_mergedObjects.RemoveAll();
    m_bForcedSubscription = FALSE;
    m_bSubscriptionDecided = FALSE;
    m_bSubscribingInProgress = FALSE;
    m_bSubscriptionSearchDone = FALSE;
    for (int& count : m_mailboxReadCounts)
        count = 0;
}

CMessageDoc::~CMessageDoc()
{
    UnlockFileInFrame(GetPathName());
    UnloadGeneratorPlugin(this);
    DeleteLegacyLists(); // while the header and the registry they refer to still exist
    // A document destroyed without being closed still takes its objects with it.
    if (!m_objects.IsEmpty() || !m_figures.IsEmpty()) {
        // The clearing below is silent towards the dictionary. It needs the header and
        // m_pInformations, so it must precede DestroyOwnedParts.
        m_bClosing = TRUE;
        ClearModel(FALSE);
    }
    DestroyOwnedParts();
}

void CMessageDoc::DestroyOwnedParts(BOOL keepHeader)
{
    // This may run on a document only partly built, from the guard in Construct. Deleting a null
    // pointer does nothing, and each deleted pointer is set to null so that a later pass does not
    // free it twice.
    DeleteAllSubModels();
    ClearUndo();
    m_scopeSubModels.RemoveAll();
    m_scopeObjects.RemoveAll();
    m_textList.RemoveAll();
    // Shared while a transformation links two documents: the other one keeps it.
    CTransformationMCDMLD::Release(m_pTransformation, this);
    delete m_pTemplates;
    m_pTemplates = nullptr;
    delete m_pUserTypes;
    m_pUserTypes = nullptr;
    SetDriver(nullptr);
    if (keepHeader) {
        m_pHeader->ResetToNew();
    } else {
        delete m_pHeader;
        m_pHeader = nullptr;
    }
    // Zero stands for every generator choice.
    DeleteGeneratorOptions(0);
    delete m_pDisplayOptions;
    m_pDisplayOptions = nullptr;
    delete m_pOptionsMCD;
    m_pOptionsMCD = nullptr;
    delete m_pOptionsMLDR;
    m_pOptionsMLDR = nullptr;
    delete m_pOptionsMGA;
    m_pOptionsMGA = nullptr;
    for (auto& editors : m_textEditors) {
        // Taken out first: closing an editor removes its own entry.
        const std::unordered_map<LONG, CEditDocument*> open = std::move(editors);
        // A map that has been moved from is valid but its content is unspecified, so it is emptied
        // explicitly. Without an installed notifier the editors are forgotten but not closed.
        editors.clear();
        if (CTextEditorNotifier* host = GetTextEditorNotifier())
            for (const auto& entry : open)
                host->CloseTextEditor(entry.second);
    }
    delete m_pInformations;
    m_pInformations = nullptr;
}

void CMessageDoc::DeleteContents()
{
    ClearModel(TRUE);
}

void CMessageDoc::ClearModel(BOOL notify)
{
    // The dictionary hears the objects leave only when asked to.
    CDictionaryHost& dictionary = GetDictionaryHost();
    CDictionaryNotifier& dictionaryNotifier = GetDictionaryNotifier();
    const BOOL dictionaryUpdates = dictionary.SetDictionaryUpdates(notify);
    // The flags are saved and put back rather than simply cleared, so a caller that has already
    // set m_bClosing, such as the destructor, still finds it set afterwards. The dictionary
    // setting is restored in the same way at the end.
    const BOOL wasClosing = m_bClosing;
    const BOOL wasClearing = m_bClearing;
    m_bClosing = TRUE;
    m_bClearing = TRUE;
    m_identificationCycles.RemoveAll();
    ForgetObjectsByType();
    while (!m_objects.IsEmpty()) {
        // Each object leaves the list, the index and the registry before it is deleted, so none of
        // them holds a dangling pointer. Its document is set to null first, so its destructor no
        // longer finds this one.
        auto* object = static_cast<CVRObject*>(m_objects.RemoveHead());
        m_objectIndex.erase(object);
        if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, object))
            UnregisterObject(model);
        object->SetDocument(nullptr);
        delete object;
    }
    dictionaryNotifier.RefreshDictionary();
    m_pInformations->RemoveAll();
    DeleteAllFigures();
    DeleteAllSubModels();
    ClearUndo();
    m_scopeSubModels.RemoveAll();
    m_scopeObjects.RemoveAll();
    FreeClipboardMaps(TRUE);
    m_bClearing = wasClearing;
    m_bClosing = wasClosing;
    dictionary.SetDictionaryUpdates(dictionaryUpdates);
}

BOOL CMessageDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    m_strWorkspaceName = m_strBaseTitle;
    SelectDriver();
    return TRUE;
}

void CMessageDoc::ResetToEmptyModel()
{
    // Read before DeleteContents, which deletes the sub-model holding it. The single new sub-model
    // then takes over the type, or an empty one when there was no sub-model.
    const CString modelType =
        m_subModels.IsEmpty() ? CString() : static_cast<CVuePartielle*>(m_subModels.GetHead())->GetModelType();
    DeleteContents();
    m_pHeader->SetLastSubModelCode(0);
    auto* subModel = new CVuePartielle(AfxLoadString(kIdsFirstSubModel));
    subModel->SetModelType(modelType);
    AddSubModel(subModel);
    ShowSubModel(subModel);
}

// --- Names and paths ---------------------------------------------------------------------------

CString CMessageDoc::GetPathOrTitle() const
{
    // The full path comes first, then the base title, and the window title only when both are
    // empty.
    if (!GetPathName().IsEmpty())
        return GetPathName();
    return m_strBaseTitle.IsEmpty() ? GetTitle() : m_strBaseTitle;
}

CString CMessageDoc::GetProjectName() const
{
    // A model of the workspace's project goes by the workspace's name.
    const CString workspace = GetWorkspaceNamesHost().GetWorkspaceName(GetPathName());
    return workspace.IsEmpty() ? m_strProject : workspace;
}

void CMessageDoc::SetAssociatedDocumentPath(const CString& path)
{
    m_strAssociatedPath = path;
    m_strAssociatedRelativePath = path;
}

// --- Modification and closing ------------------------------------------------------------------

void CMessageDoc::MarkModified(BOOL modified)
{
    // The notice goes out only on the change from unmodified to modified, so this test must come
    // before SetModifiedFlag below. Further edits stay silent until the flag has been cleared
    // again.
    if (!IsModified() && modified && !GetPathName().IsEmpty() && !m_bClearing && !m_bLocked &&
        !GetOptionsGenerales()->GetAutoLock() && GetViewCount() > 0 && !GetProjectHost().IsWorkspaceBusy()) {
        // No notice for a file this program holds, nor while the workspace is re-read.
        const CFileLockHost* frame = GetFileLockHost();
        if (!frame || !frame->IsFileHeld(GetPathName())) {
            const UINT notice = IsFileHeldElsewhere(GetPathName()) ? kDllModelHeldByOther : kDllOfferModelReservation;
            // The view hands it to the main frame, which warns (38126) or asks and reserves the file on Yes (38128).
            if (CDiagramState* state = GetFirstDiagramState(this))
                state->Notifier().PostNotice(WM_APP + 117, notice);
        }
    }
    SetModifiedFlag(modified);
    if (CDiagramState* state = GetFirstDiagramState(this))
        if (CVuePartielle* shown = state->GetActiveSubModel())
            shown->SetModificationTime(CTime::GetCurrentTime());
}

BOOL CMessageDoc::SaveModified()
{
    // TRUE tells the caller that it may go on and close, whether the model was saved, unchanged or
    // given up; FALSE keeps the document open.
    if (!IsModified())
        return TRUE;
    // A model that has never been saved has no path, so no other holder can block it.
    const BOOL heldElsewhere = !GetPathName().IsEmpty() && IsFileHeldElsewhere(GetPathName());
    if (m_bLocked || heldElsewhere) {
        // It cannot be written where it is: rather than lose the changes,
        // offer another file.
        switch (AfxMessageBox(FormatPrompt(kIdsCannotSaveHere, GetPathOrTitle()), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
        case IDYES: {
            // The copy keeps the protection; only this save lifts the lock.
            const BOOL wasLocked = m_bLocked;
            m_bLocked = FALSE;
            // The null path makes DoSave ask for a file name, since the present one cannot be
            // written. If that is cancelled or fails, the lock is put back and the document stays
            // open.
            if (DoSave(nullptr, TRUE))
                return TRUE;
            m_bLocked = wasLocked;
            return FALSE;
        }
        case IDNO:
            m_bChangesDiscarded = TRUE;
            return TRUE;
        // Cancel and any other answer keep the document open with its changes.
        default:
            return FALSE;
        }
    }
    // Done before the question, so that the file written on Yes contains the refreshed title
    // blocks.
    RefreshTitleBlocks();
    switch (AfxMessageBox(FormatPrompt(kIdsSaveChanges, GetPathOrTitle()), MB_YESNOCANCEL | MB_ICONEXCLAMATION)) {
    case IDYES:
        if (!DoSave(GetPathName().IsEmpty() ? nullptr : static_cast<LPCTSTR>(GetPathName()), TRUE))
            return FALSE;
        GetDictionaryNotifier().RedrawDictionary();
        return TRUE;
    case IDNO:
        GetDictionaryNotifier().RedrawDictionary();
        m_bChangesDiscarded = TRUE;
        return TRUE;
    default:
        return FALSE;
    }
}

void CMessageDoc::OnCloseDocument()
{
    // The hosts are fetched first because the base call may delete this document; after it only
    // local variables may be used.
    CDictionaryNotifier& dictionary = GetDictionaryNotifier();
    CWorkspaceNotifier& notifier = GetWorkspaceNotifier();
    CProjectHost& project = GetProjectHost();
    if (!project.OfferModelToWorkspace(this))
        return; // cancelled: the model stays open
    // Set only once the offer has been accepted: a cancelled closing leaves the document in its
    // normal state.
    m_bClosing = TRUE;
    notifier.RemoveModelFromExplorer(this);
    CDocument::OnCloseDocument(); // may delete this document
    dictionary.RefreshDictionary();
}

// --- Generator options ---------------------------------------------------------------------------

void CMessageDoc::SetGeneratorOption(WORD choice, WORD option, CExtendedAttributeItem* item)
{
    CString key;
    // Each part takes exactly five digits, enough for the largest WORD, 65535, so the key can be
    // split at position 5. Choice 12 with option 7 gives "0001200007".
    key.Format("%05u%05u", static_cast<unsigned>(choice), static_cast<unsigned>(option));
    CObject* previous = nullptr;
    // The map owns its items, so a replaced one is deleted. The comparison keeps an item that is
    // stored again under its own key from being deleted while in use.
    if (m_generatorOptions.Lookup(key, previous) && previous != item)
        delete previous;
    m_generatorOptions.SetAt(key, item);
}

void CMessageDoc::CollectGeneratorOptions(WORD choice, CMapWordToOb* target) const
{
    if (!target)
        return;
    target->RemoveAll();
    CString prefix;
    prefix.Format("%05u", static_cast<unsigned>(choice));
    for (POSITION pos = m_generatorOptions.GetStartPosition(); pos;) {
        CString key;
        CObject* item = nullptr;
        m_generatorOptions.GetNextAssoc(pos, key, item);
        // Choice 0 takes the options of all choices. The target receives the same pointers, which
        // the document still owns, so the caller must not delete them.
        if (choice != 0 && key.Left(5) != prefix)
            continue;
        // The last five digits are the option: "0001200007" gives 7. With choice 0, two choices
        // that have the same option number share one entry, and the one visited last stays.
        target->SetAt(static_cast<WORD>(atoi(static_cast<LPCTSTR>(key.Mid(5)))), item);
    }
}

void CMessageDoc::DeleteGeneratorOptions(WORD choice)
{
    CString prefix;
    prefix.Format("%05u", static_cast<unsigned>(choice));
    // The keys are gathered first and removed afterwards, because removing an entry during the
    // walk could invalidate the position. Until then the map still holds pointers to deleted
    // items, so nothing may look them up in between.
    CStringList doomed;
    for (POSITION pos = m_generatorOptions.GetStartPosition(); pos;) {
        CString key;
        CObject* item = nullptr;
        m_generatorOptions.GetNextAssoc(pos, key, item);
        if (choice == 0 || key.Left(5) == prefix) {
            delete item;
            doomed.AddTail(key);
        }
    }
    for (POSITION pos = doomed.GetHeadPosition(); pos;)
        m_generatorOptions.RemoveKey(doomed.GetNext(pos));
}

// --- Text editors ------------------------------------------------------------------------------------

void CMessageDoc::SetTextEditor(TextEditorKind kind, LONG id, CEditDocument* editor)
{
    m_textEditors[kind][id] = editor;
}

void CMessageDoc::RemoveTextEditor(TextEditorKind kind, LONG id)
{
    m_textEditors[kind].erase(id);
}

CEditDocument* CMessageDoc::FindTextEditor(TextEditorKind kind, LONG id) const
{
    const auto it = m_textEditors[kind].find(id);
    // The map only refers to the editors, so null means that no editor is registered for this kind
    // and id.
    return it == m_textEditors[kind].end() ? nullptr : it->second;
}

void CMessageDoc::ClearTextEditorTitles(CMessageObject* object)
{
    CTextEditorNotifier* host = GetTextEditorNotifier();
    if (!object || !host)
        return;
    // Editors are kept per kind, so one object may have several open under the same id, one in
    // each map.
    for (const auto& editors : m_textEditors) {
        const auto it = editors.find(object->GetId());
        if (it != editors.end())
            host->RetitleTextEditor(it->second);
    }
}

void CMessageDoc::CloseTextEditors(CMessageObject* object)
{
    if (!object)
        return;
    for (auto& editors : m_textEditors) {
        const auto it = editors.find(object->GetId());
        if (it == editors.end())
            continue;
        CEditDocument* editor = it->second;
        // Erased before the closing, which removes the editor's entry itself: the second removal
        // then finds nothing, and the iterator is not used after it has become invalid.
        editors.erase(it);
        // The object is going: its editor must not write into it or post it once closed.
        if (CTextEditorNotifier* host = GetTextEditorNotifier())
            host->CloseTextEditor(editor);
    }
}

// --- Naming rules -------------------------------------------------------------------------------

const CNamingRules* CMessageDoc::GetNamingRules(short kind) const
{
    switch (kind) {
    case kConceptual: return m_pOptionsMCD;
    case kLogical: return m_pOptionsMLDR;
    case kProcessing: return m_pOptionsMGA;
    // Without a record the two checks below accept any text unchanged.
    default: return nullptr;
    }
}

BOOL CMessageDoc::CheckObjectName(short kind, CWnd* owner, CString* name, BOOL showMessage)
{
    const CNamingRules* record = GetNamingRules(kind);
    if (!record || !name)
        return TRUE;
    // The text is corrected in place, yet the result is FALSE whenever a correction was needed.
    // With a maximum of 3, "ABCD" becomes "ABC" with FALSE, and a second check of "ABC" gives
    // TRUE.
    const UINT message = ApplyNamingRules(NameRules(*record), kNameTexts, *name);
    // Without an owner window the correction stays silent even when a message is asked for; the
    // result alone tells of it.
    if (message && showMessage && owner)
        ShowNamingMessage(owner, message, kNameTexts.caption);
    return message == 0;
}

BOOL CMessageDoc::CheckObjectAlias(short kind, CWnd* owner, CString* alias, BOOL showMessage)
{
    const CNamingRules* record = GetNamingRules(kind);
    if (!record || !alias)
        return TRUE;
    // Same procedure as for names, with the alias settings. An alias that is empty after trimming
    // is accepted.
    const UINT message = ApplyNamingRules(AliasRules(*record), kAliasTexts, *alias);
    if (message && showMessage && owner)
        ShowNamingMessage(owner, message, kAliasTexts.caption);
    return message == 0;
}

// --- Domains, volumes, the chosen template ---------------------------------------------------

int CMessageDoc::ReplaceDomainName(const CString& oldName, const CString& newName)
{
    if (oldName == newName)
        return 0;
    int changed = 0;
    // The whole replacement is one undo step; the closing call must carry the same label.
    BeginUndo(kUndoReplaceDomain);
    // A copy of the object list, so that effects of SetDomaine on the document cannot disturb the
    // loop.
    const std::vector<CVRObject*> objects = GetObjects();
    StatusProgressBegin(AfxLoadString(kIdsChanging), static_cast<int>(objects.size()));
    for (CVRObject* object : objects) {
        if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, object); model && model->GetDomaine() == oldName) {
            model->SetDomaine(newName);
            ++changed;
        }
        StatusProgressStep();
    }
    StatusProgressEnd();
    EndUndo(kUndoReplaceDomain);
    return changed;
}

void CMessageDoc::SumVolumes(WORD typeCode, double* estimated, double* calculated)
{
    CObList list;
    CollectObjectsOfType(typeCode, &list);
    CString progress = AfxLoadString(kIdsVolumeProgress);
    if (const CMetaModelHost* app = GetMetaModelHost())
        progress += app->GetMetaObjectLabel(typeCode);
    StatusProgressBegin(progress, list.GetCount());
    for (POSITION pos = list.GetHeadPosition(); pos;) {
        // Objects that are not CDataObject add nothing but still count as a progress step.
        if (auto* data = DYNAMIC_DOWNCAST(CDataObject, list.GetNext(pos))) {
            // The products are added to what the caller passed in, so both sums must start at zero
            // and can be carried over several types. A size of 200 with 5000 occurrences adds 200
            // * 0.001 * 5000 = 1000.
            const double occurrences = data->GetOccurrences();
            *estimated += data->GetEstimatedSize() * 0.001 * occurrences;
            *calculated += data->GetCalculatedSize() * 0.001 * occurrences;
        }
        StatusProgressStep();
    }
    StatusProgressEnd();
}

CString CMessageDoc::FormatModelVolume(BOOL estimated)
{
    double estimatedSum = 0;
    double calculatedSum = 0;
    // Kind 1 adds up types 1 and 2, kind 3 type 5 alone. The other kinds have no volume and give
    // an empty text, not "0".
    if (m_wModelKind == 1) {
        SumVolumes(1, &estimatedSum, &calculatedSum);
        SumVolumes(2, &estimatedSum, &calculatedSum);
    } else if (m_wModelKind == 3) {
        SumVolumes(5, &estimatedSum, &calculatedSum);
    } else {
        return CString();
    }
    return FormatVolumeNumber(estimated ? estimatedSum : calculatedSum);
}

CString CMessageDoc::FormatVolumeNumber(double value)
{
    // Truncated toward zero, then grouped by three digits from the right.
    const unsigned long long whole = value > 0 ? static_cast<unsigned long long>(value) : 0ULL;
    // A negative value has become 0 by now, so there is no sign to deal with and at least one
    // digit.
    const std::string digits = std::to_string(whole);
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits still to come are a multiple of three. For 1234567 that
        // is before the second digit, with 6 left, and the fifth, with 3 left, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped += ' ';
        grouped += digits[i];
    }
    return CString(grouped.c_str());
}

void CMessageDoc::ApplyChosenTemplate(CVuePartielle* subModel)
{
    CTemplateChoiceHost* app = GetTemplateChoiceHost();
    // Without a choice nothing changes: the document keeps its templates and the sub-model its
    // type.
    if (!app || !app->GetChosenTemplate())
        return;
    if (m_pTemplates) {
        // The frame's standard templates, or those of the current model; the
        // standard file without a frame.
        const CCurrentModelHost* currentModel = GetCurrentModelHost();
        const CLibrariesHost* libraries = GetLibrariesHost();
        if (app->GetTemplateSource() == CTemplateChoiceHost::kStandardTemplates) {
            // The standard file is read only when no host is installed. A host that has no
            // template library leaves the document's templates as they are.
            if (const CListModelesTraitement* standard = libraries ? libraries->GetModelesTraitement() : nullptr) {
                standard->CopyTo(*m_pTemplates);
            } else if (!libraries) {
                // A temporary list takes the file, so a failed Load leaves m_pTemplates untouched.
                CListModelesTraitement read;
                if (read.Load())
                    read.CopyTo(*m_pTemplates);
            }
        } else if (const CMessageDoc* current = currentModel ? currentModel->GetCurrentModelDocument() : nullptr;
                   current && current != this && current->GetProcessingTemplates()) {
            current->GetProcessingTemplates()->CopyTo(*m_pTemplates);
        }
    }
    if (subModel)
        subModel->SetModelType(app->GetChosenTemplate()->GetName());
    // Comes after the name has been read. The choice is used up here, so the next sub-model does
    // not take it again.
    app->ForgetChosenTemplate();
}

// Null when the archive has no document or one of another class, so callers have to test the
// result.
CMessageDoc* CMessageDoc::OfArchive(const CArchive& ar) { return DYNAMIC_DOWNCAST(CMessageDoc, ar.m_pDocument); }

void CMessageDoc::AttachArchive(CArchive& ar)
{
    CDocument::AttachArchive(ar);
    // The archive gets copies of both settings at this moment, so m_wFileVersion and
    // m_bClipboardMode must be set before it is attached.
    ar.SetFileVersion(m_wFileVersion);
    ar.SetClipboardMode(m_bClipboardMode);
}

CString CMessageDoc::GetArchivePath(const CArchive& ar)
{
    // The archive's own file name wins over the document's path; with neither, the result is
    // empty.
    if (!ar.m_strFileName.IsEmpty())
        return ar.m_strFileName;
    const CDocument* doc = ar.m_pDocument;
    return doc ? doc->GetPathName() : CString();
}

int CMessageDoc::GetNameMaxLength() const
{
    if (m_wModelKind == 3)
        return m_pOptionsMLDR->GetNameMaxLength();
    if (m_wModelKind == 1)
        return m_pOptionsMCD->GetNameMaxLength();
    // Each kind other than 1 and 3 takes the limit of the MGA options.
    return m_pOptionsMGA->GetNameMaxLength();
}

// --- Query scope ---------------------------------------------------------------------------------

void CMessageDoc::CollectQueryObjects(WORD typeCode, CResultatRequete* result)
{
    if (!result)
        return;
    result->RemoveAll();
    // Objects chosen one by one make the scope on their own, when some are of the type.
    if (!m_scopeObjects.IsEmpty() && !m_bWholeModelScope) {
        // If none of the chosen objects has the type asked for, the choice is ignored and the
        // sub-model scope below decides.
        bool any = false;
        for (POSITION pos = m_scopeObjects.GetHeadPosition(); pos;)
            if (auto* object = DYNAMIC_DOWNCAST(CMessageObject, m_scopeObjects.GetNext(pos));
                object && object->GetTypeCode() == typeCode) {
                result->InsertSorted(object);
                any = true;
            }
        if (any)
            return;
    }
    // A scope shorter than the list cannot contain every sub-model, which spares the search: 2
    // chosen of 3 fails at once. With equal or greater length each one must still be found. A
    // model without sub-models counts as fully covered.
    bool everySubModel = m_scopeSubModels.GetCount() >= m_subModels.GetCount();
    for (POSITION pos = m_subModels.GetHeadPosition(); pos && everySubModel;)
        everySubModel = m_scopeSubModels.Find(m_subModels.GetNext(pos)) != nullptr;
    const auto inScope = [&](CMessageObject* object) {
        // Containers, and type 73 in a model of kind 3, are in scope whatever sub-models were
        // chosen.
        if ((m_wModelKind == 3 && typeCode == 73) || m_bWholeModelScope || everySubModel || object->IsContainer())
            return true;
        for (POSITION pos = m_scopeSubModels.GetHeadPosition(); pos;) {
            auto* subModel = DYNAMIC_DOWNCAST(CVuePartielle, m_scopeSubModels.GetNext(pos));
            if (!subModel)
                continue;
            // Having a figure in one chosen sub-model is enough. An owned item without a figure of
            // its own counts when that sub-model could show it.
            if (subModel->FindFigureOf(object, nullptr, nullptr))
                return true;
            if (object->IsOwnedItem() && object->CanBeShownIn(subModel))
                return true;
        }
        return false;
    };
    for (CVRObject* item : GetObjects()) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, item);
        if (!object || object->GetTypeCode() != typeCode)
            continue;
        // Attributes count only as columns of tables.
        if (typeCode == CAttribut::kTypeCode &&
            (!object->GetOwner() || object->GetOwner()->GetTypeCode() != CTable::kTypeCode))
            continue;
        if (inScope(object))
            result->InsertSorted(object);
    }
}
