/*
 * Builds the model, the windows and the drags that mock-up tests run on. MockupSourceModel fills a
 * document through the Add helpers, and MockupWorkbench makes a frame with the explorer pane.
 * OpenModel then enters a model in the workspace project, the application's list and the pane. A
 * drag payload is a tree item serialized by ArchivedItem, which DragItem offers to a target
 * window. The frame host is shared through g_frameHost and lives from the bench's constructor to
 * its destructor.
 */
#include "support/mockup/MockupFixture.h"

#include "document/DocumentHeader.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/conceptual/StateTypes.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/ClePrimaire.h"
#include "objects/relational/PatteCle.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"
#include "platform/core/File.h"
#include "platform/core/GlobalMemory.h"
#include "platform/ui/CommCtrl.h"
#include "platform/ui/View.h"
#include "platform/vrdll/StringIds.h"
#include "workspace/ItemDico.h"
#include "workspace/Project.h"
#include "workspace/VrItem.h"
#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"
#include "workspace/views/PanneauExplorateur.h"
#include "controls/general/DragTreeCtrl.h"

#include <gtest/gtest.h>

#include <cstring>

namespace vtest {

namespace {

CTable* AddTable(CMessageDoc& doc, const char* name)
{
    auto* table = new CTable;
    table->SetName(name);
    doc.AddObject(table);
    return table;
}

CAttribut* AddAttribute(CMessageDoc& doc, CTable* table, const char* name, const char* type, WORD length)
{
    auto* attribute = new CAttribut;
    // The table's name is the prefix, as in CLIENT.NOM, so the table must be named before its
    // attributes are added.
    attribute->SetName(table->GetName() + "." + name);
    attribute->SetTypeText(type);
    attribute->SetLength(length);
    doc.AddObject(attribute);
    EXPECT_GE(table->InsertAttribute(-1, attribute), 0);
    attribute->SetTable(table);
    return attribute;
}

void AddCodedValues(CAttribut* attribute, std::initializer_list<std::pair<const char*, const char*>> values)
{
    for (const auto& [value, meaning] : values)
        attribute->AddCodedValue(new CValeurCodee(value, meaning));
}

// Makes one column for each origin and ties both ends: the column knows its source table and
// origin, and the origin lists the column as derived. The origins must all belong to the one
// source table.
CVueSQL* AddView(CMessageDoc& doc, const char* name, CTable* source, std::initializer_list<CAttribut*> origins,
                 BOOL query)
{
    auto* view = new CVueSQL;
    view->SetName(name);
    doc.AddObject(view);
    view->SetQuery(query);
    for (CAttribut* origin : origins) {
        auto* column = new CAttribut;
        // Keeps what follows the dot, so CLIENT.NOM becomes V_CLIENTS.NOM. Without a dot Find
        // returns -1, and Mid(0) keeps the whole name.
        column->SetName(CString(name) + "." + origin->GetName().Mid(origin->GetName().Find('.') + 1));
        doc.AddObject(column);
        EXPECT_GE(view->InsertAttribute(-1, column), 0);
        column->SetTable(view);
        column->SetSourceTable(source);
        column->SetOriginAttribute(origin);
        origin->InsertDerivedColumn(-1, column);
    }
    // The source table is entered only if it isn't listed yet, which avoids a second entry for it.
    if (view->FindTableCode(source->GetId()) < 0)
        view->InsertTableCode(-1, source);
    source->InsertViewCode(-1, view);
    return view;
}

// The frame's current model view stands for an active diagram of the model.
class CStandInView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// Document and view follow the same pointer: while current is null, neither is reported. The
// const_cast is needed because a const getter hands out a view that callers may change.
class WorkbenchFrameHost : public BubbleFrame {
public:
    CMessageDoc* GetCurrentModelDocument() const override { return current; }
    CView* GetCurrentModelView() const override { return current ? const_cast<CStandInView*>(&view) : nullptr; }
    CMessageDoc* current = nullptr;
    CStandInView view;
};

// The bench's constructor sets this and its destructor deletes it, so only one bench may exist at
// a time.
WorkbenchFrameHost* g_frameHost = nullptr;

std::vector<BYTE> ArchivedItem(const CVrItem& item)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CVrItem&>(item).Serialize(ar);
        // Closing flushes what the archive still buffers; the bytes are read from the file only
        // after that.
        ar.Close();
    }
    return file.Data();
}

} // namespace

MockupSourceModel::MockupSourceModel() : m_doc(std::make_unique<CMessageDoc>())
{
    CMessageDoc& doc = *m_doc;
    doc.SetInteractive(FALSE);
    doc.SetModelKind(CMessageDoc::kLogical);
    doc.SetTitle("Clients");

    // CATEGORIE is built first because CLIENT's CODE_CAT takes its origin from it and the link
    // between the tables needs both.
    categorie = AddTable(doc, "CATEGORIE");
    categorieCode = AddAttribute(doc, categorie, "CODE_CAT", "A", 10);
    categorieLibelle = AddAttribute(doc, categorie, "LIBELLE", "A", 20);
    auto* key = new CClePrimaire;
    key->SetName("CATEGORIE.PK_CATEGORIE");
    doc.AddObject(key);
    // Each relation is entered on both sides: key and table, then key and column.
    key->SetTable(categorie, FALSE);
    categorie->SetPrimaryKey(key, TRUE);
    key->InsertAttribute(-1, categorieCode);
    categorieCode->SetPrimaryKey(key);

    client = AddTable(doc, "CLIENT");
    nom = AddAttribute(doc, client, "NOM", "A", 30);
    actif = AddAttribute(doc, client, "ACTIF", "BOO", 0);
    etat = AddAttribute(doc, client, "ETAT", "A", 1);
    AddCodedValues(etat, {{"A", "Actif"}, {"S", "Suspendu"}});
    pays = AddAttribute(doc, client, "PAYS", "A", 4);
    AddCodedValues(pays, {{"FR", "France"}, {"BE", "Belgique"}, {"CH", "Suisse"}, {"LU", "Luxembourg"}});
    notes = AddAttribute(doc, client, "NOTES", "TXT", 0);
    photo = AddAttribute(doc, client, "PHOTO", "IMG", 0);
    codeCat = AddAttribute(doc, client, "CODE_CAT", "A", 10);
    codeCat->SetOriginAttribute(categorieCode);
    auto* link = new CPatteCle;
    link->SetName("CLIENT.FK_CATEGORIE");
    doc.AddObject(link);
    link->SetFirstEnd(client);
    link->SetSecondEnd(categorie);
    // Both tables list the same link, CLIENT as its first end with 1 and CATEGORIE as its second
    // with 2. The couple then names the columns that match.
    client->InsertReference(-1, link, 1);
    categorie->InsertReference(-1, link, 2);
    link->AddCouple(codeCat, categorieCode);

    rule = new CRegleGestion;
    rule->SetName("R_ACTIF");
    doc.AddObject(rule);

    query = AddView(doc, "Q_CLIENTS", client, {nom, pays}, TRUE);
    sqlView = AddView(doc, "V_CLIENTS", client, {nom, actif, etat}, FALSE);

    group = new CGroupe;
    group->SetName("G_ADRESSE");
    doc.AddObject(group);
    for (CAttribut* member : {nom, pays}) {
        EXPECT_NE(group->InsertItem(-1, member, ""), nullptr);
        // The member records its group too, so membership can be followed from either side.
        member->InsertGroup(-1, group);
    }
}

MockupSourceModel::~MockupSourceModel()
{
    // This runs before m_doc is destroyed, so the project drops the header while it still exists.
    if (m_doc && m_doc->GetHeader())
        GetWorkspaceProject().RemoveModelHeader(m_doc->GetHeader());
}

std::vector<CAttribut*> MockupSourceModel::ClientAttributes() const
{
    return {nom, actif, etat, pays, notes, photo, codeCat};
}

BOOL MockupSourceModel::SaveAs(const std::string& path)
{
    m_path = CString(path.c_str());
    if (!m_doc->OnSaveDocument(m_path))
        return FALSE;
    // The document takes the path only after a successful save; OpenFile compares against this
    // name.
    m_doc->SetPathName(m_path);
    return TRUE;
}

CDocument* WorkbenchApplication::OpenFile(LPCTSTR path, BOOL activate)
{
    (void)activate;
    // Nothing is loaded from disk: the path is compared, ignoring case, with the models already in
    // the list, and null means that none matches.
    for (CMessageDoc* doc : open)
        if (doc->GetPathName().CompareNoCase(path) == 0)
            return doc;
    return nullptr;
}

MockupWorkbench::MockupWorkbench()
{
    m_app.GetObjetTypes().CreateAll(&m_app);
    m_app.GetModelesTypes().CreateAll(&m_app);
    g_frameHost = new WorkbenchFrameHost;
    m_main = new CFrameWnd;
    EXPECT_TRUE(m_main->CreateEx(0, "", "Vandrel", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700), nullptr, 0));
    m_pane = std::make_unique<CPanneauExplorateur>(m_main);
    EXPECT_TRUE(m_pane->Create(CPanneauExplorateur::IDD, m_main));
    m_pane->ShowWindow(SW_SHOW);
    m_pane->MoveWindow(0, 0, 260, 600);
    if (CDicoView* dictionary = Dictionary())
        dictionary->BuildCategoryTable();
}

MockupWorkbench::~MockupWorkbench()
{
    // The models may be gone already (a test declares them after the
    // bench): the pane takes the dictionary's entries with it.
    m_pane->DestroyWindow();
    // The pane's window is destroyed before the pane object, and both go before the frame that is
    // their parent.
    m_pane.reset();
    m_main->DestroyWindow();
    m_main = nullptr;
    delete g_frameHost;
    g_frameHost = nullptr;
}

CExplorerView* MockupWorkbench::Explorer() const { return m_pane->GetExplorerView(); }

CDicoView* MockupWorkbench::Dictionary() const { return m_pane->GetDicoView(); }

void MockupWorkbench::OpenModel(MockupSourceModel& model)
{
    CMessageDoc& doc = model.Doc();
    GetWorkspaceProject().AddModelHeader(doc.GetHeader());
    m_app.open.push_back(&doc);
    // The model opened last becomes the current one; earlier ones stay in the application's list.
    g_frameHost->current = &doc;
    if (CExplorerView* explorer = Explorer())
        m_modelItems[&doc] = explorer->AddModelItem(doc.GetHeader(), TRUE);
    if (CDicoView* dictionary = Dictionary())
        dictionary->UpdateModel(nullptr, 0, FALSE);
}

std::vector<BYTE> MockupWorkbench::DictionaryItem(CMessageObject* object)
{
    CDicoView* dictionary = Dictionary();
    return dictionary ? DictionaryItemOf(*dictionary, object) : std::vector<BYTE>();
}

std::vector<BYTE> DictionaryItemOf(CDicoView& dictionary, CMessageObject* object)
{
    if (!object)
        return {};
    HTREEITEM node = dictionary.FindObjectEntry(object->GetTypeCode(), object->GetName());
    if (!node)
        return {};
    // What the drag of the object's entry carries: its model's entry, or
    // that model's first sub-model.
    CDragTreeCtrl& tree = dictionary.GetTreeCtrl();
    // Expanding comes before the children are asked for, so entries that are added on expansion
    // are found as well.
    tree.Expand(node, TVE_EXPAND);
    HTREEITEM carried = tree.GetChildItem(node);
    if (!carried)
        return {};
    if (HTREEITEM sub = tree.GetChildItem(carried))
        carried = sub;
    const CVrItem* item = dictionary.GetVrItem(carried);
    return item ? ArchivedItem(*item) : std::vector<BYTE>();
}

std::vector<BYTE> MockupWorkbench::ExplorerModelItem(MockupSourceModel& model)
{
    const auto found = m_modelItems.find(&model.Doc());
    // A model that was never opened and one without an explorer item both give an empty payload.
    return found != m_modelItems.end() && found->second ? ArchivedItem(*found->second) : std::vector<BYTE>();
}

DROPEFFECT DragItem(const std::vector<BYTE>& payload, CWnd& target, CPoint at, DWORD keyState)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE | GMEM_ZEROINIT, payload.size());
    // An empty payload skips the copy, since data() may then be null.
    if (!payload.empty())
        std::memcpy(GlobalLock(block), payload.data(), payload.size());
    GlobalUnlock(block);
    COleDataSource source;
    // The data source takes over the block here, so this function doesn't free it.
    source.CacheGlobalData(static_cast<CLIPFORMAT>(RegisterClipboardFormat(AfxLoadString(kIdsTreeItemFormat))), block);
    BYTE modifiers = 0;
    // Mouse flags are translated into the accelerator flags the platform layer takes: MK_SHIFT
    // with MK_CONTROL gives FSHIFT | FCONTROL, and other bits are ignored.
    if (keyState & MK_SHIFT)
        modifiers |= FSHIFT;
    if (keyState & MK_CONTROL)
        modifiers |= FCONTROL;
    AfxSetHeldModifierKeys(modifiers);
    DeliverDragsTo(&target, at);
    const DROPEFFECT effect = source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK);
    // Target and held keys outlast this call, so both are reset; otherwise a later drag would
    // start with the settings of this one.
    DeliverDragsTo(nullptr, CPoint());
    AfxSetHeldModifierKeys(0);
    return effect;
}

} // namespace vtest
