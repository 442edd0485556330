#pragma once
// CMessageObject: the base of every object of a model. It derives from the
// figure because files before version 100 drew model objects directly; since
// then an object keeps the ids of the viewer figures that show it. It holds
// the name and type code, annotation and free text, an associated file, the
// transformation codes, the equivalents used by consolidation and the origin
// record that travels with it through the clipboard, and declares the
// interface the model classes override (characteristics as text, naming
// rules, checks, exchange, property pages, viewers).

#include "diagram/Figure.h"
#include "foundation/VRCollections.h"
#include "platform/core/Prefetch.h"
#include "platform/core/Time.h"

#include <initializer_list>

class CImpexpTarget;
class CLienMetaModele;
class CProjectObject;
class CResultatRequete;
class CUserTypesMap;
class CResultatControle;
class CPropertyPage;
class COptionsMCD;
class COptionsMLDR;
class COptionsMGA;

// Value kinds of characteristics.
enum : int {
    kCaractNone = 0, kCaractText = 1, kCaractNumber = 2, kCaractDate = 3, kCaractYesNo = 4, kCaractFile = 5,
    kCaractLongText = 6, kCaractPicture = 8, kCaractSigned = 10,
};

class CMessageObject : public CFigure {
    DECLARE_SERIAL(CMessageObject)
public:
    CMessageObject();
    ~CMessageObject() override;

    void Serialize(CArchive& ar) override;

    // --- Overrides ----------------------------------------------------------------------
    // Deletes every viewer figure.
    WORD DeleteDependents(WORD mode) override;
    WORD GetCategory() const override; // 1
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    void PlaceFigures(CVRObject* target, CObList* registrations) override;
    void UpdateNameIndex(CVRObject* earlierCopy) override;
    void Attach(BOOL attach) override;
    CFigure* CreateFigure(CMessageDoc* document) override;
    WORD GetTypeCode() const override { return m_wTypeCode; }
    CString GetName() const override { return m_strName; }
    void GetNameInto(CString& name) const override { name = m_strName; }
    // The name read without a copy: a logical model's names are long enough
    // that each copy is an allocation.
    const CString& NameRef() const { return m_strName; }
    void SetTransformCode(WORD code) override { m_wTransformCode = code; }
    // The kind label and the separator (" : " when empty) before the name, when asked.
    CString GetDisplayName(const CString& separator, BOOL withKind) const override;

    // --- The model-object interface ---------------------------------------------------
    virtual void SetName(const CString& name);
    virtual CString GetOption() const;
    virtual CString GetAlias() const;
    virtual void SetAlias(const CString& alias);
    virtual CString GetLibelle() const;
    virtual void SetLibelle(const CString& label);
    virtual CString GetCaractLibre1() const;
    virtual CString GetCaractLibre2() const;
    virtual CString GetCaractLibre3() const;
    virtual CString GetAuteur() const;
    virtual void GetCreationTime(CTime& time) const;
    virtual void GetModificationTime(CTime& time) const;
    virtual void OnRenamed(const CString& previousName);
    virtual CString GetShortName() const;
    // The name under which the object is written into a database, left by
    // the last name normalisation of a generation; never archived. Empty for
    // the kinds a database does not name.
    virtual CString GetGeneratedName() const { return m_strGeneratedName; }
    virtual UINT GetKindLabelId() const;
    virtual UINT GetDefaultNameId() const;
    // Composition level of a data item (0 for every other object).
    virtual UINT GetItemClass() const;
    virtual int GetActivityKind() const;
    virtual CString GetLinkedModelName() const;
    virtual CString GetLinkedObjectName() const;
    virtual void RemoveReference(CMessageObject* object, int which);
    virtual int InsertReference(int position, CMessageObject* object, int which);
    virtual BOOL IsSelectableItem() const;
    virtual BOOL IsLink() const;
    virtual BOOL IsMessage() const;
    virtual BOOL IsOwnedItem() const;
    virtual void RebuildContents();
    // Applies the naming rules to a new name; TRUE when the name or the alias changed.
    virtual BOOL Rename(const CString& newName);
    // The checked name made unique among the objects of the same type code
    // (a counter appended), cut to the maximum length of the model kind.
    virtual CString NormalizeName(const CString& name, const CString& previousName);
    // The dictionary's and the queries' objects reached through one meta-model
    // link (role, described kind, wanted kind, direction); nothing by default.
    virtual void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link);
    virtual void CollectReferencePairs(CMapIdToOb* oldToNew, CMapIdToOb* newToOld, CObList* pairs, int mode);
    // The objects this object references and, in step, the links that reach
    // them; both lists are emptied first (the base adds nothing).
    virtual void CollectReferencePairs(CObList* ends, CObList* links);
    // Characteristic `code` as text; the result is its value kind (0: none,
    // the text untouched). `context` is the asking object, `kind` the type
    // code asked about (an object's own, or a sub-table such as 71 for its
    // states); neither is read here.
    virtual int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                                  BOOL formatted);
    // A question about another kind of object than this one: the text is
    // emptied and the asking object, when there is one, answers in its
    // place (asked without an asker, so the question ends there); else 1.
    static int AnswerForOtherKind(CObject* context, WORD kind, WORD code, CString& text, int index,
                                  BOOL formatted);
    // `position` carries the sub-kind (a meta-model link type) of the edition.
    virtual int EnumerateForEdition(int kind, int& position, CObject* query);
    virtual BOOL CanBeShownIn(CVuePartielle* subModel) const;
    virtual BOOL IsContainer() const;
    virtual BOOL CanBePlacedIn(CObject* placementEntry) const;
    virtual void PlaceItemFigures(CObList* registrations);
    virtual void AttachLinkedObject(CMessageDoc* source, CMessageObject* object, CObList* list, int mode, BOOL flag);
    // A link record of a file before version 100, told to one of its ends:
    // the link kind, the other end, this end's side value, which end this is
    // (1 or 2) and the record's text. Each class takes its own kinds; nothing
    // by default.
    virtual void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text);
    virtual void UpdateExternalLink();
    // Paste: merges the copy's owned items into the target (the copy itself when it
    // was added), recording old ids in the map and surplus copies in the list.
    virtual void RestructureItems(CMapIdToOb* oldToNew, CMessageObject* target, CObList* deletions,
                                  CUserTypesMap* pastedUserTypes);
    // Paste: renames what texts and names refer to through the old-to-new map.
    virtual void AdjustPastedNames(CMapIdToOb* oldToNew, CMessageObject* object, const CString& text);
    virtual void CollectDependents(CObList* list);
    virtual void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* figures, CDWordArray* ids);
    virtual CMessageObject* GetOwner() const;
    // A registered copy named apart from every object of the same type code
    // ("_1", "_2"...), with transformation codes 0.
    virtual CMessageObject* Duplicate(CMessageDoc* document, const CString& prefix);
    // The object's page count in the properties window (0: none); the title
    // and template ids of page `page` when it has one; with `create` the page
    // itself, built on `parent`.
    virtual int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                                   CWnd* parent);
    virtual UINT GetExtraButtonTextId() const;
    virtual UINT GetExtraButtonCommand() const;
    virtual int RunChecks(CResultatControle* run);
    virtual int ReservedQuery();
    virtual int CompareForConsolidation(CObList* list);
    virtual int CompareLinksForConsolidation(CObList* list);
    virtual int ChooseConsolidatedValue(CStringArray* values, CObList* objects);
    // The dictionary's and consolidation's way in; ignored here.
    virtual void SetCharacteristic(WORD code, const CString& text);
    virtual void ReservedNotify(LPARAM value);
    virtual void ListConsolidationEntries(CObList* list);
    virtual BOOL HasSameCharacteristics(CMessageObject* other);
    virtual BOOL ApplyConsolidation(BOOL testOnly);
    virtual CString GetLegLabel() const;
    // Imports of other tools: 1 name, 7 annotation, 8 free text, 9 associated file.
    virtual void SetImportedCharacteristic(WORD code, const CString& text);
    virtual void ExportObject(CImpexpTarget* receiver, CWnd* progress);
    virtual void ExportLinks(CImpexpTarget* receiver, LPARAM parent);
    // The exchange records of the object's characteristics, in their order.
    virtual void ExportCharacteristics(CImpexpTarget* receiver, LPARAM parent);
    // The program's own exchange text read back: 7, 8, 9.
    virtual void ImportCharacteristic(WORD code, const CString& text);
    virtual void SetTransformSubCode(WORD code) { m_wTransformSubCode = code; }
    virtual CFigure* CreateViewer();
    virtual void ReservedHook();
    // Called by the main frame when the text editor that showed the object's
    // text closes; nothing by default.
    virtual void ReopenEditor();

    // The text an exported characteristic record carries (dates and flags in
    // their exchange forms); empty for a code the class does not export.
    virtual CString GetExchangeText(WORD code) const;

    // The object of the same document filed under the id; null for 0, an id
    // that names nothing, or an object without a document.
    CMessageObject* FindObjectById(LONG id) const;

    // --- Fields -------------------------------------------------------------------------
    CString GetAnnotation() const { return m_strAnnotation; }
    void SetAnnotation(const CString& text);
    CString GetText() const { return m_strText; }
    void SetText(const CString& text);
    CString GetAssociatedFile() const { return m_strFilePath; }
    CString GetAssociatedFileRelative() const { return m_strFileRelative; }
    int GetAssociatedFileKind() const { return m_nFileKind; }
    // The relative form follows at the next store.
    void SetAssociatedFile(const CString& path, int kind);
    // The "Associer un fichier" command.
    void AssociateFile(CWnd* parent);
    // Shows an attached file: a model opens in the workspace, any other file
    // in the program the system gives it.
    static void ViewAssociatedFile(const CString& path);
    WORD GetTransformCode() const { return m_wTransformCode; }
    WORD GetTransformSubCode() const { return m_wTransformSubCode; }
    // Its document, if any, hears of a new type code: it lists its objects by type.
    void SetTypeCode(WORD code);
    CObList& GetEquivalents() { return m_equivalents; }
    CMessageObject* GetLeader() const { return m_pLeader; }
    void SetLeader(CMessageObject* leader) { m_pLeader = leader; }
    DWORD GetFigureOptionWord() const { return m_dwFigureOptions; }
    // What a model transformation made of the object or took it from, for
    // the length of one run; never archived nor copied.
    CMessageObject* GetCounterpart() const { return m_pCounterpart; }
    void SetCounterpart(CMessageObject* object) { m_pCounterpart = object; }
    CMessageObject* GetSecondCounterpart() const { return m_pSecondCounterpart; }
    void SetSecondCounterpart(CMessageObject* object) { m_pSecondCounterpart = object; }
    // Asks memory, ahead of time, for what a look over many objects reads
    // of each: its class, its type and transformation codes and its
    // counterparts (a hint that changes nothing).
    void PrefetchCodes() const
    {
        PrefetchLine(this);
        PrefetchLine(&m_pCounterpart);
        PrefetchLine(&m_wTransformSubCode);
    }

    // --- Consolidation of equivalents ----------------------------------------------------
    // Appends the object to this object's equivalents unless listed (its
    // position then) and makes this object its leader.
    POSITION AddEquivalent(CMessageObject* object);
    // Characteristic `code` of every equivalent, trimmed; with a list, a
    // header entry then one entry per equivalent. TRUE when values differ.
    BOOL CompareEquivalents(WORD code, CObList* list);
    // The items of the map (each the representative of its equivalents);
    // with a list, one entry (code 0) carrying `owner` and the verdict.
    BOOL CompareItemsForConsolidation(CMapStringToOb* items, CObList* list, DWORD owner);
    // How a link comparison answers: without a list, 1 when the group differs;
    // with one, a consolidation entry (owned by the list's owner) labelled
    // `owner` is appended and 0 returned.
    static int ReportLinkDifference(CObList* list, DWORD owner, BOOL differs);
    // The trimmed text into every equivalent, whose document is marked modified.
    void ApplyToEquivalents(WORD code, const CString& text);
    // Every header entry (no object) of the list, in order.
    void ApplyConsolidationChoices(CObList* list);
    // "%d. " of this object's place among its leader's equivalents, or "".
    CString GetEquivalentRankText() const;

    // Viewer ids, walked with a position (0 first, -1 after the last).
    int GetFirstViewerPosition() const;
    CFigure* GetNextViewer(int& position) const;
    CFigure* GetViewerAt(int index) const;
    void AddViewer(CFigure* figure);
    void RemoveViewer(CFigure* figure);
    const VRLongDWordArray& GetViewerIds() const { return m_viewers; }
    // Each viewer re-applies its default style; the last result.
    int ResetViewerStyles();

    // The object's registration in its model-file header, found by type
    // code and name; null without a header or registration.
    CProjectObject* FindRegistration() const;
    // The mock-up files that the registration lists as using the object.
    void CollectRegisteredMockupFiles(CResultatRequete* results) const;
    // The models of the registration's subscriptions: those this object
    // follows (role 179) or those that follow it (180), each once.
    void CollectSubscriptionModels(CResultatRequete* results, WORD role) const;

    COptionsMCD* GetOptionsMCD() const;
    COptionsMLDR* GetOptionsMLDR() const;
    COptionsMGA* GetOptionsMGA() const;

    // The origin record, filled while the object is written to the clipboard.
    struct Origin {
        CString sourcePath;
        CString modelPath;
        DWORD modelKey = 0;
        LONG objectId = 0;
        LONG flag = 0;
    };
    const Origin& GetOrigin() const { return m_origin; }

protected:
    // The object of class T that the id names; null for 0 or another class.
    template <class T>
    T* ObjectById(LONG id) const
    {
        return DYNAMIC_DOWNCAST(T, FindObjectById(id));
    }
    // Points `field` at `target` (its id, 0 for none) through the modification
    // hook. FALSE when it points there already; otherwise `former` is the T it
    // pointed at before (null for none or another class), for the caller to
    // let go of.
    template <class T>
    BOOL Repoint(LONG& field, const CMessageObject* target, T*& former)
    {
        const LONG id = target ? target->GetId() : 0;
        if (id == field)
            return FALSE;
        PrepareModify();
        former = ObjectById<T>(field);
        field = id;
        return TRUE;
    }
    // Through the modification hook: `object`'s id into the id list `ids`
    // at `position`, or out of it; -1 without an object.
    template <class Ids>
    int InsertIdOf(Ids& ids, int position, const CMessageObject* object)
    {
        if (!object)
            return -1;
        PrepareModify();
        return ids.InsertId(position, object->GetId());
    }
    template <class Ids>
    int RemoveIdOf(Ids& ids, const CMessageObject* object)
    {
        if (!object)
            return -1;
        PrepareModify();
        return ids.RemoveId(object->GetId());
    }
    // `object`'s id out of `ids` through the modification hook: the index it
    // had, -1 when it was not there.
    int RemoveIdCode(VRLongDWordArray& ids, const CMessageObject* object);
    // One characteristic record for each code, in the order given, under the
    // record id `parent`, each carrying the code's exchange text.
    void ExportExchangeTexts(CImpexpTarget* receiver, LPARAM parent, std::initializer_list<WORD> codes) const;
    // The progress line, the object's record under `name`, its characteristics
    // under the id the record gets, then its links.
    void ExportNamedRecord(CImpexpTarget* receiver, CWnd* progress, const CString& name);
    // "OUI" or "NON" (strings 47011, 47012).
    static CString YesNoText(BOOL flag);
    // Whether a flag's text is the yes YesNoText writes (letters' case aside).
    static BOOL IsYesText(const CString& text);
    // CreatePropertyPage from the class's tables of page titles and templates;
    // with `created` given, the pane of the page is made for `object` by the
    // properties window (none without one).
    template <size_t N>
    static int DescribePage(CMessageObject* object, int page, const UINT (&titles)[N], const UINT (&templates)[N],
                            UINT* titleId, UINT* templateId, CPropertyPage** created)
    {
        if (page >= 0 && page < static_cast<int>(N)) {
            if (titleId)
                *titleId = titles[page];
            if (templateId)
                *templateId = templates[page];
        }
        if (created)
            *created = page >= 0 && page < static_cast<int>(N) ? MakePane(templates[page], object) : nullptr;
        return static_cast<int>(N);
    }
    // The pane of a template for `object`, made by the installed properties window.
    static CPropertyPage* MakePane(UINT templateId, CMessageObject* object);
    // The kinds a database names make this public (`using`).
    void SetGeneratedName(const CString& name) { m_strGeneratedName = name; }
    // How kept values are dated: "Année", "Mois+Année", "Date", "Date+Heure";
    // a stored value outside them (a damaged file) reads as an empty text.
    static CString DatationLabel(WORD datation);
    // From the object's document (the archive's when it has none).
    void FillOrigin(const CMessageDoc* document);

    CString m_strName;
    CString m_strAnnotation;
    CString m_strText;
    CString m_strFileRelative;
    int m_nFileKind = 0; // 0 document, 1 picture
    CString m_strFilePath;
    CObList m_equivalents; // not owned
    CMessageObject* m_pLeader = nullptr;
    CMessageObject* m_pCounterpart = nullptr;
    CMessageObject* m_pSecondCounterpart = nullptr;
    WORD m_wTypeCode = 0;
    WORD m_wTransformCode = 0;
    WORD m_wTransformSubCode = 0;
    VRLongDWordArray m_viewers;
    DWORD m_dwFigureOptions = 0;
    Origin m_origin;
    CString m_strGeneratedName; // run state of the generations, not archived
};

// 0 for fewer than two texts; else 1 as soon as two neighbours differ (exact comparison).
BOOL ValuesDiffer(const CStringArray& texts);
