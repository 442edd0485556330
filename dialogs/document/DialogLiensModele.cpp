/*
 * Lists the files that a model, or the active mock-up when there is no document, refers to, shows
 * which are missing, and lets the user remove or redirect the links. Collect gathers them into
 * m_links, one entry per distinct path with a reference for each holder that names it, and the
 * rows of the list carry plain pointers to those entries. CollectAndTest must therefore run before
 * the dialog opens, as VerifyLinks does, and rows must go before their entries. Edits travel from
 * the selected rows through the entries' references to DeleteReference or RepointReference, which
 * choose the model call by the kind of link.
 */
#include "dialogs/document/DialogLiensModele.h"

#include "diagram/CurrentModelHost.h"
#include "diagram/VuePartielle.h"
#include "objects/mockup/MockupLinksHost.h"
#include "objects/mockup/MockupState.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "controls/general/FolderBrowser.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/CommonDialogs.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Resources.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"
#include "platform/vrdll/StringIds.h"
#include "objects/conceptual/SousSchema.h"
#include "objects/conceptual/Message.h"

#include <algorithm>

namespace {

enum : UINT {
    kIdsSelectRows = 35,
    kIdsConfirmDelete = 36,
    kIdsChangePathCaption = 37,
    kIdsSelectOneRow = 38,
    kIdsOnlyOneRow = 39,
    kIdsChangeFileCaption = 40,
    kIdsColumn = 258,
    kStatusBitmap = 25810,
};

// Objects whose detail path names a file of their own: data views, links,
// and mock-ups of a processing model.

// Deleting an object from the list of links follows the model's deletion rule.
constexpr SHORT kDeleteMode = 99;

} // namespace

BEGIN_MESSAGE_MAP(CDialogLiensModele, CDialog)
    ON_CBN_SELCHANGE(IDC_LINK_TYPE, OnLinkTypeChanged)
    ON_BN_CLICKED(IDC_DELETE, OnDeleteLinks)
    ON_BN_CLICKED(IDC_CHANGE_PATH, OnChangePath)
    ON_BN_CLICKED(IDC_CHANGE_FILE, OnChangeFile)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CDialogLiensModele::CDialogLiensModele(UINT linkType, BOOL silent, CWnd* parent, CMessageDoc* document)
    : CDialog(IDD, parent), m_pDocument(document), m_nLinkType(linkType), m_bSilent(silent)
{
}

CDialogLiensModele::~CDialogLiensModele() = default;

// Gives one key to the spellings of a path that differ in case or slashes: "c:\models\a.mcd" and
// "C:/Models/A.mcd" both become "C:/MODELS/A.MCD". The key is for lookup only; the entry keeps the
// path as written.
CString CDialogLiensModele::LinkKey(const CString& path)
{
    CString key = path;
    key.Replace('\\', '/');
    key.MakeUpper();
    return key;
}

CString CDialogLiensModele::RenamedObjectName(const CString& oldName, const CString& newPath)
{
    // What follows the first " : " is kept, separator included: "C:/old/a.mcd : Orders" moved to
    // "D:/b.mcd" becomes "D:/b.mcd : Orders". A name without the separator is replaced whole.
    const int colon = oldName.Find(" : ");
    return colon < 0 ? newPath : newPath + oldName.Mid(colon);
}

INT_PTR CDialogLiensModele::VerifyLinks()
{
    m_nLinkType = kAll;
    // The collection stands first in the test because it must run even when not silent:
    // OnInitDialog only displays what is already in m_links. In silent mode the dialog opens only
    // if a file is missing; a model without links counts as valid.
    if (CollectAndTest() && m_bSilent)
        return IDOK;
    return DoModal();
}

BOOL CDialogLiensModele::CollectAndTest()
{
    // This destroys the entries that list rows may point to, so a filled list has to be emptied
    // first, as Refill does.
    m_links.clear();
    Collect();
    BOOL allValid = TRUE;
    for (auto& [key, entry] : m_links) {
        entry->broken = FileExists(entry->path) ? FALSE : TRUE;
        if (entry->broken)
            allValid = FALSE;
    }
    return allValid;
}

void CDialogLiensModele::AddLink(const CString& path, LinkKind kind, CObject* holder)
{
    // Collect relies on this test and passes on whatever paths the model returns, empty ones
    // included.
    if (path.IsEmpty() || !holder)
        return;
    // The first spelling met becomes the displayed path; later ones only add a reference. One
    // holder can appear twice in an entry, for instance a registration whose detail and reference
    // models are the same file.
    std::unique_ptr<LinkEntry>& entry = m_links[LinkKey(path)];
    if (!entry) {
        entry = std::make_unique<LinkEntry>();
        entry->path = path;
    }
    entry->references.push_back({kind, holder});
}

void CDialogLiensModele::Collect()
{
    if (!m_pDocument) {
        // With a mock-up active: its buttons' targets and its controls' linked files.
        CMockupLinksHost* mockups = GetMockupLinksHost();
        CDocument* mockup = CurrentMockup();
        if (!mockups || !mockup)
            return;
        const UINT type = m_nLinkType;
        for (const CMockupLinksHost::LinkedPath& linked : mockups->CollectLinkedPaths(mockup)) {
            // The host's kinds are compared with, and then cast to, this dialog's LinkKind, so
            // both must keep the same numbering.
            const bool wanted = type == kAll || (type == kButtonTargets && linked.kind == kButtonTarget)
                                || (type == kObjectFiles && linked.kind == kAssociatedFile);
            if (wanted)
                AddLink(linked.path, static_cast<LinkKind>(linked.kind), linked.holder);
        }
        return;
    }
    CDocumentHeader* header = m_pDocument ? m_pDocument->GetHeader() : nullptr;
    if (!header)
        return;
    const UINT type = m_nLinkType;
    const bool all = type == kAll;
    if (all || type == kObjectFiles) {
        AddLink(m_pDocument->GetAssociatedDocumentPath(), kAssociatedFile, m_pDocument);
        for (POSITION pos = m_pDocument->GetSubModels().GetHeadPosition(); pos;)
            if (auto* subModel = dynamic_cast<CVuePartielle*>(m_pDocument->GetSubModels().GetNext(pos)))
                AddLink(subModel->GetLinkedFile(), kAssociatedFile, subModel);
    }
    // One pass over the registrations serves two filters: kSubModels takes the detail and
    // reference paths, kObjectFiles the associated file, and kAll takes the three.
    if (all || type == kSubModels || type == kObjectFiles) {
        for (POSITION pos = header->GetFirstRegistrationPosition(); pos;) {
            CProjectObject* registration = header->GetNextRegistration(pos);
            if (all || type == kSubModels) {
                const WORD code = registration->GetTypeCode();
                // For these types the link gets the kind kObjectFile, so deleting it deletes the
                // object and redirecting it renames the object. For the others the path is only an
                // attribute, which can be cleared or replaced alone.
                const bool namesFile = code == CSousSchema::kTypeCode || code == CRenvoi::kTypeCode ||
                                       (code == CMessageDoc::kMockupTypeCode && m_pDocument->GetModelKind() == CMessageDoc::kProcessing);
                AddLink(registration->GetDetailModelPath(TRUE), namesFile ? kObjectFile : kDetailModel, registration);
                AddLink(registration->GetReferenceModelPath(TRUE), kReferenceModel, registration);
            }
            if ((all || type == kObjectFiles) && registration->GetObject())
                AddLink(registration->GetObject()->GetAssociatedFile(), kAssociatedFile, registration);
        }
    }
    if (all || type == kMockups) {
        // The map stores plain CObject pointers, so the cast picks out the records that carry a
        // path.
        const CMapStringToOb& files = header->GetLinkedFilesByPath();
        for (POSITION pos = files.GetStartPosition(); pos;) {
            CString key;
            CObject* record = nullptr;
            files.GetNextAssoc(pos, key, record);
            if (auto* file = dynamic_cast<CAbonnementModele*>(record))
                AddLink(file->GetPath(), kMockupFile, file);
        }
    }
    if (all || type == kSubscriptions) {
        // The two maps hold the same type of record but need separate kinds, because the header
        // removes and renames subscribers and subscribed models through different calls.
        for (auto [map, kind] : {std::pair{&header->GetSubscriptionRecords(), kSubscribed},
                                 std::pair{&header->GetSubscriberRecords(), kSubscriber}})
            for (POSITION pos = map->GetStartPosition(); pos;) {
                CString key;
                CObject* record = nullptr;
                map->GetNextAssoc(pos, key, record);
                if (auto* model = dynamic_cast<CAbonnementModele*>(record))
                    AddLink(model->GetPath(), kind, model);
            }
    }
}

CListCtrl* CDialogLiensModele::List() const
{
    return DYNAMIC_DOWNCAST(CListCtrl, GetDlgItem(IDC_LINKS));
}

BOOL CDialogLiensModele::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_LINK_TYPE))) {
        std::vector<UINT> types;
        if (m_pDocument) {
            types = {kSubscriptions};
            // Linked mock-up files are offered as a filter for logical models only.
            if (m_pDocument->GetModelKind() == CMessageDoc::kLogical)
                types.push_back(kMockups);
            types.insert(types.end(), {kSubModels, kObjectFiles, kAll});
        } else {
            types = {kAll, kObjectFiles, kButtonTargets};
        }
        for (const UINT id : types) {
            const int index = combo->AddString(AfxLoadString(id));
            // Each id is both the string to show and the filter value. Kept as item data, it lets
            // OnLinkTypeChanged read the filter without depending on the order of the lines.
            combo->SetItemData(index, id);
            if (id == m_nLinkType)
                combo->SetCurSel(index);
        }
    }
    if (CListCtrl* list = List()) {
        // The bitmap is cut into pictures 16 pixels wide, with magenta as the transparent colour;
        // FillList uses picture 0 for a file that exists and 1 for a missing one.
        if (m_images.Create(kStatusBitmap, 16, 0, RGB(255, 0, 255)))
            list->SetImageList(&m_images, LVSIL_SMALL);
        list->InsertColumn(0, AfxLoadString(kIdsColumn), LVCFMT_LEFT, 600);
    }
    FillList();
    return TRUE;
}

void CDialogLiensModele::OnDestroy()
{
    // The list lets go of the pictures before they are destroyed, while the control still exists.
    if (CListCtrl* list = List())
        list->SetImageList(nullptr, LVSIL_SMALL);
    m_images.DeleteImageList();
    CDialog::OnDestroy();
}

void CDialogLiensModele::FillList()
{
    CListCtrl* list = List();
    if (!list)
        return;
    // Rows are appended, so the list must be empty on entry. The stored pointers stay good until
    // the entry is erased or m_links is cleared, because each entry is a separate allocation owned
    // by the map.
    for (auto& [key, entry] : m_links) {
        const int row = list->InsertItem(list->GetItemCount(), entry->path, entry->broken ? 1 : 0);
        list->SetItemData(row, reinterpret_cast<DWORD_PTR>(entry.get()));
    }
}

void CDialogLiensModele::Refill()
{
    // The rows go first: CollectAndTest frees the entries their item data points to.
    if (CListCtrl* list = List())
        list->DeleteAllItems();
    CollectAndTest();
    FillList();
}

void CDialogLiensModele::OnLinkTypeChanged()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_LINK_TYPE));
    if (!combo || combo->GetCurSel() < 0)
        return;
    m_nLinkType = static_cast<UINT>(combo->GetItemData(combo->GetCurSel()));
    Refill();
}

std::vector<int> CDialogLiensModele::SelectedRows() const
{
    std::vector<int> rows;
    if (CListCtrl* list = List())
        for (POSITION pos = list->GetFirstSelectedItemPosition(); pos;)
            rows.push_back(list->GetNextSelectedItem(pos));
    // Ascending order is what callers count on; OnDeleteLinks reverses it to work from the bottom
    // up.
    std::sort(rows.begin(), rows.end());
    return rows;
}

CDialogLiensModele::LinkEntry* CDialogLiensModele::EntryOfRow(int row) const
{
    CListCtrl* list = List();
    return list ? reinterpret_cast<LinkEntry*>(list->GetItemData(row)) : nullptr;
}

CDocument* CDialogLiensModele::CurrentMockup() const
{
    CCurrentModelHost* frame = GetCurrentModelHost();
    CDocument* mockup = frame ? frame->GetCurrentMockup() : nullptr;
    // A document without mock-up state is treated as no mock-up at all, which makes the callers do
    // nothing.
    return MockupStateOf(mockup) ? mockup : nullptr;
}

void CDialogLiensModele::DeleteReference(const LinkReference& reference)
{
    if (!m_pDocument) {
        if (CDocument* mockup = CurrentMockup(); mockup && GetMockupLinksHost())
            GetMockupLinksHost()->SetLinkedPath(mockup, reference.holder, reference.kind, CString());
        return;
    }
    CDocumentHeader* header = m_pDocument ? m_pDocument->GetHeader() : nullptr;
    if (!header)
        return;
    // The holder is a plain CObject, so it is tried as both types; the kind given to it in Collect
    // tells which of the two pointers the case uses.
    auto* record = dynamic_cast<CAbonnementModele*>(reference.holder);
    auto* registration = dynamic_cast<CProjectObject*>(reference.holder);
    switch (reference.kind) {
    case kSubscriber:
        header->RemoveSubscriberModel(record);
        break;
    case kSubscribed:
        header->DropSubscriptionsToModel(record);
        break;
    case kMockupFile:
        if (record)
            header->RemoveLinkedFile(record->GetModelKey(), record->GetPath(), TRUE);
        break;
    case kObjectFile:
        if (registration && registration->GetObject())
            m_pDocument->DeleteObject(registration->GetObject(), kDeleteMode);
        break;
    case kDetailModel:
        // Empty name, code 0 and empty path together detach the detail model; the registration
        // stays.
        header->SetDetailSubModel(registration, CString(), 0, CString());
        break;
    case kReferenceModel:
        header->SetReferenceObject(registration, CString(), CString());
        break;
    case kAssociatedFile:
        // Three sorts of holder share this kind: the document, a sub-model, or a registration
        // standing for its object. For the last two the stored file kind is passed back unchanged,
        // so only the path is cleared.
        if (reference.holder == m_pDocument)
            m_pDocument->SetAssociatedDocumentPath(CString());
        else if (auto* subModel = dynamic_cast<CVuePartielle*>(reference.holder))
            subModel->SetLinkedFile(CString(), subModel->GetLinkedFileKind());
        else if (registration && registration->GetObject())
            registration->GetObject()->SetAssociatedFile(CString(), registration->GetObject()->GetAssociatedFileKind());
        break;
    case kButtonTarget:
        break;
    }
    m_pDocument->SetModifiedFlag(TRUE);
}

// Takes the same branches as DeleteReference, so a new kind of link needs a case in both.
void CDialogLiensModele::RepointReference(const LinkReference& reference, const CString& newPath)
{
    if (!m_pDocument) {
        if (CDocument* mockup = CurrentMockup(); mockup && GetMockupLinksHost())
            GetMockupLinksHost()->SetLinkedPath(mockup, reference.holder, reference.kind, newPath);
        return;
    }
    CDocumentHeader* header = m_pDocument ? m_pDocument->GetHeader() : nullptr;
    if (!header)
        return;
    auto* record = dynamic_cast<CAbonnementModele*>(reference.holder);
    auto* registration = dynamic_cast<CProjectObject*>(reference.holder);
    switch (reference.kind) {
    case kSubscriber:
        header->RenameSubscriberModel(record, newPath);
        break;
    case kSubscribed:
        header->RenameSubscribedModel(record, newPath);
        break;
    case kMockupFile:
        header->RenameLinkedFile(record, newPath);
        break;
    case kObjectFile:
        if (registration) {
            if (CMessageObject* object = registration->GetObject()) {
                // The old name has to be copied before SetName, since RenameRegistration needs it
                // to find the entry to rename.
                const CString oldName = object->GetName();
                object->SetName(RenamedObjectName(oldName, newPath));
                header->RenameRegistration(object, oldName);
            }
            // The sub-model's name and code are passed back as they are, so only the path changes.
            header->SetDetailSubModel(registration, registration->GetDetailSubModelName(),
                                      registration->GetDetailSubModelCode(), newPath);
            registration->SetDetailModelPath(newPath, TRUE);
            // The object's name contains the path, so the views are told to refresh after it
            // changes.
            m_pDocument->UpdateAllViews(nullptr);
        }
        break;
    case kDetailModel:
        if (registration)
            header->SetDetailSubModel(registration, registration->GetDetailSubModelName(),
                                      registration->GetDetailSubModelCode(), newPath);
        break;
    case kReferenceModel:
        if (registration)
            header->SetReferenceObject(registration, registration->GetReferenceObjectName(), newPath);
        break;
    case kAssociatedFile:
        if (reference.holder == m_pDocument)
            m_pDocument->SetAssociatedDocumentPath(newPath);
        else if (auto* subModel = dynamic_cast<CVuePartielle*>(reference.holder))
            subModel->SetLinkedFile(newPath, subModel->GetLinkedFileKind());
        else if (registration && registration->GetObject())
            registration->GetObject()->SetAssociatedFile(newPath, registration->GetObject()->GetAssociatedFileKind());
        break;
    case kButtonTarget:
        break;
    }
    m_pDocument->SetModifiedFlag(TRUE);
}

void CDialogLiensModele::OnDeleteLinks()
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        AfxMessageBox(AfxLoadString(kIdsSelectRows), MB_OK);
        return;
    }
    if (AfxMessageBox(AfxLoadString(kIdsConfirmDelete), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Working from the highest row down keeps the remaining indexes right: with rows 2 and 5
    // selected, removing 5 first leaves 2 in place, while removing 2 first would turn 5 into 4.
    std::reverse(rows.begin(), rows.end());
    // Objects go last, once each: another selected row may still name their registration.
    std::vector<LinkReference> objects;
    for (const int row : rows)
        if (LinkEntry* entry = EntryOfRow(row))
            for (const LinkReference& reference : entry->references) {
                if (reference.kind != kObjectFile)
                    DeleteReference(reference);
                else if (std::none_of(objects.begin(), objects.end(),
                                      [&](const LinkReference& r) { return r.holder == reference.holder; }))
                    objects.push_back(reference);
            }
    for (const LinkReference& reference : objects)
        DeleteReference(reference);
    CListCtrl* list = List();
    for (const int row : rows)
        if (LinkEntry* entry = EntryOfRow(row)) {
            // The key is computed while the entry still exists, and the row goes before the entry
            // it points to. The list needs no test of its own, as EntryOfRow returns null without
            // one.
            const CString key = LinkKey(entry->path);
            list->DeleteItem(row);
            m_links.erase(key);
        }
}

void CDialogLiensModele::OnChangePath()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) {
        AfxMessageBox(AfxLoadString(kIdsSelectRows), MB_OK);
        return;
    }
    CFolderBrowser browser;
    browser.m_strCaption = AfxLoadString(kIdsChangePathCaption);
    if (!browser.Browse(this))
        return;
    CString folder = browser.m_strPath;
    // The separator is added only when missing: "D:/Models" and "D:/Models/" both give
    // "D:/Models/a.mcd" for a file a.mcd.
    if (folder.IsEmpty() || !IsPathSeparator(folder[folder.GetLength() - 1]))
        folder += '/';
    for (const int row : rows) {
        LinkEntry* entry = EntryOfRow(row);
        if (!entry)
            continue;
        // The file keeps its name as the model wrote it.
        const CString newPath = folder + GetFileNamePart(entry->path);
        for (const LinkReference& reference : entry->references)
            RepointReference(reference, newPath);
    }
    // Entries are still keyed and tested by their old paths at this point; gathering again also
    // joins rows that now name the same file.
    Refill();
}

void CDialogLiensModele::OnChangeFile()
{
    const std::vector<int> rows = SelectedRows();
    if (rows.size() != 1) {
        // No selection and several rows get different messages.
        AfxMessageBox(AfxLoadString(rows.empty() ? kIdsSelectOneRow : kIdsOnlyOneRow), MB_OK);
        return;
    }
    LinkEntry* entry = EntryOfRow(rows[0]);
    if (!entry)
        return;
    CFileDialog dialog(TRUE, "MCD", nullptr, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY,
                       AfxLoadString(kIdsModelOrFileFilter), this);
    const CString title = AfxLoadString(kIdsChangeFileCaption);
    // The dialog structure holds bare pointers to the title and folder texts, so both strings must
    // live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    const CString folder = GetDefaultDirectory();
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return;
    // Unlike OnChangePath, this replaces the whole path, file name included, which is why a single
    // row is required.
    const CString newPath = dialog.GetPathName();
    if (newPath.IsEmpty())
        return;
    for (const LinkReference& reference : entry->references)
        RepointReference(reference, newPath);
    // Records of the header may have merged under the new path: gather again
    // rather than keep holders that may be gone.
    Refill();
}
