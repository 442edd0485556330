#pragma once
// What the mock-up editor's tests are designed against: the logical model a
// mock-up takes its data from, and a main window with the explorer pane
// (explorer, dictionary) whose entries are dragged onto mock-ups.
//
// The model: table CLIENT with NOM (A 30), ACTIF (BOO), ETAT (two coded
// values), PAYS (four coded values, length 4), NOTES (TXT), PHOTO (IMG) and
// CODE_CAT, the key of CATEGORIE migrated into it; the management rule
// R_ACTIF, the query Q_CLIENTS and the SQL view V_CLIENTS (both over CLIENT),
// and the data group G_ADRESSE (NOM, PAYS).

#include "document/MessageDoc.h"
#include "platform/ui/DragDrop.h"
#include "platform/ui/Frame.h"
#include "support/TestSupport.h"
#include "support/model/HostDoubles.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class CAttribut;
class CDicoView;
class CExplorerView;
class CGroupe;
class CMessageObject;
class CPanneauExplorateur;
class CRegleGestion;
class CTable;
class CVrItem;
class CVueSQL;

namespace vtest {

class MockupSourceModel {
public:
    MockupSourceModel();
    ~MockupSourceModel();
    MockupSourceModel(const MockupSourceModel&) = delete;
    MockupSourceModel& operator=(const MockupSourceModel&) = delete;

    CMessageDoc& Doc() { return *m_doc; }
    // Writes the model to `path` (a ".mlr") and takes it as its path name.
    BOOL SaveAs(const std::string& path);
    const CString& Path() const { return m_path; }

    CTable* client = nullptr;
    CAttribut* nom = nullptr;
    CAttribut* actif = nullptr;
    CAttribut* etat = nullptr;
    CAttribut* pays = nullptr;
    CAttribut* notes = nullptr;
    CAttribut* photo = nullptr;
    CAttribut* codeCat = nullptr; // migrated: its origin is CATEGORIE.CODE_CAT
    CTable* categorie = nullptr;
    CAttribut* categorieCode = nullptr;
    CAttribut* categorieLibelle = nullptr;
    CRegleGestion* rule = nullptr;
    CVueSQL* query = nullptr;
    CVueSQL* sqlView = nullptr;
    CGroupe* group = nullptr;

    // CLIENT's attributes in table order.
    std::vector<CAttribut*> ClientAttributes() const;

private:
    std::unique_ptr<CMessageDoc> m_doc;
    CString m_path;
};

// The payload the dictionary's drag of `object` (an object entry of an open
// model) carries: its tree item archived in "CF_VRITEM"; empty when the
// dictionary does not list it.
std::vector<BYTE> DictionaryItemOf(CDicoView& dictionary, CMessageObject* object);
// Drags `payload` onto `target` at `at` (client coordinates) with the key
// state given (MK_SHIFT...), as the user's mouse does: the effect the target
// answered at the drop.
DROPEFFECT DragItem(const std::vector<BYTE>& payload, CWnd& target, CPoint at, DWORD keyState = 0);

// The application of the workbench: opening a file of an open model finds it.
class WorkbenchApplication : public InstalledApplication {
public:
    CDocument* OpenFile(LPCTSTR path, BOOL activate) override;
    std::vector<CMessageDoc*> open;
};

// A main window holding the explorer pane, as the program's main frame
// does: its explorer and dictionary list what the test opens in them; the
// application opens (finds) the models opened in it.
class MockupWorkbench {
public:
    MockupWorkbench();
    ~MockupWorkbench();
    MockupWorkbench(const MockupWorkbench&) = delete;
    MockupWorkbench& operator=(const MockupWorkbench&) = delete;

    CFrameWnd& Main() { return *m_main; }
    CPanneauExplorateur& Pane() { return *m_pane; }
    CExplorerView* Explorer() const;
    CDicoView* Dictionary() const;

    // The model joins the workspace (explorer entry, dictionary entries) as
    // an open model does; the dictionary lists the logical models.
    void OpenModel(MockupSourceModel& model);
    // The dictionary's payload of an object of the open model (DictionaryItemOf).
    std::vector<BYTE> DictionaryItem(CMessageObject* object);
    // The payload of the explorer's model entry.
    std::vector<BYTE> ExplorerModelItem(MockupSourceModel& model);
    static DROPEFFECT Drag(const std::vector<BYTE>& payload, CWnd& target, CPoint at, DWORD keyState = 0)
    {
        return DragItem(payload, target, at, keyState);
    }

private:
    WorkbenchApplication m_app;
    CFrameWnd* m_main = nullptr; // deletes itself with its window
    std::unique_ptr<CPanneauExplorateur> m_pane;
    std::map<CMessageDoc*, CVrItem*> m_modelItems; // the explorer's entries
};

} // namespace vtest
