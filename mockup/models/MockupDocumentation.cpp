// What a dossier reads of a mock-up's form and controls: the mock-up
// editor's side of the documentation records (objects/mockup/MockupRecords.h),
// answered through CMockupDocumentationHost.

#include "mockup/models/MockupDocumentation.h"

#include "forms/kit/HyperBaseOb.h"
#include "forms/kit/HyperCtrl.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperTracker.h"
#include "forms/objects/BmpBtnOb.h"
#include "forms/views/HyperOleView.h"
#include "mockup/controls/BitmapMAQ.h"
#include "mockup/controls/BtnRteMAQ.h"
#include "mockup/controls/CheckMAQ.h"
#include "mockup/controls/ComboMAQ.h"
#include "mockup/controls/EditCtrlMAQ.h"
#include "mockup/controls/GenOcxMAQ.h"
#include "mockup/controls/ListBoxMAQ.h"
#include "mockup/controls/ListCtrlMAQ.h"
#include "mockup/controls/MLEditMAQ.h"
#include "mockup/controls/RadioMAQ.h"
#include "mockup/controls/SliderMAQ.h"
#include "mockup/controls/SpinnerMAQ.h"
#include "mockup/controls/TabCtrlMAQ.h"
#include "mockup/document/MaquetteDoc.h"
#include "mockup/views/MaquetteView.h"
#include "mockup/views/MaquetteViewOb.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupRecords.h"
#include "foundation/ProjectHost.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <memory>

namespace {

// Turns a mock-up's form and controls into the records a dossier reads, and saves pictures of the
// form. The host's answers at the end check that the document is a mock-up and hand over to the
// functions above them. For a control, the class decides the label and the special fields, and the
// properties shared by all controls are added after that. A mock-up read without a frame is opened
// in a window for its picture, and its tab controls are first set to the pages of the read form.
// Choosing a tab page therefore has to come before saving the picture.
CString WithoutTabs(const CString& text)
{
    CString out = text;
    out.Remove('\t');
    return out;
}

// A procedure's text, TAB characters removed; empty when it is no script.
CString ProcedureOf(const CBoundValue& value) { return value.IsScript() ? WithoutTabs(value.GetValueText()) : CString(); }

// The record gets an association object of its own behind a shared pointer, so it does not point
// into the control or the grid column it was read from.
std::shared_ptr<const CAssocRun> CopyOf(const CAssocRun& association)
{
    auto copy = std::make_shared<CAssocRun>();
    *copy = association;
    return copy;
}

// The type label and what else the class brings; FALSE for a class the
// dossier does not document.
BOOL DescribeClass(CHyperOb& object, CMockupControlFields& fields)
{
    // The default for most classes; the grid, tab control and undocumented branches replace it.
    fields.family = CMockupControlFields::kControl;
    UINT label = 0;
    // IsKindOf and DYNAMIC_DOWNCAST accept derived classes too, and the first match wins. A class
    // derived from another one in this chain has to be tested before its base.
    if (object.IsKindOf(RUNTIME_CLASS(CBitmapMAQ))) {
        // Drawn, not window-backed: still a documented picture.
        label = kIdsControlPicture;
    } else if (object.IsKindOf(RUNTIME_CLASS(CCheckMAQ))) {
        label = kIdsControlCheckBox;
    } else if (auto* radio = DYNAMIC_DOWNCAST(CRadioMAQ, &object)) {
        label = kIdsControlRadioButton;
        radio->GetChoicesText(&fields.items);
    } else if (auto* button = DYNAMIC_DOWNCAST(CBtnRteMAQ, &object)) {
        label = kIdsControlButton;
        fields.gotoPath = button->m_strGotoPath;
        // Slot 8 belongs to the button's action alone. DescribeControl fills slots 0 to 7
        // afterwards and leaves this one as set here.
        fields.procedures[8] = ProcedureOf(button->m_bvAction);
    } else if (object.IsKindOf(RUNTIME_CLASS(CGenOcxMAQ))) {
        label = kIdsControlActiveX;
    } else if (auto* combo = DYNAMIC_DOWNCAST(CComboMAQ, &object)) {
        label = kIdsControlComboBox;
        combo->GetChoicesText(&fields.items);
    } else if (object.IsKindOf(RUNTIME_CLASS(CEditCtrlMAQ))) {
        label = kIdsControlEditBox;
        object.GetText(fields.text);
    } else if (object.IsKindOf(RUNTIME_CLASS(CListBoxMAQ))) {
        label = kIdsControlListBox;
    } else if (auto* grid = DYNAMIC_DOWNCAST(CListCtrlMAQ, &object)) {
        fields.family = CMockupControlFields::kDataGrid;
        label = kIdsControlDataGrid;
        // A grid without columns adds nothing, and a null column is passed over, so positions in
        // fields.columns can differ from the grid's column indexes.
        if (const CMirrorColonnes* columns = grid->GetColumns())
            for (int i = 0; i < columns->GetSize(); ++i)
                if (const CMirrorCol* column = columns->GetColumn(i))
                    fields.columns.push_back({column->GetTitle(), CopyOf(column->GetAssoc())});
    } else if (object.IsKindOf(RUNTIME_CLASS(CMLEditMAQ))) {
        label = kIdsControlMultiEdit;
        object.GetText(fields.text);
    } else if (object.IsKindOf(RUNTIME_CLASS(CSliderMAQ))) {
        label = kIdsControlSlider;
    } else if (object.IsKindOf(RUNTIME_CLASS(CSpinnerMAQ))) {
        label = kIdsControlSpinner;
    } else if (auto* tabs = DYNAMIC_DOWNCAST(CTabCtrlMAQ, &object)) {
        fields.family = CMockupControlFields::kTabControl;
        fields.tabControlId = static_cast<int>(tabs->GetTabControlId());
        CArrayTabButton& list = tabs->GetTabs();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (const CTabButton* tab = list.GetTab(i))
                fields.tabs.push_back({tab->m_strCaption, tab->m_strToolTip, tab->m_nPageId});
        // Returns before the label is loaded: a tab control is recognised by its family, and its
        // typeLabel is left untouched.
        return TRUE;
    } else {
        // The family is set even though the answer is FALSE, so the caller can tell an
        // undocumented class from an object that is no CHyperOb, for which nothing is written.
        fields.family = CMockupControlFields::kNotDocumented;
        return FALSE;
    }
    fields.typeLabel = AfxLoadString(label);
    return TRUE;
}

// The tab control shows the page of that id.
void ShowPage(CTabCtrlOb& tabs, WORD pageId)
{
    // No refresh when the page is already showing.
    if (tabs.m_nCurrentPage == pageId)
        return;
    // The new page is stored before the two refresh calls, so that they find it in place.
    tabs.m_nCurrentPage = pageId;
    tabs.m_bStylePending = TRUE;
    tabs.UpdateTabCtrl();
    tabs.OnUpdate(TRUE, 0);
}

// The tab controls of `shown` show the pages those of `read` show: both
// views hold one file's form, the same objects in the same order.
void ShowSamePages(CHyperRunView& read, CHyperRunView& shown)
{
    const CHyperObArray& from = read.GetObjects();
    const CHyperObArray& to = shown.GetObjects();
    // Stops at the shorter list: with 12 and 10 objects, positions 0 to 9 are compared. A position
    // counts only when both sides hold a tab control.
    for (INT_PTR i = 0; i < from.GetSize() && i < to.GetSize(); ++i) {
        auto* readTabs = DYNAMIC_DOWNCAST(CTabCtrlOb, from.GetAt(i));
        auto* shownTabs = DYNAMIC_DOWNCAST(CTabCtrlOb, to.GetAt(i));
        if (readTabs && shownTabs)
            ShowPage(*shownTabs, readTabs->m_nCurrentPage);
    }
}

// The picture is the form as its window shows it: a mock-up read without a
// window is opened with its frame for it (not activated), showing the pages
// the read form shows, and closed after unless it was open already.
BOOL SaveFormPictureInItsWindow(CMaquetteView& read, const CString& file, const CString& path)
{
    const CMockupFileHost* files = GetMockupFileHost();
    // A mock-up with no file path cannot be opened a second time, so it gets no picture this way.
    if (!files || file.IsEmpty())
        return FALSE;
    // Has to be asked before Open: afterwards the document would be found whether or not it had
    // been open before.
    const BOOL wasOpen = CMaquetteDoc::FindOpen(file) != nullptr;
    auto* shown = dynamic_cast<CMaquetteDoc*>(files->Open(file, FALSE));
    CMaquetteView* view = shown ? shown->GetMaquetteView() : nullptr;
    BOOL saved = FALSE;
    // Without a real window there is nothing to picture; the result stays FALSE, but a document
    // opened here is still closed below.
    if (view && view->GetSafeHwnd()) {
        ShowSamePages(read, *view);
        saved = CMaquetteView::SaveFormPicture(view, path);
    }
    if (shown && !wasOpen) {
        // Opened for the picture only: no question about keeping it in the workspace.
        CProjectHost& workspace = GetProjectHost();
        const BOOL askKeep = workspace.GetProjectAskKeepFile();
        workspace.SetProjectAskKeepFile(FALSE);
        files->Close(shown);
        // Restored right after the close, so that later closes follow the earlier setting again.
        workspace.SetProjectAskKeepFile(askKeep);
    }
    return saved;
}

} // namespace

// The first choice with this cursor id gives the label; an id that is not among the choices gives
// an empty string.
CString mockupdoc::CursorLabel(int cursor)
{
    // The choices of "CursorPointer", as the property box offers them.
    for (const HyperCursorChoice& choice : kHyperCursorChoices)
        if (choice.cursorId == cursor)
            return CObjetMAQEdition::WithoutPrefix(AfxLoadString(choice.stringId));
    return CString();
}

// Counts the neighbouring objects with a value, starting with `object` itself and going forward in
// the view's order. If five objects answer HasValue with yes, yes, yes, no, yes, the first gives
// 3, the second 2, the fourth 0 and the fifth 1. An object without a run view also gives 0.
UINT mockupdoc::CountValueRun(CHyperOb& object)
{
    CHyperRunView* view = RunViewOf(&object);
    if (!view || !object.HasValue())
        return 0;
    const CHyperObArray& objects = view->GetObjects();
    const int at = FindObjectIndex(&objects, &object);
    if (at < 0)
        return 0;
    UINT run = 0;
    for (INT_PTR i = at; i < objects.GetSize(); ++i) {
        auto* next = DYNAMIC_DOWNCAST(CHyperOb, objects.GetAt(i));
        // An entry that is no CHyperOb ends the run just as an object without a value does.
        if (!next || !next->HasValue())
            break;
        ++run;
    }
    return run;
}

// Class-specific fields come first, then the shared ones. Fields for which the control has no
// source keep what the caller passed in, so `fields` should be fresh for each control.
BOOL mockupdoc::DescribeControl(CObject* formObject, CMockupControlFields& fields)
{
    auto* object = DYNAMIC_DOWNCAST(CHyperOb, formObject);
    if (!object || !DescribeClass(*object, fields))
        return FALSE;
    fields.formObject = object;
    fields.code = object->GetObjectCode();
    fields.holderTabControlId = object->m_nTabCtrlId;
    fields.tabPage = object->m_nTabPage;
    fields.hasValue = object->HasValue();
    fields.valueRun = CountValueRun(*object);
    // The stored geometry takes precedence; the drawing rectangle serves only when there is none.
    CRect rect = object->GetGeometry() ? object->GetGeometry()->m_rect : object->GetDrawRect();
    fields.left = rect.left;
    fields.top = rect.top;
    fields.right = rect.right;
    fields.bottom = rect.bottom;
    fields.cursorLabel = CursorLabel(object->m_nCursor);
    // A script deciding it is not run for a dossier: the control counts as shown.
    fields.shownAtRun = !object->m_bvVisible.IsConstant() || object->m_bvVisible.GetLong() != 0;
    // A separate answer from shownAtRun, which looks at the visibility value alone.
    fields.shown = object->IsShown();
    fields.tooltip = object->m_strToolTip;
    fields.helpContextId = static_cast<DWORD>(object->m_nHelpContextId);
    LOGFONT font{};
    // When no font is returned, fontName is left as it was.
    if (object->GetLogFont(&font, TRUE))
        fields.fontName = CString::FromAnsi(font.lfFaceName);
    fields.width = static_cast<DWORD>(object->m_nWidth);
    fields.height = static_cast<DWORD>(object->m_nHeight);
    fields.tag = object->m_strTag;
    // The order here fixes the slot numbers a reader of the record relies on: m_bvInitialize is 0,
    // m_bvMouseUp is 5, m_bvDragDrop is 7. Moving an entry would put its text under another event.
    const CBoundValue* procedures[8] = {&object->m_bvInitialize, &object->m_bvPumpData, &object->m_bvDblClick,
                                        &object->m_bvMouseDown,  &object->m_bvMouseMove, &object->m_bvMouseUp,
                                        &object->m_bvDragOver,   &object->m_bvDragDrop};
    for (int i = 0; i < 8; ++i)
        fields.procedures[i] = ProcedureOf(*procedures[i]);
    // The click script stays out of the numbered slots and has a field of its own.
    fields.valueProcedure = ProcedureOf(object->m_bvClick);
    // Only CHyperCtrl objects carry these two settings; for other controls both fields stay
    // unchanged.
    if (auto* control = DYNAMIC_DOWNCAST(CHyperCtrl, object)) {
        fields.group = control->m_nGroup != 0;
        fields.tabstop = control->m_nTabStop != 0;
    }
    // Without a bound part, the notes, the file and the association are not set, so a reader has
    // to expect an association pointer that is null.
    if (CDataBoundControl* bound = GetBoundControl(object)) {
        fields.annotation = bound->m_annotation.GetText();
        fields.freeText = bound->m_freeText.GetText();
        fields.associatedFile = bound->m_strLinkedFile;
        fields.association = CopyOf(bound->m_assoc);
    }
    return TRUE;
}

// The result says what kind of text the code stands for, and 0 means an unknown code. The kind is
// returned even when the value cannot be read: code 327 without a frame gives kCaractNumber and an
// empty text.
int mockupdoc::GetFormCharacteristic(CMaquetteDoc* doc, WORD code, CString& text)
{
    CHyperOleView* view = doc ? doc->GetFormView() : nullptr;
    auto* form = view ? DYNAMIC_DOWNCAST(CMaquetteViewOb, view->GetFormOb()) : nullptr;
    CHyperFrameOb* frame = view ? view->GetFrameOb() : nullptr;
    // Cleared before the switch, so no text from an earlier call remains, even for an unknown
    // code.
    text.Empty();
    switch (code) {
    case 5: if (form) text = form->m_strLabel; return kCaractText;
    case 7: if (form) text = form->m_annotation.GetText(); return kCaractLongText;
    case 8: if (form) text = form->m_freeText.GetText(); return kCaractLongText;
    case 9: if (form) text = form->m_strLinkedFile; return kCaractFile;
    case 10: if (form) text = form->m_strAuthor; return kCaractText;
    case 25: if (form) text.Format("%u", static_cast<unsigned>(form->m_nVersion)); return kCaractNumber;
    case 327: if (frame) text.Format("%u", static_cast<unsigned>(frame->m_nWidth)); return kCaractNumber;
    case 328: if (frame) text.Format("%u", static_cast<unsigned>(frame->m_nHeight)); return kCaractNumber;
    // Read from the form object directly and not through `form`, so it also works when the form is
    // not a CMaquetteViewOb.
    case 329: if (view && view->GetFormOb()) text = view->GetFormOb()->m_strFormCode; return kCaractText;
    default: return 0;
    }
}

// `index` is the position of the tab, while the control works with page ids. With tabs of page ids
// 4, 7 and 9, index 1 shows page 7.
void mockupdoc::ShowTabPage(CObject* tabControl, int index)
{
    auto* tabs = DYNAMIC_DOWNCAST(CTabCtrlOb, tabControl);
    // Another kind of object or an index out of range leaves the shown page as it is.
    if (!tabs || index < 0 || index >= tabs->GetTabs().GetSize())
        return;
    if (const CTabButton* tab = tabs->GetTabs().GetTab(index))
        ShowPage(*tabs, tab->m_nPageId);
}

// --- The host's answers ----------------------------------------------------------------------

void CMockupDocumentationAnswers::CollectFormObjects(CDocument* doc, CObList& list, BOOL dataBoundOnly) const
{
    if (auto* mockup = dynamic_cast<CMaquetteDoc*>(doc))
        mockup->CollectFormObjects(list, dataBoundOnly);
}

BOOL CMockupDocumentationAnswers::DescribeControl(CDocument* doc, CObject* formObject,
                                                  CMockupControlFields& fields) const
{
    // The document only has to be a mock-up; the description itself is read from formObject alone.
    return dynamic_cast<CMaquetteDoc*>(doc) && mockupdoc::DescribeControl(formObject, fields);
}

int CMockupDocumentationAnswers::GetFormCharacteristic(CDocument* doc, WORD code, CString& text) const
{
    auto* mockup = dynamic_cast<CMaquetteDoc*>(doc);
    // For another kind of document the answer is 0 and `text` is not cleared.
    return mockup ? mockupdoc::GetFormCharacteristic(mockup, code, text) : 0;
}

void CMockupDocumentationAnswers::ShowTabPage(CDocument* doc, CObject* tabControl, int index) const
{
    // Changes the page in the form that was read; SaveFormPicture later carries it over to the
    // window it opens.
    if (dynamic_cast<CMaquetteDoc*>(doc))
        mockupdoc::ShowTabPage(tabControl, index);
}

BOOL CMockupDocumentationAnswers::SaveFormPicture(CDocument* doc, const CString& path) const
{
    auto* mockup = dynamic_cast<CMaquetteDoc*>(doc);
    CMaquetteView* view = mockup ? mockup->GetMaquetteView() : nullptr;
    // Only a mock-up read without a frame takes the way through a second opening; otherwise the
    // picture is taken from the view at hand, and no view gives FALSE.
    if (view && mockup->IsReadWithoutFrame())
        return SaveFormPictureInItsWindow(*view, mockup->GetPathName(), path);
    return view && CMaquetteView::SaveFormPicture(view, path);
}
