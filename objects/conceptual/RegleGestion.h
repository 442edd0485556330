#pragma once
// Management rules of conceptual, logical and processing models: a rule with
// an implementation kind (free rule, procedure, function, user trigger,
// check), whose rule legs record the objects it uses (its composition), the
// rules that use it and the objects it is attached to. Its texts and its
// composition are kept in step, and a rule without a logical text gets a
// starting text: a comment header in the chosen DBMS's syntax.

#include "foundation/LinksList.h"
#include "objects/conceptual/Regle.h"

class CDriverSGBD;
class CTransformationMLDMPD;
class CDiagramState;

class CRegleGestion : public CRegle {
    DECLARE_SERIAL(CRegleGestion)
public:
    // Set by the name normalisation of the generations (not archived).
    using CMessageObject::SetGeneratedName;
    static constexpr WORD kTypeCode = 20;
    // Implementation kinds; labels strings 62000 + kind.
    enum : short { kFreeRule = 0, kProcedure = 1, kFunction = 2, kUserTrigger = 3, kCheck = 4 };
    // Header geometry: 60 characters a line, then CR LF.
    static constexpr int kCommentWidth = 60;

    CRegleGestion();
    ~CRegleGestion() override;

    // After the rule part: the implementation kind, then through the
    // clipboard the source model's path and kind, else the three leg lists
    // and the referring ids (from version 100).
    void Serialize(CArchive& ar) override;
    // Deletes the legs and detaches the inheritances that name the rule as criterion.
    WORD DeleteDependents(WORD mode) override;
    void SetDocument(CMessageDoc* document) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    UINT GetKindLabelId() const override { return 2005; }
    UINT GetDefaultNameId() const override { return 18518; }
    // Only rule legs are kept: the attachment list for a leg whose attachment
    // flag is set, else the composition list for end 1, the using list otherwise.
    void RemoveReference(CMessageObject* object, int which) override;
    int InsertReference(int position, CMessageObject* object, int which) override;
    void CollectLinkedObjects(CResultatRequete* results, CLienMetaModele* link) override;
    // In a processing model a rule registered as standing for a rule of an
    // open model answers with that rule; 235, 236, 238 the implementation kind.
    int GetCharacteristic(CObject* context, WORD kind, WORD code, CString& text, int index,
                          BOOL formatted) override;
    int EnumerateForEdition(int kind, int& position, CObject* query) override;
    void CollectLinkIds(CMapIdToOb* objects, CMapIdToOb* links, CDWordArray* ids) override;
    int CreatePropertyPage(int page, BOOL create, CPropertyPage** created, UINT* titleId, UINT* iconId,
                            CWnd* parent) override;
    UINT GetExtraButtonTextId() const override;
    // Check 26: no composition; check 77 (processing models): no attachment.
    int RunChecks(CResultatControle* run) override;
    void ExportObject(CImpexpTarget* receiver, CWnd* progress) override;
    void ExportLinks(CImpexpTarget* receiver, LPARAM parent) override;
    CFigure* CreateViewer() override;
    BOOL FindLinkWith(CMethodObject* other, CMessageObject** link) override;
    int InsertLinkedCode(int position, CMessageObject* object) override;
    int RemoveLinkedCode(CMessageObject* object) override;
    BOOL IsComposedOf(CMessageObject* object, WORD typeCode) const override;
    CMessageObject* GetCompositionLink(CMessageObject* object, WORD typeCode) const override;
    void DropLinksNotInText(CMapStringToPtr* names) override;
    BOOL CompositionMatchesText(CMapStringToPtr* names) override;
    void RemoveReferenceMarkers() override;
    short GetImplementationKind() const override { return m_nImplementationKind; }

    // Non-zero when a stored text names an object that no longer exists.
    virtual int HasDanglingReferences();
    // Marks the names of the composition in the text of the model's kind, then
    // sets both texts again with encoding.
    virtual void MarkCompositionInText(BOOL askComposition, BOOL withOwners);

    // Links of files before version 100: 17 a referring object, 20 a leg
    // whose first end is the rule, 21 and 89 a leg reaching the rule.
    void AttachLinkedObject(int linkKind, CMessageObject* object, int position, int side, const CString& text) override;
    // The table objects and legs that the rule's references reach (used
    // attributes' tables, used plain rules, the management rules that use it).
    using CMessageObject::CollectReferencePairs;
    void CollectReferencePairs(CObList* objects, CObList* legs) override;
    // Called when the text editor that showed the rule's text closes: reopens
    // the dialog that handed the text to it.
    void ReopenEditor() override;
    void ResetReopenState();
    // An open model of that path (compared exactly) and its rule of that
    // name. Opening a model that is not open is an explicit user action: only
    // with `ask`, after the user agreed.
    static CRegleGestion* FindReferencedRule(const CString& modelPath, const CString& ruleName, CDiagramState** view,
                                             BOOL ask, BOOL warn, CRegleGestion* caller = nullptr);

    void SetImplementationKind(short kind);
    // The reference-coded conceptual description, valid when not empty
    // (no encoding: the text is taken as it stands).
    void SetTargetText(const CString& storedText);
    // The same for the reference-coded logical description.
    void SetSecondText(const CString& storedText);
    CString GetSecondText() const { return m_strLogicalStored; }
    const CString& GetSourceModelPath() const { return m_strSourcePath; }
    short GetSourceModelKind() const { return m_nSourceKind; }

    // --- Legs and referring objects ------------------------------------------------------
    CRuleLinksList& GetCompositionLegs() { return m_composition; }
    CRuleLinksList& GetUsingLegs() { return m_using; }
    CRuleLinksList& GetAttachmentLegs() { return m_attachment; }
    int GetFirstCompositionPosition() const { return m_composition.GetFirstPosition(); }
    CMessageLink* GetNextRuleLink(int& position) const { return m_composition.GetNextLink(position); }
    int GetFirstAttachmentPosition() const { return m_attachment.GetFirstPosition(); }
    CMessageLink* GetNextAttachmentLink(int& position) const { return m_attachment.GetNextLink(position); }
    int GetReferrerCount() const { return m_referrers.GetSize(); }
    int GetFirstReferrerPosition() const { return m_referrers.GetSize() > 0 ? 0 : -1; }
    CMessageObject* GetNextReferrer(int& position) const;
    CMessageObject* GetReferrerAt(int index) const;
    const VRLongDWordArray& GetReferrerIds() const { return m_referrers; }

    // --- Texts and the generated header --------------------------------------------------
    // The text with every free-standing occurrence of the name put between "§".
    static CString MarkNameInText(const CString& name, const CString& text);
    // The logical text, else a header (and the creation body of procedures
    // and functions) for the DBMS named in the profile; empty without one.
    void GetLogicalTextOrSkeleton(CString& text);
    // The same with the given driver, for the running generation `context` (null: none).
    void GetLogicalTextOrSkeleton(CString& text, CDriverSGBD* driver, CTransformationMLDMPD* context);
    CString BuildCommentHeader(CDriverSGBD* driver, CTransformationMLDMPD* context);
    // A text put inside a comment cannot end it: every `commentEnd` in it is
    // broken up; without one (the line end closes), line breaks become spaces.
    static CString BreakCommentEnd(const CString& text, const CString& commentEnd);
    CString BuildTitleBlock();
    CString BuildUsageSections();
    // One line per leg to an information: its name and data type in columns.
    void AppendInformationLines(CString& text, const CObList& legs);
    // Pads the current line to the comment width, closes it, and with
    // `continueLine` opens the next one.
    void EndCommentLine(CString& text, BOOL continueLine) const;
    const CString& GetCommentStart() const { return m_strCommentStart; }
    const CString& GetCommentEnd() const { return m_strCommentEnd; }

    // --- Reopen state (not archived, not copied) -------------------------------------------
    LONG m_lReopenAssociation = 0;
    LONG m_lAssociationValues[3] = {0, 0, 0};
    CDWordArray m_selectedUsedEntries;
    LONG m_lShownText = -1;
    LONG m_lReopenSheet = 0;
    LONG m_lRulesDialogEntry = -1;
    LONG m_lReopenRulesDialog = 0;

private:
    // A text inserted into a comment must not end it nor break its line.
    CString CommentSafe(const CString& text) const;
    CMessageObject* OtherEnd(const CMessageLink* leg) const;
    // The column arithmetic runs on the whole header: each part is appended to it.
    CString BuildTitleBlockInto(CString text);
    CString BuildUsageSectionsInto(CString text, const CString& emptyLine);

    CString m_strSourcePath;
    short m_nSourceKind = 0;
    CRuleLinksList m_composition;
    CRuleLinksList m_using;
    CRuleLinksList m_attachment;
    VRLongDWordArray m_referrers;
    short m_nImplementationKind = kFreeRule;
    CString m_strCommentStart;
    CString m_strCommentEnd;
    CDriverSGBD* m_pGenerationDriver = nullptr;      // not owned
    CTransformationMLDMPD* m_pGenerationContext = nullptr;
};
