/*
 * Answers the generations' questions by opening windows and carrying values between them and the
 * caller. The dialogs built here live on the stack: their fields are filled before DoModal and
 * read after it, so a result has to be copied out before the method returns. The script and
 * password methods write back only on IDOK. Several other methods pass their arguments straight on
 * to free functions. The host keeps no state between calls, and the progress window is the one
 * object that outlives the call that makes it.
 */
#include "dbgen/views/WindowGenerationDialogHost.h"

#include "controls/general/ProgressPopup.h"
#include "diagram/view/MessageView.h"
#include "dialogs/relational/DialogChoixSGBD.h"
#include "dbgen/views/DialogFinGeneration.h"
#include "dbgen/views/DialogGenerationMiseAJour.h"
#include "dbgen/views/DialogGenerationScript.h"
#include "dbgen/views/DialogGenerationTriggers.h"
#include "dbgen/views/DialogMiseAJourBase.h"
#include "dbgen/views/DialogReverse.h"
#include "dialogs/relational/DialogStorage.h"
#include "dbgen/views/DialogParametrageDrivers.h"
#include "dialogs/document/ProtectionDialogs.h"
#include "dialogs/general/ProgressDialog.h"
#include "document/DriverSGBD.h"
#include "objects/relational/Index.h"
#include "objects/relational/Table.h"

namespace {

// The progress popup behind the generations' progress window: modal from
// its opening to its deletion, Escape and its button cancel.
class CGenerationProgressPopup : public CGenerationProgressWindow, public CProgressPopup {
public:
    CGenerationProgressPopup(CWnd* parent, UINT captionId, UINT buttonId)
        : CProgressPopup(parent, captionId, buttonId, TRUE)
    {
        BeginModal(TRUE);
    }
    void SetRange(int lower, int upper, int step) override { SetBounds(lower, upper, step); }
    void SetText(const CString& text) override
    {
        // Until the text control has a window the text is dropped, not kept for later.
        if (m_text.GetSafeHwnd())
            m_text.SetWindowText(text);
    }
    // The base is named on purpose: an unqualified call would find this override again and recurse
    // without end. The same holds for the three methods below.
    void SetPosition(int position) override { CProgressPopup::SetPosition(position); }
    void Advance() override { CProgressPopup::Advance(); }
    void PumpMessages() override { CProgressPopup::PumpMessages(TRUE); }
    BOOL Cancelled() const override { return CProgressPopup::Cancelled(); }
};

} // namespace

BOOL CWindowGenerationDialogHost::EditScriptGeneration(CWnd* parent, CScriptGenerationRequest& request)
{
    CDialogGenerationScript sheet(request.drivers, request.document, request.tables, request.rulesAllowed, parent);
    sheet.SetDriverName(request.driverName);
    // A reference into the sheet, so the lines after DoModal read what the user left in the page.
    COngletGenerationGeneral& general = sheet.m_general;
    general.m_strTablesScriptPath = request.tablesScriptPath;
    general.m_bDerivedPath = request.derivedPath;
    general.m_strDatabaseCode = request.databaseCode;
    general.m_strCheckProfileName = request.checkProfileName;
    sheet.m_optionsPage.SetOptions(request.options, request.rulesAllowed);
    // Any answer but IDOK leaves before the copies below, so the edits are dropped with the sheet.
    if (sheet.DoModal() != IDOK)
        return FALSE;
    request.driver = sheet.GetDriver();
    // A chosen driver gives its own name; without one the sheet's name is kept. A TRUE answer can
    // therefore come with a null driver.
    request.driverName = request.driver ? request.driver->GetName() : sheet.GetDriverName();
    request.tablesScriptPath = general.m_strTablesScriptPath;
    // This name only comes back: the page is not preset with the request's value, which OK
    // overwrites.
    request.rulesScriptName = general.m_strRulesScriptName;
    request.databaseCode = general.m_strDatabaseCode;
    // The profile goes in as a name and comes back as a pointer; checkProfileName keeps its
    // incoming value.
    request.checkProfile = general.m_pCheckProfile;
    request.options = sheet.m_optionsPage.GetOptions();
    return TRUE;
}

BOOL CWindowGenerationDialogHost::EditTriggerGeneration(CWnd* parent, CTriggerGenerationRequest& request)
{
    return EditTriggerGenerationInDialog(parent, request);
}

BOOL CWindowGenerationDialogHost::ShowGenerationEnd(CWnd* parent, const CString& message, const CString& instructions)
{
    CDialogFinGeneration dialog(parent);
    dialog.m_strMessage = message;
    dialog.m_strInstructions = instructions;
    return dialog.DoModal() == IDOK;
}

void CWindowGenerationDialogHost::ShowGeneratedText(CWnd* parent, const CString& caption, const CString& text)
{
    ShowGeneratedTextInDialog(parent, caption, text);
}

CModelProgress* CWindowGenerationDialogHost::OpenProgress(CWnd* parent, UINT line1, UINT caption, UINT line2,
                                                          UINT line3, UINT line4)
{
    return OpenProgressDialog(parent, line1, caption, line2, line3, line4);
}

INT_PTR CWindowGenerationDialogHost::EditDrivers(CWnd* parent, CListDriverSGBD* drivers, CDriverSGBD* first)
{
    CDialogParametrageDrivers sheet(drivers, first, parent);
    return sheet.DoModal();
}

INT_PTR CWindowGenerationDialogHost::ChooseCurrentDbms(CWnd* parent, CMessageDoc* document, CString* chosenName)
{
    return ChooseCurrentDbmsInDialog(parent, document, chosenName);
}

INT_PTR CWindowGenerationDialogHost::EditStorages(CWnd* view, CMessageObject* object)
{
    // The leading :: reaches the free function, which this method's own name would hide. Each cast
    // that does not fit gives null, so the callee learns from the non-null argument whether it has
    // a table or an index.
    return ::EditStorages(DYNAMIC_DOWNCAST(CMessageView, view), view, DYNAMIC_DOWNCAST(CTable, object),
                          DYNAMIC_DOWNCAST(CIndex, object));
}

BOOL CWindowGenerationDialogHost::AskDatabasePassword(CWnd* parent, CString& password)
{
    CDialogMotDePasseBase dialog(parent);
    // On cancel the caller's password keeps the value it came with.
    if (dialog.DoModal() != IDOK)
        return FALSE;
    password = dialog.m_strPassword;
    // The dialog's copy goes at once, its bytes wiped: the caller's is the only one.
    dialog.m_strPassword.Wipe();
    return TRUE;
}

CGenerationProgressWindow* CWindowGenerationDialogHost::OpenProgressWindow(CWnd* parent, UINT captionId,
                                                                           UINT buttonId)
{
    // Nothing here keeps the pointer: the caller holds the window and ends its modal state by
    // deleting it.
    return new CGenerationProgressPopup(parent, captionId, buttonId);
}

BOOL CWindowGenerationDialogHost::EditUpdateGeneration(CWnd* parent, CUpdateGenerationRequest& request)
{
    return EditUpdateGenerationInDialog(parent, request);
}

INT_PTR CWindowGenerationDialogHost::ChooseRenamedObject(CWnd* parent, CMapStringToOb* candidates,
                                                         const CString& tableText, const CString& attributeLabel,
                                                         const CString& attributeText, CObject** chosen)
{
    CDialogMiseAJourBase dialog(candidates, parent);
    dialog.m_strTable = tableText;
    dialog.m_strAttributeLabel = attributeLabel;
    dialog.m_strAttribute = attributeText;
    // The raw answer is returned, so the caller can tell apart the ways of closing. The output is
    // written in every case, null unless the answer is IDOK, so `chosen` itself must not be null.
    const INT_PTR answer = dialog.DoModal();
    *chosen = answer == IDOK ? dialog.m_pChosen : nullptr;
    return answer;
}

INT_PTR CWindowGenerationDialogHost::StartReverseEngineering(CWnd* view, CListDriverSGBD* drivers)
{
    // The view goes in twice: as a model view, null when it is another kind of window, and as the
    // parent.
    CDialogReverse dialog(DYNAMIC_DOWNCAST(CMessageView, view), TRUE, drivers, view);
    return dialog.DoModal();
}
