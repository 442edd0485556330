/*
 * Lists the model's objects and lets the user edit the annotation, text and associated file of the
 * selected one. Filtering has two stages: Collect gathers objects by type into m_objects, then
 * FillList shows those that pass the text boxes. A change of type or links therefore needs both
 * calls in that order, a change of text box only FillList. The list lines carry the object
 * pointers themselves, so edits act directly on the document's objects. A type filter of 0 stands
 * for every type throughout.
 */
#include "docgen/views/DialogTextesDescriptifs.h"

#include "controls/general/WindowPlacement.h"
#include "controls/libraries/ModelListFillers.h"
#include "dialogs/general/DialogAnnotation.h"
#include "document/MessageDoc.h"
#include "document/ModelTypes.h"
#include "document/TypeRegistryHost.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Entite.h"
#include "objects/relational/Table.h"
#include "platform/core/EventPump.h"
#include "platform/core/Exception.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/WindowDC.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <utility>

namespace {

enum : UINT {
    kIdsNoFile = 5170,
    kIdsKindHeading = 5171,
    kIdsNameHeading = 5172,
    kIdsAllObjectTypes = 5173,
    kIdsReadingObjects = 5174,
};

// The kind the list opens on: the one a model of the kind is mostly made of.
WORD MainTypeOf(WORD modelKind)
{
    // A kind without a case gives 0, so the dialog then opens on every type.
    switch (modelKind) {
    case CMessageDoc::kConceptual: return CEntite::kTypeCode;
    case CMessageDoc::kLogical: return CTable::kTypeCode;
    case CMessageDoc::kProcessing: return CActivite::kTypeCode;
    default: return 0;
    }
}

// The type code of a line of the type combo; 0 for every type.
WORD TypeCodeOf(const CComboBox& combo, int line) { return LOWORD(combo.GetItemData(line)); }

} // namespace

BEGIN_MESSAGE_MAP(CDialogTextesDescriptifs, CDialog)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_TYPE, OnSelchangeType)
    ON_BN_CLICKED(IDC_INCLUDE_LINKS, OnIncludeLinks)
    ON_BN_CLICKED(IDC_WITH_ANNOTATION, OnTextFilter)
    ON_BN_CLICKED(IDC_WITH_TEXT, OnTextFilter)
    ON_BN_CLICKED(IDC_WITH_FILE, OnTextFilter)
    ON_LBN_SELCHANGE(IDC_OBJECTS, OnSelchangeList)
    ON_BN_CLICKED(IDC_ANNOTATION, OnAnnotation)
    ON_BN_CLICKED(IDC_TEXT, OnText)
    ON_BN_CLICKED(IDC_FILE, OnAssociateFile)
END_MESSAGE_MAP()

CDialogTextesDescriptifs::CDialogTextesDescriptifs(CMessageDoc* document, CWnd* parent)
    : CDialog(IDD, parent), m_pDocument(document)
{
    // Loaded here, so a missing picture raises before the dialog has a window. The normal picture
    // is passed again as the third one.
    m_annotationButton.LoadBitmapsOrThrow("ANNOTERU", "ANNOTERD", "ANNOTERU", "ANNOTERDIS");
    m_textButton.LoadBitmapsOrThrow("BLOCNOTEU", "BLOCNOTED", "BLOCNOTEU", "BLOCNOTEDIS");
    m_fileButton.LoadBitmapsOrThrow("WWU", "WWD", "WWU", "WWDIS");
}

BOOL CDialogTextesDescriptifs::OnInitDialog()
{
    CenterWindow();
    CDialog::OnInitDialog();
    // Attached first, because the column offsets below are measured against this list.
    m_list.SubclassDlgItem(IDC_OBJECTS, this);
    auto offset = [&](UINT id) { return HeadingOffset(*this, m_list, id); };
    m_list.m_nKindX = offset(IDC_HEAD_KIND);
    m_list.m_nNameX = offset(IDC_HEAD_NAME);
    m_list.m_nAnnotationX = offset(IDC_HEAD_ANNOTATION);
    m_list.m_nTextX = offset(IDC_HEAD_TEXT);
    m_list.m_nFileX = offset(IDC_HEAD_FILE);
    // The letters only place the columns: their pictures are painted there.
    for (UINT id : {IDC_HEAD_ANNOTATION, IDC_HEAD_TEXT, IDC_HEAD_FILE})
        if (CWnd* head = GetDlgItem(static_cast<int>(id)))
            head->ShowWindow(SW_HIDE);

    CheckDlgButton(IDC_WITH_ANNOTATION, m_bAnnotation);
    CheckDlgButton(IDC_WITH_TEXT, m_bText);
    CheckDlgButton(IDC_WITH_FILE, m_bFile);
    CheckDlgButton(IDC_INCLUDE_LINKS, m_bIncludeLinks);
    // A button whose control can't be attached is skipped, since it has no window to size.
    for (auto [button, id] : {std::pair{&m_annotationButton, IDC_ANNOTATION}, std::pair{&m_textButton, IDC_TEXT},
                              std::pair{&m_fileButton, IDC_FILE}})
        if (button->SubclassDlgItem(id, this))
            button->SizeToContent();
    m_annotationHead.LoadBitmap(14046u);
    m_textHead.LoadBitmap(14045u);
    m_fileHead.LoadBitmap(14047u);

    // A filter that is already set is kept; only 0 is replaced by the main type of the model.
    if (m_wTypeFilter == 0 && m_pDocument)
        m_wTypeFilter = MainTypeOf(m_pDocument->GetModelKind());
    // The order matters: filling the combo can reset the filter to 0, and both the headings and
    // the collection depend on the final value.
    FillTypeCombo();
    ShowTypeFilter();
    Collect();
    FillList();
    return TRUE;
}

void CDialogTextesDescriptifs::OnPaint()
{
    CPaintDC dc(this);
    for (auto [bitmap, id] : {std::pair{&m_annotationHead, IDC_HEAD_ANNOTATION}, std::pair{&m_textHead, IDC_HEAD_TEXT},
                              std::pair{&m_fileHead, IDC_HEAD_FILE}}) {
        // The heading is hidden but still has a rectangle, which gives the place of its picture
        // once converted from screen to client coordinates.
        const CWnd* head = GetDlgItem(static_cast<int>(id));
        if (!head || !bitmap->GetSafeHandle())
            continue;
        CRect rect;
        head->GetWindowRect(&rect);
        ScreenToClient(&rect);
        DrawListBitmap(dc, rect.left, rect.top, *bitmap);
    }
}

// --- The type filter --------------------------------------------------------------------------------

void CDialogTextesDescriptifs::FillTypeCombo()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TYPE));
    if (!combo)
        return;
    combo->ResetContent();
    const CTypeRegistryHost* app = GetTypeRegistryHost();
    // Without a registry, document or model type, the combo holds just the line for every type.
    if (const CModeleType* modelType = app && m_pDocument ? app->GetModeleType(m_pDocument->GetModelKind()) : nullptr)
        FillObjectTypeCombo(*modelType, combo, FALSE, TRUE);
    // Added last, so the index returned stays right even if the combo sorts its lines.
    const int all = combo->AddString(AfxLoadString(kIdsAllObjectTypes));
    combo->SetItemData(all, 0);
    int chosen = all;
    for (int line = 0; line < combo->GetCount(); ++line)
        if (TypeCodeOf(*combo, line) == m_wTypeFilter) {
            chosen = line;
            break;
        }
    combo->SetCurSel(chosen);
    // A type missing from the combo falls back to 0, so that Collect gathers what the selected
    // line says.
    if (chosen == all)
        m_wTypeFilter = 0;
}

// One kind leaves no kind column, and no links to add.
void CDialogTextesDescriptifs::ShowTypeFilter()
{
    const BOOL allTypes = m_wTypeFilter == 0;
    SetDlgItemText(IDC_HEAD_KIND, AfxLoadString(allTypes ? kIdsKindHeading : kIdsNameHeading));
    SetDlgItemText(IDC_HEAD_NAME, allTypes ? AfxLoadString(kIdsNameHeading) : CString());
    m_list.m_bNoKind = !allTypes;
    if (!allTypes) {
        // Cleared along with the box, so returning to every type starts without links.
        m_bIncludeLinks = FALSE;
        CheckDlgButton(IDC_INCLUDE_LINKS, 0);
    }
    if (CWnd* links = GetDlgItem(IDC_INCLUDE_LINKS))
        links->EnableWindow(allTypes);
}

void CDialogTextesDescriptifs::OnSelchangeType()
{
    auto* combo = DYNAMIC_DOWNCAST(CComboBox, GetDlgItem(IDC_TYPE));
    const int line = combo ? combo->GetCurSel() : CB_ERR;
    if (line == CB_ERR)
        return;
    const WORD code = TypeCodeOf(*combo, line);
    // Choosing the current type again skips the costly collection and keeps the list's selection.
    if (code != m_wTypeFilter) {
        m_wTypeFilter = code;
        Collect();
        FillList();
    }
    ShowTypeFilter();
}

void CDialogTextesDescriptifs::OnIncludeLinks()
{
    m_bIncludeLinks = IsDlgButtonChecked(IDC_INCLUDE_LINKS) ? TRUE : FALSE;
    FillTypeCombo();
    Collect();
    FillList();
}

// The boxes don't affect which objects are collected, so m_objects is reused as it is.
void CDialogTextesDescriptifs::OnTextFilter()
{
    m_bAnnotation = IsDlgButtonChecked(IDC_WITH_ANNOTATION) ? TRUE : FALSE;
    m_bText = IsDlgButtonChecked(IDC_WITH_TEXT) ? TRUE : FALSE;
    m_bFile = IsDlgButtonChecked(IDC_WITH_FILE) ? TRUE : FALSE;
    FillList();
}

// --- The list ------------------------------------------------------------------------------------------

void CDialogTextesDescriptifs::Collect()
{
    m_objects.RemoveAll();
    if (!m_pDocument)
        return;
    // With a single type chosen, the link test below is not applied.
    if (m_wTypeFilter != 0) {
        m_pDocument->CollectObjectsOfType(m_wTypeFilter, &m_objects);
        return;
    }
    // GetNext moves the position on before the object is tested, so a skipped object can't stall
    // the loop.
    for (POSITION pos = m_pDocument->GetFirstObjectPosition(); pos;) {
        auto* object = DYNAMIC_DOWNCAST(CMessageObject, m_pDocument->GetNext(pos));
        if (object && (m_bIncludeLinks || !object->IsLink()))
            m_objects.AddTail(object);
    }
}

BOOL CDialogTextesDescriptifs::IsListed(const CMessageObject& object) const
{
    // No box checked means no filter. Otherwise one match is enough: with annotation and file
    // checked, an object having just a file is listed, one having just a text is not.
    if (!m_bAnnotation && !m_bText && !m_bFile)
        return TRUE;
    return (m_bAnnotation && !object.GetAnnotation().IsEmpty()) || (m_bText && !object.GetText().IsEmpty()) ||
           (m_bFile && !object.GetAssociatedFile().IsEmpty());
}

void CDialogTextesDescriptifs::FillList()
{
    // Emptying the list drops the selection, hence the file field is reset and the buttons are
    // updated on both ways out.
    m_list.ResetContent();
    SetDlgItemText(IDC_FILE_NAME, AfxLoadString(kIdsNoFile));
    if (m_objects.IsEmpty()) {
        UpdateButtons();
        return;
    }
    CWaitCursor wait;
    StatusProgressBegin(AfxLoadString(kIdsReadingObjects), m_objects.GetCount());
    // Painting is suspended while lines are added, to avoid a repaint for each one.
    m_list.SendMessage(WM_SETREDRAW, 0, 0);
    for (POSITION pos = m_objects.GetHeadPosition(); pos;) {
        // The cast is unchecked: m_objects must hold nothing but CMessageObject pointers.
        auto* object = static_cast<CMessageObject*>(m_objects.GetNext(pos));
        // The object's address is passed in place of a string, and Selected reads it back as item
        // data. This needs a list box that doesn't store strings.
        if (IsListed(*object))
            m_list.AddString(reinterpret_cast<LPCTSTR>(object));
        // Counts unlisted objects too, because the total given above is that of m_objects.
        StatusProgressStep();
    }
    SharedResumeRedraw(m_list);
    UpdateButtons();
    StatusProgressEnd();
}

CMessageObject* CDialogTextesDescriptifs::Selected() const
{
    const int line = m_list.GetCurSel();
    return line == LB_ERR ? nullptr : static_cast<CMessageObject*>(m_list.GetItemDataPtr(line));
}

void CDialogTextesDescriptifs::UpdateButtons()
{
    const BOOL selected = Selected() != nullptr;
    for (UINT id : {IDC_ANNOTATION, IDC_TEXT, IDC_FILE})
        if (CWnd* button = GetDlgItem(static_cast<int>(id)))
            button->EnableWindow(selected);
}

// The associated file, shortened from the front to fit its field.
void CDialogTextesDescriptifs::ShowFile(const CMessageObject* object)
{
    CWnd* field = GetDlgItem(IDC_FILE_NAME);
    if (!field || !object)
        return;
    // A local copy, since the path is shortened in place and the object must keep the full one.
    CString path = object->GetAssociatedFile();
    if (path.IsEmpty()) {
        field->SetWindowText(AfxLoadString(kIdsNoFile));
        return;
    }
    CRect rect;
    field->GetClientRect(&rect);
    CClientDC dc(field);
    // The width has to be measured in the field's own font; the former font is put back before the
    // device context goes.
    CFont* old = dc.SelectObject(field->GetFont());
    CompactPathForWidth(&dc, rect.Width(), path);
    dc.SelectObject(old);
    field->SetWindowText(path);
}

void CDialogTextesDescriptifs::OnSelchangeList()
{
    if (const CMessageObject* object = Selected())
        ShowFile(object);
    UpdateButtons();
}

void CDialogTextesDescriptifs::RedrawSelectedLine()
{
    const int line = m_list.GetCurSel();
    CRect rect;
    // Just this line is repainted, which keeps the selection and scroll position that FillList
    // would lose.
    if (line != LB_ERR && m_list.GetItemRect(line, &rect) != LB_ERR)
        m_list.InvalidateRect(&rect);
}

// --- The selected object's texts ---------------------------------------------------------------------

void CDialogTextesDescriptifs::EditText(BOOL annotation)
{
    CMessageObject* object = Selected();
    if (!object)
        return;
    CDialogAnnotation editor(this);
    editor.SetText(annotation ? object->GetAnnotation() : object->GetText());
    // The annotation keeps the editor's own caption.
    if (!annotation)
        editor.SetCaptionId(kIdsFreeText);
    // Cancelling leaves the object untouched and not marked as modified.
    if (editor.DoModal() != IDOK)
        return;
    CString text;
    editor.GetText(text);
    if (annotation)
        object->SetAnnotation(text);
    else
        object->SetText(text);
    object->SetModified(TRUE);
    RedrawSelectedLine();
}

void CDialogTextesDescriptifs::OnAnnotation() { EditText(TRUE); }

void CDialogTextesDescriptifs::OnText() { EditText(FALSE); }

void CDialogTextesDescriptifs::OnAssociateFile()
{
    CMessageObject* object = Selected();
    if (!object)
        return;
    // The outcome isn't tested: field and line are refreshed from the object's present state
    // either way.
    object->AssociateFile(this);
    ShowFile(object);
    RedrawSelectedLine();
}
