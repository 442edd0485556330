#pragma once
// CHHScriptViewBase: the view in which a form's script is edited procedure by
// procedure. A row of controls (script button, three view-mode buttons, the
// object list and the procedure list) stands above the script view's edit
// control. The script is kept as sorted object records holding procedure
// records; the edit control shows one procedure, one object or the whole
// script; a registry of the objects that may carry script feeds the object
// list and the member lists. The form's script view derives from it and
// answers the form-specific questions through the virtual operations.

#include "platform/draw/GdiObjects.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/View.h"
#include "scripthost/view/ScriptObjectMap.h"
#include "scripthost/view/ScriptRecords.h"
#include "scripthost/view/ScriptViewEditCtrl.h"

class CHHFormater;
struct WordContext;

// Child windows and pictures of the view.
inline constexpr UINT kScriptViewObjectList = 28257;
inline constexpr UINT kScriptViewProcedureList = 28258;
inline constexpr UINT kScriptViewEditor = 28259;
inline constexpr UINT kScriptViewScriptButton = 28261;
inline constexpr UINT kScriptViewProcedureButton = 28255;
inline constexpr UINT kScriptViewObjectButton = 28254;
inline constexpr UINT kScriptViewFullButton = 28256;
inline constexpr UINT kScriptButtonPicture = 28250;
inline constexpr UINT kProcedureButtonPicture = 28244;
inline constexpr UINT kObjectButtonPicture = 28246;
inline constexpr UINT kFullButtonPicture = 28245;
// Texts: the general object, its declarations, a kind-1 header and footer.
inline constexpr UINT kIdsGeneralObject = 28270;
inline constexpr UINT kIdsDeclarations = 28271;
inline constexpr UINT kIdsSectionHeader = 28272;
inline constexpr UINT kIdsSectionFooter = 28273;

// View modes.
enum : int { kScriptProcedureView = 0, kScriptObjectView = 1, kScriptFullView = 2 };

// The event hook's codes.
enum : int { kScriptViewActivated = 1, kScriptViewDeactivated = 2, kScriptViewDestroying = 3, kScriptViewFinalDestroy = 4 };

class CHHScriptViewBase : public CView {
    DECLARE_DYNAMIC(CHHScriptViewBase)
public:
    CHHScriptViewBase();
    ~CHHScriptViewBase() override;

    // --- Virtual operations, in slot order ------------------------------------
    virtual void InitEditorControls();
    virtual BOOL CheckProcedure(const CString& objectName, const CString& procName) { return TRUE; }
    virtual BOOL CheckCurrentProcedure() { return TRUE; }
    virtual BOOL IsCaseSensitive() { return FALSE; }
    virtual CScriptViewEditCtrl* CreateEditControl();
    virtual BOOL CreateEditorControls();
    virtual void LayoutEditorControls();
    virtual BOOL ColorizeText(const WORD* text, int count, WORD* classes) { return FALSE; }
    // The six values are pointer-sized, so names pass as text pointers.
    virtual int NotifyClient(DWORD_PTR a1, DWORD_PTR a2, DWORD_PTR a3, DWORD_PTR a4, DWORD_PTR a5, DWORD_PTR a6);
    virtual void GetObjectProcedures(const CHHScriptObjectEntry& entry, CStringArray& names);
    virtual void GetProcedureNames(const CString& objectName, CStringArray& names);
    virtual CString GetObjectProcedureHeader(const CHHScriptObjectEntry& entry, const CString& procName);
    virtual CString GetProcedureHeader(const CString& objectName, const CString& procName);
    virtual CString GetDefaultProcedureBody(const CString& objectName, const CString& procName) { return "\t"; }
    virtual CString GetObjectProcedureFooter(const CHHScriptObjectEntry& entry, const CString& procName);
    virtual CString GetProcedureFooter(const CString& objectName, const CString& procName);
    virtual void GetMemberItems(const WordContext& context, CMemberItemArray& items, int kind);
    virtual CString GetSignatureText(const WordContext& context) { return CString(); }
    virtual BOOL IsObjectListed(const CHHScriptObjectEntry& entry) { return entry.m_nKind == kScriptEntryProcedureList; }
    virtual BOOL OnEditScript(BOOL newState) { return FALSE; }

    // --- Public operations -----------------------------------------------------
    CScriptViewEditCtrl* GetEditControl();
    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly() const { return m_bReadOnly; }
    void SetFormatter(CHHFormater* formatter);
    CHHFormater* GetFormatter() const { return m_pFormatter; }
    void SetDefaultProcedure(const CString& name) { m_strDefaultProcedure = name; }
    void SetViewMode(int mode);
    int GetViewMode() const { return m_nViewMode; }
    CString GetSelectedObject();
    CString GetSelectedProcedure();
    void EnableBreakpoints(BOOL enable);
    COLORREF GetKindColor(int index);
    BOOL IsSortedByKind();
    CComboBox& GetObjectList() { return m_objectList; }
    // The text of an item of the object or procedure list, empty for none.
    static CString ItemText(CComboBox& list, int index);
    CComboBox& GetProcedureList() { return m_procedureList; }
    CButton& GetScriptButton() { return m_scriptButton; }
    CButton& GetModeButton(int mode) { return mode == 1 ? m_objectButton : mode == 2 ? m_fullButton : m_procedureButton; }
    BOOL GetScriptButtonState() const { return m_bScriptButtonState; }
    const CString& GetCurrentObject() const { return m_strCurrentObject; }
    const CString& GetCurrentProcedure() const { return m_strCurrentProcedure; }

    // --- Records, archive and backup ------------------------------------------
    CHHScriptObjectArray& GetRecords() { return m_records; }
    CHHScriptObjectRec* FindObjectRecord(const CString& name);
    BOOL SetObjectRecord(const CString& name, const CHHScriptObjectRec& record);
    BOOL GetObjectRecord(const CString& name, CHHScriptObjectRec& record);
    // Null names: "(General)" and "(Declarations)". Marks with `convert` count
    // lines from the first body line and offsets from the body's start.
    BOOL SetProcedureText(LPCTSTR objectName, LPCTSTR procName, const CString& text, const CHHLineMarkArray* marks,
                          BOOL readOnly, BOOL convert);
    BOOL StoreProcedureText(const CString& objectName, const CString& procName, const CString& text,
                            const CHHLineMarkArray* marks, BOOL readOnly, BOOL convert);
    BOOL GetProcedureText(LPCTSTR objectName, LPCTSTR procName, CString& text, CHHLineMarkArray* marks, BOOL convert);
    BOOL FetchProcedureText(const CString& objectName, const CString& procName, CString& text,
                            CHHLineMarkArray* marks, BOOL convert);
    void SnapshotRecords(CHHScriptObjectArray& records);
    void RestoreRecords(const CHHScriptObjectArray& records);
    void TakeBackup();
    void DiscardBackup();
    BOOL HasBackup() const { return m_bBackupValid; }
    BOOL RevertToBackup();
    const CHHScriptObjectArray& GetBackup() const { return m_backup; }

    // --- Display and navigation --------------------------------------------------
    BOOL FindOrAddProcedure(const CString& objectName, const CString& procName, CHHScriptObjectRec*& object,
                            CHHScriptProcRec*& proc, int& objectOffset, int& procOffset, const CString* defaultBody);
    BOOL ShowProcedure(const CString& objectName, const CString& procName);
    void SyncFromEditor(BOOL removeBlank);
    void ClearShownFlags();
    BOOL AnyRecordShown() const;
    CHHScriptProcRec* LocateProcedure(const CString& objectName, const CString& procName, int& offset);
    // Null or empty names count as none.
    BOOL GoToProcedure(LPCTSTR objectName, LPCTSTR procName, BOOL exact);
    void TrackCaret();
    void FillProcedureList(const CString& objectName);
    int FindObjectItem(const CString& name);
    int FindProcedureItem(const CString& name);

    // --- Registry and lists ---------------------------------------------------------
    CHHScriptObjectMap& GetRegistry() { return m_registry; }
    BOOL RegisterObject(const CHHScriptObjectEntry& entry);
    BOOL AddObject(const CString& name, int kind, void* payload, DWORD value, DWORD flags);
    // A window that is itself a script object registers as kind 2.
    BOOL AddWindowObject(const CString& name, CWnd* window, DWORD flags);
    BOOL AddProcedureList(LPCTSTR name, const CStringArray& names);
    BOOL LookupObject(const CString& name, CHHScriptObjectEntry& entry);
    void RemoveObject(const CString& name);
    void ResetScript();

    // Compares two script names as the view does (IsCaseSensitive).
    int CompareNames(const CString& a, const CString& b) { return CompareScriptNames(a, b, IsCaseSensitive()); }

    // --- Framework overrides ------------------------------------------------------------
    void Serialize(CArchive& ar) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo = nullptr) override;
    void OnInitialUpdate() override;
    void OnActivateView(BOOL activate, CView* activateView, CView* deactiveView) override;
    void OnDraw(CDC* dc) override {}
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;

    // Hooks an embedding client may fill (nothing in the program does).
    void (*m_pEventHook)(int code, DWORD_PTR user, CHHScriptViewBase* view) = nullptr;
    DWORD_PTR m_dwEventHookUser = 0;
    int (*m_pNotifyHook)(DWORD_PTR user, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR, DWORD_PTR) = nullptr;
    DWORD_PTR m_dwNotifyHookUser = 0;

protected:
    BOOL OnPreparePrinting(CPrintInfo* info) override { return DoPreparePrinting(info); }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    void PostNcDestroy() override;

    int OnCreate(CREATESTRUCT* cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSetFocus(CWnd* oldWnd);
    void OnDestroy();
    LRESULT OnCompareItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDrawItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteItemMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnCaretMoved(WPARAM wParam, LPARAM lParam);
    void OnObjectListFocus();
    void OnProcedureListFocus();
    void OnObjectListSelEndOk();
    void OnProcedureListSelEndOk();
    void OnScriptButton();
    void OnProcedureViewButton() { SetViewMode(kScriptProcedureView); }
    void OnObjectViewButton() { SetViewMode(kScriptObjectView); }
    void OnFullViewButton() { SetViewMode(kScriptFullView); }
    void OnRevertToBackup() { RevertToBackup(); }
    void OnUpdateRevertToBackup(CCmdUI* cmdUI);
    void OnCheckSyntax() { CheckCurrentProcedure(); }
    void OnUpdateCheckSyntax(CCmdUI* cmdUI);
    void OnUpdateNewWindow(CCmdUI* cmdUI);

    // One list item: its text and flags (the entry's for objects, 0 for procedures).
    struct ListItem {
        CString text;
        DWORD flags = 0;
    };
    int AddListItem(CComboBox& list, const CString& text, DWORD flags);
    CString RegistryKey(const CString& name) { return CHHScriptObjectMap::MakeKey(name, IsCaseSensitive()); }
    // The index of the record of that name, or where it would be inserted (found FALSE).
    int FindRecordIndex(const CString& name, BOOL& found);
    static int FindProcIndex(CHHScriptObjectRec& object, const CString& name, BOOL caseSensitive, BOOL& found);
    // Hands the shown records over to the edit control.
    void HandOverLayout(int objectOffset, int procOffset);
    // Removes the procedure record and its text from the edit control.
    void DeleteShownText(long start, long length);

    CFont m_normalFont;
    CFont m_boldFont;
    CComboBox m_objectList;
    CComboBox m_procedureList;
    CPressButton m_scriptButton;
    CPressButton m_procedureButton;
    CPressButton m_objectButton;
    CPressButton m_fullButton;
    // The buttons' pictures, kept while the view lives.
    CBitmap m_pictures[4];
    CHHFormater* m_pFormatter = nullptr;
    BOOL m_bControlsInitialised = FALSE;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bActive = FALSE;
    BOOL m_bScriptButtonState = TRUE;
    int m_nViewMode = kScriptProcedureView;
    CString m_strDefaultProcedure;
    CScriptViewEditCtrl* m_pEditCtrl = nullptr;
    CRect m_minLayout{0, 0, 257, 89};
    CHHScriptObjectMap m_registry;
    CHHScriptObjectArray m_records;
    CString m_strCurrentObject;
    CString m_strCurrentProcedure;
    CHHScriptObjectArray m_backup;
    BOOL m_bBackupValid = FALSE;
    CString m_strObjectTextAtFocus;
    CString m_strProcedureTextAtFocus;

    DECLARE_MESSAGE_MAP()
};
