#pragma once
// CMessageDoc: the document of one model (conceptual, logical or processing).
// It owns everything the model file holds: the model objects and the figures
// that show them, the model-file header with its id and name indexes, the
// sub-models, the undo history, the option records, the user types, the
// processing templates, the transformation record and the model's
// description. Objects enter and leave the model only through its registry
// (AddObject, RemoveObject, DeleteObject), which keeps the header's
// registrations, the undo history and the workspace's views in step.

#include "document/ModelAccess.h"
#include "document/UndoHistory.h"
#include "foundation/VRCollections.h"
#include "platform/core/Document.h"
#include "platform/core/DynamicLibrary.h"
#include "platform/core/FileVersion.h"
#include "platform/core/Geometry.h"
#include "platform/core/PointerSet.h"
#include "platform/core/Time.h"

#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CArchive;
class CFile;
class CResultatRequete;
class CResultatControle;
class CVRObject;
class CFigure;
class CMessageObject;
class CVuePartielle;
class CWnd;
class COptionsMCD;
class COptionsMLDR;
class COptionsMGA;
class COptionsAffichage;
class CDocumentHeader;
class CUserTypesMap;
class CListeInformations;
class CListModelesTraitement;
class CTransformationMCDMLD;
class CEditDocument;
class CExtendedAttributeItem;
class CNamingRules;
class CDriverSGBD;
class CImpexpImporter;
struct CClipboardWorkingSet;

class CMessageDoc : public CDocument {
    DECLARE_DYNCREATE(CMessageDoc)
    DECLARE_MESSAGE_MAP()
public:
    static constexpr WORD kCurrentFileVersion = ::kCurrentFileVersion;
    // The model file an archive reads or writes: the archive's own file name,
    // else its document's path (relative paths are taken from its folder).
    static CString GetArchivePath(const CArchive& ar);

    CMessageDoc();
    // A document that only reads a model file's header (a workspace reads
    // one for each of its models): its option records keep their defaults
    // instead of being read from the profile, and its figure table is made
    // at its first figure.
    struct HeaderReading {};
    explicit CMessageDoc(HeaderReading);
    ~CMessageDoc() override;

    WORD GetFileVersion() const { return m_wFileVersion; }
    void SetFileVersion(WORD version) { m_wFileVersion = version; }
    // Also gives the archive the model's file version and clipboard mode.
    void AttachArchive(CArchive& ar) override;
    // The model document an archive reads into or writes from; null when the
    // archive has none (records stored apart from a model).
    static CMessageDoc* OfArchive(const CArchive& ar);

    // --- Undo history -----------------------------------------------------------------
    // A command opens a block with a base-library text id as its label and closes
    // it with the same label; pairs nested inside with other labels fall into it.
    BOOL BeginUndo(WORD label);
    // 0 when the open block recorded nothing and is dropped.
    BOOL EndUndo(WORD label);
    BOOL IsRecordingUndo() const { return m_undo.IsRecording(); }
    // Kind 1 modification, 2 creation, 3 deletion; 0 when no block is open.
    BOOL RecordUndo(WORD kind, CVRObject* object);
    // Items of the history whose live object is `object` take `replacement`.
    void ReplaceInUndoHistory(CVRObject* object, CVRObject* replacement);
    BOOL Undo();
    BOOL Redo();
    CUndoBloc* GetUndoBlock() const { return m_undo.GetUndoBlock(); }
    CUndoBloc* GetRedoBlock() const { return m_undo.GetRedoBlock(); }
    void GetUndoMenuText(CString& text) const;
    void GetRedoMenuText(CString& text) const;
    // Empties the history and drops an open block.
    void ClearUndo();
    void DeleteUndoBlocks();
    // Set while a block is undone or redone.
    BOOL IsUndoRunning() const { return m_undo.IsRunning(); }
    const CUndoHistory& GetUndoHistory() const { return m_undo; }

    // --- The document as a container ------------------------------------------------
    enum : WORD {
        kConceptual = modeldoc::kConceptual, kLogical = modeldoc::kLogical,
        kProcessing = modeldoc::kProcessing, kMockup = modeldoc::kMockup,
    };
    // The type code of a mock-up screen, an object of processing models.
    static constexpr WORD kMockupTypeCode = 73;
    // Empties the model (ClearModel with notifications).
    void DeleteContents() override;
    BOOL OnNewDocument() override;
    // Unregisters and deletes every model object, then the figures, the
    // sub-models and the undo history; the dictionary view hears of it only
    // when `notify` is set.
    virtual void ClearModel(BOOL notify);
    // Empties the model for an import: one sub-model "Sous-modèle1" of the
    // first sub-model's model type; the header's object counter is kept.
    void ResetToEmptyModel();
    // Returns the document to the state of a newly made one (one document
    // reading many files in a row). The option records are copied from
    // `fresh`, a document made for this and left unchanged, rather than
    // read from the profile again; the parts it owns are made anew.
    void ResetToNew(const CMessageDoc& fresh);
    // Closing a modified model asks whether to save it; a model that cannot be
    // saved where it is (protected, or its file held by another user) is not
    // left to lose its changes silently: the user may save it elsewhere or
    // cancel the close.
    BOOL SaveModified() override;
    void OnCloseDocument() override;

    // Sets or clears the modified flag; the first change of a model file that
    // this program has not reserved warns or offers to reserve it.
    void MarkModified(BOOL modified);
    // The path, else the title kept for a model that has no file yet.
    CString GetPathOrTitle() const;
    const CString& GetBaseTitle() const { return m_strBaseTitle; }
    // The model's name: its file's name, the base title while it has no file.
    CString GetModelName() const;
    void SetBaseTitle(const CString& title) { m_strBaseTitle = title; }
    // The open workspace's name for a model of the workspace, else the model's project.
    CString GetProjectName() const;

    // 1 conceptual, 3 logical, 4 processing.
    WORD GetModelKind() const { return m_wModelKind; }
    void SetModelKind(WORD kind) { m_wModelKind = kind; }

    // --- State flags ---------------------------------------------------------------------
    BOOL IsClosing() const { return m_bClosing; }
    void SetClosing(BOOL on) { m_bClosing = on; }
    BOOL IsClearing() const { return m_bClearing; }
    // Registry changes reach the workspace's dictionary view while set.
    BOOL GetDictionaryNotifications() const { return m_bDictionaryNotifications; }
    void SetDictionaryNotifications(BOOL on) { m_bDictionaryNotifications = on; }
    // Clear for models read without a window: no message is shown then.
    BOOL IsInteractive() const { return m_bInteractive; }
    void SetInteractive(BOOL on) { m_bInteractive = on; }
    // Set while the model file is read or written.
    BOOL IsArchiving() const { return m_bArchiving; }
    void SetArchiving(BOOL on) { m_bArchiving = on; }
    // While set, a reference change (CMessageObject::RemoveReference) does only
    // its own bookkeeping: an inheritance losing a leg leaves its constraints' legs.
    BOOL AreReferenceSideEffectsSuspended() const { return m_bReferenceSideEffectsSuspended; }
    void SuspendReferenceSideEffects(BOOL on) { m_bReferenceSideEffectsSuspended = on; }
    // Set until the document is first read from or written to a file.
    BOOL IsNewDocument() const { return m_bNewDocument; }
    void SetNewDocument(BOOL on) { m_bNewDocument = on; }
    // Clear when the caller has already read the file's version word.
    BOOL GetReadVersion() const { return m_bReadVersion; }
    void SetReadVersion(BOOL on) { m_bReadVersion = on; }
    // Set when the user declined to save on closing.
    BOOL GetChangesDiscarded() const { return m_bChangesDiscarded; }
    void SetChangesDiscarded(BOOL on) { m_bChangesDiscarded = on; }
    // Asks the first view to recompute every figure once the model is read.
    BOOL GetRefreshFiguresAfterLoad() const { return m_bRefreshFiguresAfterLoad; }
    void SetRefreshFiguresAfterLoad(BOOL on) { m_bRefreshFiguresAfterLoad = on; }
    // Protection: a model read with a password is locked and cannot be saved.
    // The password is held as the file gives it: a hash, or the clear text of
    // an earlier release.
    const CString& GetPassword() const { return m_strPassword; }
    // `typed` is what the user typed: it is held hashed (empty removes the password).
    void SetPassword(const CString& typed);
    BOOL IsLocked() const { return m_bLocked; }
    void SetLocked(BOOL on) { m_bLocked = on; }

    // --- Fields kept with the model --------------------------------------------------------
    // The model's stamp, which names it in subscriptions, notices and clipboard copies.
    DWORD GetModelKey() const { return m_dwModelKey; }
    void SetModelKey(DWORD key) { m_dwModelKey = key; }
    WORD GetNextTransformCode() const { return m_wNextTransformCode; }
    void SetNextTransformCode(WORD code) { m_wNextTransformCode = code; }
    // Page layout of the editions: 0 shadow flag, 1 frame (8233-8237),
    // 2 alignment (310-312), 3 orientation (8161 portrait, 8162 landscape).
    WORD GetPageLayout(int index) const { return m_wPageLayout[index]; }
    void SetPageLayout(int index, WORD value) { m_wPageLayout[index] = value; }
    // Kept as read and written back unchanged.
    DWORD GetReservedFlag() const { return m_dwReservedFlag; }
    void SetReservedFlag(DWORD flag) { m_dwReservedFlag = flag; }
    WORD GetReservedWord() const { return m_wReservedWord; }
    void SetReservedWord(WORD word) { m_wReservedWord = word; }
    CStringList& GetTextList() { return m_textList; }
    WORD GetGeneratorChoice() const { return m_wGeneratorChoice; }
    void SetGeneratorChoice(WORD choice) { m_wGeneratorChoice = choice; }
    // --- Generator plug-in (GeneratorPlugin.h) ---------------------------------------------
    // The loaded plug-in library, null when none; the document frees it.
    HMODULE GetGeneratorModule() const { return m_hGeneratorModule; }
    void SetGeneratorModule(HMODULE module) { m_hGeneratorModule = module; }
    // The installation's driver of the 4GL target, owned; null when none.
    // SetTargetDriver hands the former one back to the caller, undeleted.
    CDriverSGBD* GetTargetDriver() const { return m_pTargetDriver; }
    CDriverSGBD* SetTargetDriver(CDriverSGBD* driver);
    LONG GetExchangeDocument() const { return m_lExchangeDocument; }
    void SetExchangeDocument(LONG handle) { m_lExchangeDocument = handle; }
    // The code of the sub-model shown when the model opens (without a view).
    WORD GetCurrentSubModelCode() const { return m_wCurrentSubModelCode; }
    void SetCurrentSubModelCode(WORD code) { m_wCurrentSubModelCode = code; }
    WORD GetViewWord() const { return m_wViewWord; }
    void SetViewWord(WORD word) { m_wViewWord = word; }
    const CString& GetDbmsName() const { return m_strDbmsName; }
    void SetDbmsName(const CString& name) { m_strDbmsName = name; }
    const CString& GetPhysicalTargetName() const { return m_strPhysicalTarget; }
    void SetPhysicalTargetName(const CString& name) { m_strPhysicalTarget = name; }
    // The model description.
    const CString& GetWorkspaceName() const { return m_strWorkspaceName; }
    void SetWorkspaceName(const CString& name) { m_strWorkspaceName = name; }
    const CString& GetLabel() const { return m_strLabel; }
    void SetLabel(const CString& label) { m_strLabel = label; }
    const CString& GetModelProject() const { return m_strProject; }
    void SetModelProject(const CString& project) { m_strProject = project; }
    const CString& GetVersionText() const { return m_strVersionText; }
    void SetVersionText(const CString& text) { m_strVersionText = text; }
    const CString& GetAuthor() const { return m_strAuthor; }
    void SetAuthor(const CString& author) { m_strAuthor = author; }
    const CString& GetAnnotation() const { return m_strAnnotation; }
    void SetAnnotation(const CString& text) { m_strAnnotation = text; }
    const CString& GetFreeText() const { return m_strFreeText; }
    void SetFreeText(const CString& text) { m_strFreeText = text; }
    const CTime& GetCreationTime() const { return m_timeCreated; }
    void SetCreationTime(const CTime& time) { m_timeCreated = time; }
    const CTime& GetModificationTime() const { return m_timeModified; }
    void SetModificationTime(const CTime& time) { m_timeModified = time; }
    // The file associated with the model, absolute; setting it sets both
    // forms, the relative one being recomputed when the file is written.
    CString GetAssociatedDocumentPath() const { return m_strAssociatedPath; }
    void SetAssociatedDocumentPath(const CString& path);
    const CString& GetAssociatedDocumentRelativePath() const { return m_strAssociatedRelativePath; }
    void SetAssociatedDocumentRelativePath(const CString& path) { m_strAssociatedRelativePath = path; }

    // --- Owned parts ---------------------------------------------------------------------------
    // The model-file header (registrations, sub-model entries, subscriptions).
    CDocumentHeader* GetHeader() const { return m_pHeader; }
    // Hands the header over to the caller, forgetting each other; the
    // document takes a new empty header.
    CDocumentHeader* DetachHeader();
    CUserTypesMap* GetUserTypes() const { return m_pUserTypes; }
    CListModelesTraitement* GetProcessingTemplates() const { return m_pTemplates; }
    CListeInformations* GetInformationList() const { return m_pInformations; }
    // Shared with the other document while a transformation links two models.
    CTransformationMCDMLD* GetTransformation() const { return m_pTransformation; }
    void SetTransformation(CTransformationMCDMLD* record) { m_pTransformation = record; }
    COptionsMCD* GetOptionsMCD() const { return m_pOptionsMCD; }
    COptionsMLDR* GetOptionsMLDR() const { return m_pOptionsMLDR; }
    COptionsMGA* GetOptionsMGA() const { return m_pOptionsMGA; }
    // The display options of sub-models that have none of their own.
    COptionsAffichage* GetDisplayOptions() const { return m_pDisplayOptions; }
    // Chooses the DBMS driver of a logical model from its name.
    void SelectDriver();

    // --- Generator options: "%05u%05u" of the generator choice and the option number -----
    // Takes ownership of the item; the caller first deletes the choice's options.
    void SetGeneratorOption(WORD choice, WORD option, CExtendedAttributeItem* item);
    // Empties the target, then fills it by option number (choice 0: every choice).
    void CollectGeneratorOptions(WORD choice, CMapWordToOb* target) const;
    void DeleteGeneratorOptions(WORD choice);
    CMapStringToOb& GetGeneratorOptions() { return m_generatorOptions; }

    // --- Text editors open on an object's texts ------------------------------------------------
    enum TextEditorKind { kFreeTextEditor = 0, kAnnotationEditor = 1, kSqlTextEditor = 2, kDescriptionEditor = 3 };
    void SetTextEditor(TextEditorKind kind, LONG id, CEditDocument* editor);
    void RemoveTextEditor(TextEditorKind kind, LONG id);
    CEditDocument* FindTextEditor(TextEditorKind kind, LONG id) const;
    // Their frames rebuild their titles from the object's current name.
    void ClearTextEditorTitles(CMessageObject* object);
    void CloseTextEditors(CMessageObject* object);

    // --- Query scope (not owned) -------------------------------------------------------------------
    // Empties `result`, then inserts (sorted as it asks) the model objects of
    // the type code within the query scope.
    void CollectQueryObjects(WORD typeCode, CResultatRequete* result);
    CObList& GetScopeSubModels() { return m_scopeSubModels; }
    CObList& GetScopeObjects() { return m_scopeObjects; }
    BOOL GetWholeModelScope() const { return m_bWholeModelScope; }
    void SetWholeModelScope(BOOL on) { m_bWholeModelScope = on; }

    // --- Object registry ---------------------------------------------------------------------------
    // The object joins the model: a default name when it has none, an id from
    // the header's counter when it has none (ids in use are skipped), a
    // registration in the header, a creation entry in the open undo block.
    // Refused (FALSE, nothing changed) when its id is registered for another
    // object. An information (type code 12) also enters the information list
    // at `informationIndex` (-1 appends).
    BOOL AddObject(CVRObject* object, int informationIndex = -1);
    // The header's registration of the object (AddObject calls it).
    BOOL RegisterObject(CMessageObject* object);
    // Room in the indexes of objects and registrations for `count` objects
    // more, made at once by whoever is about to add many (a generation).
    void ReserveObjects(int count);
    // A hint ahead of AddObject of a new object: the place of the object
    // index it takes is asked of memory while the caller goes on.
    void PrefetchObject(const CVRObject* object) const;
    // Takes the object out of the model without deleting it; returns the mode.
    SHORT RemoveObject(CVRObject* object, SHORT mode, int unused = 0);
    void UnregisterObject(CMessageObject* object);
    // Undo entry, dependents, then the object, figure or sub-model leaves the
    // model and is deleted. Mode 99 in a logical model follows its deletion rule.
    void DeleteObject(CVRObject* object, SHORT mode);
    // Lookups through the header's indexes; null when nothing matches.
    CMessageObject* FindById(LONG id) const;
    CMessageObject* FindByIdSafe(LONG id) const;
    // Type code 0 takes any type.
    CMessageObject* FindByIdAndType(WORD typeCode, LONG id) const;
    // By type code and name, ignoring case; null for type code 0 or an empty name.
    CMessageObject* FindObject(WORD typeCode, const CString& name) const;
    // Empties the list, then appends the model objects of the type in model order.
    void CollectObjectsOfType(WORD typeCode, CObList* list) const;
    // The same objects, as a copy that stays true while the model changes.
    std::vector<CMessageObject*> ObjectsOfType(WORD typeCode) const;
    // Whether the test holds for a model object, asked of them kind by kind
    // (no order to rely on) until it does: their kinds are known without
    // reading them.
    BOOL AnyObject(const std::function<BOOL(const CMessageObject*)>& test) const;
    // What changes the type code of one of its objects tells the document.
    void ObjectTypeChanged() const { ForgetObjectsByType(); }
    BOOL ContainsObject(CVRObject* object) const;
    int GetObjectCount() const { return m_objects.GetCount(); }
    // The model-object list in model order; GetNext steps a position of any
    // of the document's lists (objects or sub-models), null at the end.
    POSITION GetFirstObjectPosition() const { return m_objects.GetHeadPosition(); }
    CVRObject* GetNext(POSITION& pos) const;
    // Whoever takes the list may change it: the objects by type are made again.
    CObList& GetObjectList()
    {
        ForgetObjectsByType();
        return m_objects;
    }
    // A copy of the model-object list, for walks that may change the model.
    std::vector<CVRObject*> GetObjects() const;
    // The informations in the user's order: 0 to start, -1 at the end.
    int GetFirstInformationPosition() const;
    CMessageObject* GetNextInformation(int& position) const;
    // Follows a rename in the name index; nothing when the name did not change.
    void RenameObject(CMessageObject* object, const CString& oldName);
    // The longest name the option record of the model kind allows.
    int GetNameMaxLength() const;
    // Renames every object to its name normalised by the naming rules.
    void NormalizeAllNames();
    // Sets the domain of every model object whose domain is `oldName` (one
    // undo block); how many changed, 0 when the names are equal.
    int ReplaceDomainName(const CString& oldName, const CString& newName);
    // The estimated (TRUE) or calculated volume in kilobytes, in groups of
    // three digits ("1 234 567"); "" for a model kind without volumes.
    CString FormatModelVolume(BOOL estimated);
    // The integer part of a volume, in groups of three digits ("1 234 567").
    static CString FormatVolumeNumber(double value);
    // Sums size x 0.001 x occurrences over the data objects of a type code.
    void SumVolumes(WORD typeCode, double* estimated, double* calculated);
    // The processing-model template chosen for a new model, applied once by the
    // first view of the model with the sub-model it shows.
    void ApplyChosenTemplate(CVuePartielle* subModel);
    // The first free "<default name text>" number for an unnamed object.
    void AssignDefaultName(CMessageObject* object);
    // The header's record that a sub-model shows an object, or no longer does.
    void NoteObjectInSubModel(CMessageObject* object, CVuePartielle* subModel);
    void NoteObjectOutOfSubModel(CMessageObject* object, CVuePartielle* subModel);

    // --- Figures -----------------------------------------------------------------------------------
    // An id from the document's own counter when it has none (ids in use are
    // skipped); FALSE, nothing changed, when its id belongs to another figure.
    BOOL RegisterFigure(CFigure* figure);
    BOOL UnregisterFigure(CFigure* figure);
    CFigure* FindFigureById(LONG id) const;
    POSITION GetFirstFigurePosition() const { return m_figures.GetStartPosition(); }
    CFigure* GetNextFigure(POSITION& pos) const;
    // Empties the list, then appends the figures whose model object has the type code.
    void CollectFiguresOfType(WORD typeCode, CObList* list) const;
    void DeleteAllFigures();
    LONG GetLastFigureId() const { return m_lLastFigureId; }
    void SetLastFigureId(LONG id) { m_lLastFigureId = id; }
    CMapIdToOb& GetFigureMap() { return m_figures; }
    // Grows whenever a figure enters or leaves the figure map.
    UINT GetFigureMapChangeCount() const { return m_figures.GetChangeCount(); }
    // Every figure whose symbol style is shared re-applies it.
    void ReapplySymbolStyles();

    // --- Naming rules ------------------------------------------------------------------------------
    // The naming rules of the model kind (1, 3, 4; any other kind accepts the
    // text as it is). The text is corrected in place. TRUE: accepted, perhaps
    // trimmed and its case changed; FALSE: corrected or refused, with a message
    // when asked and an owner window is given.
    BOOL CheckObjectName(short kind, CWnd* owner, CString* name, BOOL showMessage);
    BOOL CheckObjectAlias(short kind, CWnd* owner, CString* alias, BOOL showMessage);

    // --- Clipboard ----------------------------------------------------------------------------------
    // Set only while the clipboard working set is written or read.
    BOOL IsClipboardMode() const { return m_bClipboardMode; }
    void SetClipboardMode(BOOL on) { m_bClipboardMode = on; }
    // Set around a paste into a view; figures then note themselves for repainting.
    BOOL IsRedrawCollection() const { return m_bRedrawCollection; }
    void SetRedrawCollection(BOOL on) { m_bRedrawCollection = on; }
    // Union of the rectangles of the figures being copied.
    CRect& GetCopyExtent() { return m_rcCopyExtent; }

    // --- Sub-models ---
    // Gives the sub-model the document; one not yet listed is appended, gets
    // its entry in the header (its own code, else the header's last code + 1),
    // marks the model modified and is recorded as a creation in the open undo
    // block. The document owns it.
    void AddSubModel(CVuePartielle* subModel);
    // Takes it out of the list and its entry out of the header without
    // deleting it; FALSE when it was not listed.
    BOOL RemoveSubModel(CVuePartielle* subModel);
    void DeleteAllSubModels();
    // The sub-model of that name (any case) takes the new one; the header's
    // entry follows when the name changes (exact comparison).
    void RenameSubModel(const CString& oldName, const CString& newName);
    const CObList& GetSubModels() const { return m_subModels; }
    int GetSubModelCount() const { return m_subModels.GetCount(); }
    // Steps with GetNext.
    POSITION GetFirstSubModelPosition() const { return m_subModels.GetHeadPosition(); }
    CVuePartielle* GetFirstSubModel() const;
    CVuePartielle* GetSubModelById(SHORT id) const;
    // Through the header's entries; null when none has that name or code.
    CVuePartielle* FindSubModelByName(const CString& name) const;
    CVuePartielle* FindSubModelByCode(WORD code) const;
    // The sub-model the first view shows, and showing another one there.
    CVuePartielle* GetShownSubModel() const;
    void ShowSubModel(CVuePartielle* subModel);
    // "Sous-modèle<n>", n the header's last code + 1 (codes are never reused).
    CString GetDefaultSubModelName() const;
    // The new-sub-model command: one undo block; null when cancelled.
    CVuePartielle* CreateSubModel();
    // Through dialog 20102: the name given, empty when cancelled.
    CString CreateNamedSubModel(const CString& name, const CString& modelType);
    // The decomposition command of an activity's or a domain's figure.
    void DecomposeIntoSubModel(CFigure* figure);
    // The decomposition into this model once the target is chosen: the
    // existing detail sub-model, else a new one of that name and model type,
    // which receives the unit's context and the chosen detail activities; an
    // existing one without shapes is filled only when the user agrees, unless
    // `askBeforeFilling` is FALSE (a model just made for it).
    // Null when it ends (the model could not be saved first).
    CVuePartielle* DecomposeInto(CFigure* figure, const CString& subModelName, const CString& modelType,
                                 CVuePartielle* existing, CStringList* activities = nullptr,
                                 BOOL askBeforeFilling = TRUE);
    // Title blocks redraw after a change of the title or the description.
    void RefreshTitleBlocks();
private:
    void RegisterSubModelEntry(CVuePartielle* subModel);
    void UnregisterSubModelEntry(CVuePartielle* subModel);
public:
    // While off, link figures do not re-route when their ends are invalidated.
    BOOL IsLinkUpdateOn() const { return m_bLinkUpdate; }
    void SetLinkUpdate(BOOL on) { m_bLinkUpdate = on; }


    // --- Model file -------------------------------------------------------------------------
    // Stores or loads the whole model as the archive's direction says.
    void Serialize(CArchive& ar) override;
    virtual void LoadModel(CArchive& ar);
    virtual void StoreModel(CArchive& ar);
    void LoadLegacyModel(CArchive& ar);
    // After loading: registrations and sub-model entries of the header join the live objects.
    void AttachRegistrations();
    void RemoveMockupObjects();
    void RecreateMockupObjects();
    // The logical model's mock-up object of that file, made and added when
    // there is none; null when it cannot join.
    CMessageObject* AddMockupObject(const CString& path);
    // The model-object list holds at most this many objects.
    static constexpr int kMaxModelObjects = 0xFFFF;
    // FALSE for a model with a password and a version older than the current one:
    // those files would carry a password hash their release cannot match.
    BOOL CanStorePasswordIn(WORD version) const;

    // Saving and opening. The file version of the save dialog's filter index
    // (1 to 5; anything else the current version).
    static WORD FileVersionOfFilter(int filterIndex);
    BOOL OnFileSave();
    void OnFileSaveAs();
    BOOL DoSave(LPCTSTR path, BOOL replace = TRUE) override;
    BOOL OnSaveDocument(LPCTSTR path) override;
    BOOL OnOpenDocument(LPCTSTR path) override;
    void SetTitle(const CString& title) override;
    void ReportSaveLoadException(LPCTSTR path, const std::exception& error, BOOL saving) override;
    const CString& GetOpeningPath() const { return m_strOpeningPath; }
    BOOL IsOpening() const { return m_bOpening; }

    // Older files: read into the legacy lists, converted when first shown.
    BOOL IsLegacyModel() const { return m_bLegacyModel; }
    void UpgradeLegacyModel();
    void AddLegacySubModels();
    void ConvertLegacyObjects();
    void ResolveLegacyLinks();
    void DeleteLegacyLinks();
    void DropOrphanObjects();
    void ConvertLegacyKeys();
    CObList& GetLegacyObjects() { return m_legacyObjects; }
    CObList& GetLegacyItems() { return m_legacyItems; }
    CObList& GetLegacySubModels() { return m_legacySubModels; }
    CObList& GetLegacyLinks() { return m_legacyLinks; }
    CObList& GetLegacyRegistrations() { return m_legacyRegistrations; }
    CObList& GetEmbeddedItems() { return m_embeddedItems; }
    // Deletes what the legacy lists still hold (a model read and never upgraded).
    void DeleteLegacyLists();

    // --- Model check ---
    // Runs the checks of the result's profile over the objects in its scope
    // (the selection, the current sub-model or the whole model).
    void CheckModel(CResultatControle* result);
    // Conceptual models: the entities caught in identification cycles.
    void FindIdentificationCycles();
    // For every inheritance with a super-type, one pair per sub-type.
    void CollectInheritancePairs(CObList* superTypes, CObList* subTypes);
    BOOL IsInIdentificationCycle(CMessageObject* entity) const;
    const CObList& GetIdentificationCycles() const { return m_identificationCycles; }

    // --- Model options sheets ---
    // "&Modèle..." of each model kind: the preference sheet on the document's
    // record of that kind; OK writes it back, offers to rename the objects
    // when a naming rule changed and, for logical and processing models,
    // keeps the settings as the defaults for new models.
    void OnOptionsMCD();
    void OnOptionsMLDR();
    void OnOptionsMGA();

    // --- Model description ---
    // Commands 33051 and 33033 (the sub-model the first view shows, else the
    // model); the menu text of 33033 says which one is described.
    void OnModelDescription();
    void OnSubModelDescription();
    void OnUpdateSubModelDescription(class CCmdUI* cmdUI);
    // Dialog 5045 for the sub-model (null: the model); on OK every text is
    // written back. A new sub-model is left to its creator to add.
    BOOL EditDescription(CVuePartielle* subModel, BOOL isNew);

    // --- Mock-up transfer (MockupTransfer.cpp; the export is mockup/export's) ---
    // Command 25984: the mock-ups of another logical model move to this one.
    void OnTransferMockups();
    void OnUpdateTransferMockups(class CCmdUI* cmdUI);
    // FALSE without a path of this model, or without a source and a list. The
    // user confirms the list of mock-up files that will be rewritten.
    BOOL TransferMockups(const CString& sourcePath, CStringList* mockups);
    // The existing ".maq" files of the candidates that no other user holds, once each.
    static void CollectMockupsToTransfer(const CStringList& candidates, CStringList& chosen);

    // --- Linked models ---
    // The document of another model file: the open one of that path (loaded
    // 0, left alone), else one read on the spot without a window (loaded 1:
    // the caller empties it with ClearModel(FALSE) and deletes it); null when
    // it cannot be read.
    static CMessageDoc* GetOrLoadModel(const CString& path, int* loaded, BOOL reportErrors);
    // The queued notices go into the other models' mailboxes; those that
    // cannot be delivered stay queued.
    void DeliverSubscriptionNotices();
    void DeliverSubscriberNotices();
    // Take in the notices of this model's mailboxes (only those about objects
    // it still registers are applied) and count them for the acknowledgement.
    void ReadSubscriberMailbox();
    void ReadSourceMailbox();
    void ReadMockupMailbox();
    // Remove from each mailbox as many notices as its last reading took.
    void AcknowledgeSubscriberMailbox();
    void AcknowledgeSourceMailbox();
    void AcknowledgeMockupMailbox();
    // Each subscribed object takes its source object's figure again.
    void UpdateSubscribedObjects();
    // The mailbox steps after the file was read, and after it was written.
    void ReadMailboxesAfterOpening();
    void ExchangeMailboxesAfterSaving();
    // Notices taken at the last reading: 0 subscriber, 1 source, 2 mock-up mailbox.
    int GetMailboxReadCount(int mailbox) const { return m_mailboxReadCounts[mailbox]; }
private:
    void DeliverNotices(BOOL asSubscriber);
    void AcknowledgeMailbox(int mailbox);
    int m_mailboxReadCounts[3] = {0, 0, 0};
public:

    // --- Clipboard copy and paste ---
    // The private clipboard format of model objects (string 2, the product name).
    static UINT GetClipboardFormat();
    // Copies the selection of the sub-model, or (without one) the model objects
    // of the list, onto the clipboard. Flag 1: figures register their
    // dependents; flag 2: objects gather their linked objects.
    void CopyToClipboard(CVuePartielle* subModel, CObList* objects, int flags);
    // The same copy written into `file` instead (a memory file, say), the
    // clipboard left as it is.
    void CopyToFile(CFile& file, CVuePartielle* subModel, CObList* objects, int flags);
    // The payload of a copy, fields in their order.
    void WriteClipboardData(CArchive& ar, CVuePartielle* subModel, CObList* objects, int flags);
    // Reads a payload into the working set; `origin` gets the top-left corner
    // of the copy extent. TRUE: paste now; FALSE: the paste tool waits for a click.
    BOOL ReadClipboardData(CArchive& ar, CVuePartielle* subModel, POINT* origin);
    // Merges the working set into the model and places its figures in the
    // sub-model so that the copy extent's top-left corner lands on `point`.
    // FALSE when the paste failed part way (the user has been told).
    BOOL PasteIntoView(CVuePartielle* subModel, POINT point);
    // The diagram view's Paste command: clears the undo history, reads the
    // clipboard and pastes. FALSE when the clipboard holds no model objects or
    // the paste did not complete. With `at`, the objects land there at once
    // (a drop) instead of at their copied place or with the paste tool.
    BOOL PasteFromClipboard(CVuePartielle* subModel, const POINT* at = nullptr);
    // Reads a copy from `file` (as CopyToFile wrote it) and pastes it as the
    // Paste command does, the undo history aside. FALSE when the paste did not complete.
    BOOL PasteFromFile(CFile& file, CVuePartielle* subModel, const POINT* at = nullptr);
    void CreateClipboardMaps();
    // With TRUE the objects still held are detached and deleted.
    void FreeClipboardMaps(BOOL deleteObjects);
    CClipboardWorkingSet* GetClipboardWorkingSet() const { return m_pClipboard.get(); }
    // The model key combined with the application's start stamp.
    DWORD ComputeSourceStamp() const;
    DWORD GetCopyStamp() const { return m_dwCopyStamp; }
    // The receiver of the exchange records imported into the model, made at
    // first use; it keeps its ids until its reset.
    CImpexpImporter* GetImporter();
    DWORD GetPasteStamp() const { return m_dwPasteStamp; }
    // When set, an existing object receives the contents of its pasted copy.
    BOOL GetOverwriteOnPaste() const { return m_bOverwriteOnPaste; }
    // Whether the clipboard's contents were copied from another model.
    // The model documents open in the program's windows.
    static std::vector<CMessageDoc*> GetOpenModels();
    BOOL IsPasteFromOtherModel() const { return m_dwCopyStamp != m_dwPasteStamp; }
    // The pasted copy's contents replace those of the existing object, which
    // keeps its id, document and transformation codes.
    void CloneIntoExisting(CMessageObject* existing, CMessageObject* copy);
    void SetOverwriteOnPaste(BOOL on) { m_bOverwriteOnPaste = on; }
    // Subscription of pasted objects: forced by Ctrl while dragging from the
    // dictionary; decided once per paste; in progress while items merge.
    BOOL IsForcedSubscription() const { return m_bForcedSubscription; }
    void SetForcedSubscription(BOOL on) { m_bForcedSubscription = on; }
    BOOL IsSubscriptionDecided() const { return m_bSubscriptionDecided; }
    BOOL IsSubscribingInProgress() const { return m_bSubscribingInProgress; }
    void SetSubscribingInProgress(BOOL on) { m_bSubscribingInProgress = on; }
    // The existing objects that took a copy's place during the last paste.
    const CObList& GetMergedObjects() const { return m_mergedObjects; }
    void MergePastedObjects(CMapIdToOb* oldToNew, CObList* deletions);
    void MergePastedObject(CMessageObject* copy, LONG oldId, CMapIdToOb* oldToNew, CObList* deletions);
    void MergeLinkedObjects(CMapIdToOb* oldToNew, CObList* deletions);
    void MergePastedLinks(CMapIdToOb* oldToNew);
    // A link of the type code between the two objects, not in `processed`.
    CMessageObject* FindLinkBetween(WORD typeCode, CMessageObject* first, CMessageObject* second,
                                    const CObList* processed) const;
    void DiscardUnusedCopies(CMapIdToOb* oldToNew);
    // The copied figure of that object leaves the working set with its item figures.
    void DropCopiedFigureOf(LONG oldObjectId);
    // Placement of pasted figures (PastePlacement.cpp).
    void PlacePastedFigures(CVuePartielle* subModel, CMapIdToOb* oldToNew, POINT* offset);
    CFigure* FindUnusedFigureOf(CVuePartielle* subModel, CMessageObject* object, const CObList* used) const;
    void PlaceStationAtRight(CVuePartielle* subModel, CFigure* station);
    void PlaceObjectsWithoutFigures(CVuePartielle* subModel, CMapIdToOb* oldToNew, POINT point);

private:
    // What the constructor makes; the option records come from `optionsFrom`
    // when given, else from the profile unless `fromProfile` is FALSE (their defaults).
    void CreateOwnedParts(const CMessageDoc* optionsFrom, BOOL fromProfile = TRUE);
    void Construct(BOOL fullDocument);
    // What the destructor deletes; also undoes a construction that failed part
    // way. A kept header is emptied instead, and CreateOwnedParts keeps it.
    void DestroyOwnedParts(BOOL keepHeader = FALSE);
    // The naming rules of a model kind; null for another kind.
    const CNamingRules* GetNamingRules(short kind) const;

    WORD m_wFileVersion = kCurrentFileVersion;
    CUndoHistory m_undo;
    // Closing, clearing and the other flags of the document's state.
    BOOL m_bClosing = FALSE;
    BOOL m_bClearing = FALSE;
    BOOL m_bDictionaryNotifications = TRUE;
    BOOL m_bInteractive = TRUE;
    BOOL m_bArchiving = FALSE;
    BOOL m_bReferenceSideEffectsSuspended = FALSE;
    BOOL m_bNewDocument = TRUE;
    BOOL m_bReadVersion = TRUE;
    BOOL m_bChangesDiscarded = FALSE;
    CString m_strPassword;
    BOOL m_bLocked = FALSE;
    BOOL m_bRefreshFiguresAfterLoad = FALSE;
    CString m_strBaseTitle;
    // Fields kept with the model.
    WORD m_wNextTransformCode = 1;
    WORD m_wPageLayout[4] = {0, 8233, 311, 8161};
    DWORD m_dwReservedFlag = 0;
    WORD m_wReservedWord = 0;
    CStringList m_textList;
    WORD m_wGeneratorChoice = 0;
    HMODULE m_hGeneratorModule = nullptr;  // not archived
    CDriverSGBD* m_pTargetDriver = nullptr; // owned, not archived
    LONG m_lExchangeDocument = -1;
    WORD m_wCurrentSubModelCode = 0;
    WORD m_wViewWord = 0;
    CString m_strDbmsName;
    CString m_strPhysicalTarget;
    CString m_strLabel;
    CString m_strProject;
    CString m_strVersionText = "1";
    CString m_strAuthor;
    CString m_strAnnotation;
    CString m_strFreeText;
    CTime m_timeCreated;
    CTime m_timeModified;
    CString m_strAssociatedPath;
    CString m_strAssociatedRelativePath;
    CMapStringToOb m_generatorOptions; // CExtendedAttributeItem, owned
    std::unordered_map<LONG, CEditDocument*> m_textEditors[4]; // not owned
    CObList m_scopeSubModels;
    CObList m_scopeObjects;
    BOOL m_bWholeModelScope = FALSE;
    CListModelesTraitement* m_pTemplates = nullptr; // owned
    CListeInformations* m_pInformations = nullptr; // owned
    CTransformationMCDMLD* m_pTransformation = nullptr; // owned or shared, see the destructor
    CObList m_objects; // the model objects in model order, owned
    // Which objects m_objects holds, so that adding one stays constant time.
    CPointerSet<CObject> m_objectIndex;
    // The model objects of m_objects by type code, in model order: made by
    // one walk at the first question, kept as objects are added at the end,
    // forgotten when one leaves, the order changes or a type code does. A
    // new model's is made (it holds nothing): a generation that fills it asks
    // for its tables without a walk over every object it made.
    void ForgetObjectsByType() const;
    void MakeObjectsByType() const;
    mutable std::unordered_map<WORD, std::vector<CMessageObject*>> m_objectsByType;
    mutable BOOL m_bObjectsByTypeMade = TRUE;
    WORD m_wModelKind = 1;
    BOOL m_bClipboardMode = FALSE;
    BOOL m_bRedrawCollection = FALSE;
    DWORD m_dwModelKey = 0;
    CRect m_rcCopyExtent;
    CMapIdToOb m_figures; // figure id -> CFigure, owned
    LONG m_lLastFigureId = 0;
    COptionsMCD* m_pOptionsMCD = nullptr;
    COptionsMLDR* m_pOptionsMLDR = nullptr;
    COptionsMGA* m_pOptionsMGA = nullptr;
    CObList m_subModels; // CVuePartielle, owned
    COptionsAffichage* m_pDisplayOptions = nullptr; // owned
    BOOL m_bLinkUpdate = TRUE;
    CDocumentHeader* m_pHeader = nullptr; // owned
    CUserTypesMap* m_pUserTypes = nullptr; // owned
    CString m_strWorkspaceName;
    // --- Model file ---
    // The legacy lists own what they hold until the upgrade hands it to the model.
    struct OwningObList : CObList {
        ~OwningObList() override;
        void DeleteAll();
    };
    CString m_strOpeningPath;
    BOOL m_bOpening = FALSE;
    BOOL m_bLegacyModel = FALSE;
    OwningObList m_legacyObjects;       // objects with drawing data, then plain figures
    OwningObList m_legacyItems;         // owned items
    OwningObList m_legacySubModels;     // CVuePartielle
    OwningObList m_legacyLinks;         // link records
    OwningObList m_legacyRegistrations; // copies with a detail sub-model
    OwningObList m_embeddedItems;       // embedded items of an older file
    // --- Model check ---
    CObList m_identificationCycles; // entities, not owned; kept until the next conceptual run
    // --- Clipboard copy and paste ---
    // Frees, once each, what the set holds and the model did not take in.
    struct ClipboardSetDeleter {
        ClipboardSetDeleter() noexcept : document(nullptr) {}
        explicit ClipboardSetDeleter(const CMessageDoc* owner) noexcept : document(owner) {}
        void operator()(CClipboardWorkingSet* set) const;
        const CMessageDoc* document;
    };
    // Whether a copy read from the clipboard became the model's: a model
    // object of the document, or a figure it holds.
    BOOL HoldsPastedObject(CObject* object) const;
    // The subscription decision of the paste, taken on the first copy that qualifies.
    void DecideSubscription(CMessageObject* copy, BOOL linked);
    // A copy that found no object of its type and name joins the model under
    // a new id, and settles the items it carries (taken in or set aside).
    void AddPastedCopy(CMessageObject* copy, LONG oldId, CMapIdToOb* oldToNew, CObList* deletions);
    std::unique_ptr<CClipboardWorkingSet, ClipboardSetDeleter> m_pClipboard;
    BOOL m_bOverwriteOnPaste = TRUE;
    DWORD m_dwCopyStamp = 0;
    struct ImporterDeleter {
        void operator()(CImpexpImporter* importer) const;
    };
    std::unique_ptr<CImpexpImporter, ImporterDeleter> m_pImporter;
    DWORD m_dwPasteStamp = 0;
    CObList m_mergedObjects; // not owned
    BOOL m_bForcedSubscription = FALSE;
    BOOL m_bSubscriptionDecided = FALSE;
    BOOL m_bSubscribingInProgress = FALSE;
    BOOL m_bSubscriptionSearchDone = FALSE; // a copy qualified (or a forced paste was examined)
    // --- References in texts ---
public:
    // Texts may name model objects between "\xA7" delimiters. The stored form
    // writes each reference "\xA7%lu:%s\xA7" (id, name when encoded) so that it
    // follows renames; the display form shows the object's current name.
    // Both conversions fill `references` with display name -> id (the first
    // occurrence of a name wins). An unbalanced text is never altered.
    CString DecodeObjectReferences(const CString& stored, CMapStringToPtr* references, int* unresolved);
    // FALSE for an unbalanced text (the stored text is then the input).
    BOOL EncodeObjectReferences(const CString& display, CString* stored, CMapStringToPtr* references);
    static CString StripReferenceMarkers(const CString& text);
    // "A.B" -> "B.A"; a name without "." is returned unchanged.
    static CString SwapQualifiedName(const CString& name);

    // --- DBMS driver ---
public:
    // The DBMS driver of a logical model; null when none is chosen or installed.
    CDriverSGBD* GetDriver() const { return m_pDriver; }
    // The document takes the driver over; the one it held is deleted.
    void SetDriver(CDriverSGBD* driver);

private:
    CDriverSGBD* m_pDriver = nullptr; // owned
};
