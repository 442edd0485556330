/*
 * Ties a mock-up control to the model object it shows and keeps the result in m_assoc.
 * SetDataSource picks a Bind method by the object's type code; that method fills the association
 * and reports the use to the document, and the naming norm then gives the control its code. The
 * property descriptors are built over the same association, so UpdateBoundBefore looks for changes
 * by comparing it with m_nAppliedLength and m_nRegisteredSourceId. Code that changes the length or
 * the source itself has to keep those two in step. View and document are looked up at each use and
 * may be missing.
 */
#include "mockup/controls/BoundControl.h"

#include "dialogs/general/SmallEntryDialogs.h"
#include "document/MessageDoc.h"
#include "forms/kit/HyperViewOb.h"
#include "forms/views/HyperRunView.h"
#include "forms/views/PropertyBox.h"
#include "foundation/DataItem.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryHost.h"
#include "mockup/controls/ControlSite.h"
#include "mockup/controls/PropMAQ.h"
#include "mockup/controls/MaquetteGroupInfo.h"
#include "objects/conceptual/Groupe.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/mockup/NormeMaq.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"

#include "platform/core/Archive.h"
#include "platform/core/MessageBox.h"
#include "platform/ui/Dialog.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <memory>

namespace {

// The names the starting values of a naming give.
constexpr const char* kDefaultSource = "Source";
constexpr const char* kDefaultConceptual = "Conceptuel";
constexpr const char* kDefaultLogical = "Logique";
// A naming that never finds a free code stops here rather than loop.
constexpr int kMaxNamingTries = 100000;

CMessageObject* AsModelObject(CObject* object) { return DYNAMIC_DOWNCAST(CMessageObject, object); }

// Gives 0 for null and for an object that is not a model object, which SetDataSource then sends to
// its default case.
int TypeCodeOf(CObject* object)
{
    const CMessageObject* model = AsModelObject(object);
    return model ? model->GetTypeCode() : 0;
}

// The text the dictionary shows for the kind; the object's own kind text
// when no dictionary answers.
CString SourceKindLabel(CMessageObject* object)
{
    CString label = GetDictionaryHost().GetDictionaryKindLabel(object->GetTypeCode());
    if (label.IsEmpty() && object->GetKindLabelId() != 0)
        label = AfxLoadString(object->GetKindLabelId());
    return label;
}

// The rule's logical text, its conceptual text when that is empty.
CString RuleTextOf(CRegleGestion* rule)
{
    CString text;
    rule->GetLogicalText(text, FALSE, nullptr);
    if (text.IsEmpty())
        rule->GetConceptualText(text, FALSE, nullptr);
    return text;
}

// The text shared by every "Obligatoire" descriptor: the choice has no text
// of its own on the control.
CString& MandatoryText()
{
    static CString text;
    return text;
}

} // namespace

CDataBoundControl* GetBoundControl(CObject* object) { return object ? dynamic_cast<CDataBoundControl*>(object) : nullptr; }

CGroupInfo* NewMockupGroupInfo() { return new CMaquetteGroupInfo; }

// --- Hooks: the reference's answers ----------------------------------------------------------

void CDataBoundControl::ApplySourceText(CObject* dropped, CObject* described) { (void)dropped, (void)described; }

// Does nothing by default. ClearDataSource calls it once the association fields are reset, so an
// override already finds the control without a source.
void CDataBoundControl::ClearSourceText() {}

// Multiplies the length by 9 for numbers, dates and booleans and by 7 for the rest: a length of 20
// gives 180 for a number and 140 for a text. The answer -1 tells FitWidthToLength to leave the
// width alone.
int CDataBoundControl::GetFittedWidth(int length, int category) const
{
    // An item without a length (a number, a date) keeps the control's width: a
    // width of 0 would leave a control nobody can see or pick.
    if (length <= 0)
        return -1;
    const BOOL wide = category == CAssocRun::kCategoryNumeric || category == CAssocRun::kCategoryDateTime ||
                      category == CAssocRun::kCategoryBoolean;
    return length * (wide ? 9 : 7);
}

// --- Shared routines ---------------------------------------------------------------------------

CMockupViewSite* CDataBoundControl::GetMockupView() const
{
    // The site is an interface of the view, reached by a cast across its bases: a missing view or
    // a view of another class gives null, which the callers have to test.
    return dynamic_cast<CMockupViewSite*>(RunViewOf(&GetBoundObject()));
}

CMockupDocumentSite* CDataBoundControl::GetMockupDocument() const
{
    CHyperRunView* view = RunViewOf(&GetBoundObject());
    return view ? dynamic_cast<CMockupDocumentSite*>(view->GetDocument()) : nullptr;
}

CMessageDoc* CDataBoundControl::GetSourceModel() const
{
    CMockupDocumentSite* doc = GetMockupDocument();
    return doc ? doc->FindSourceModel(FALSE) : nullptr;
}

// Callers pass kReferentUsed when an id enters the association and kReferentUnused when it leaves;
// without a mock-up document nothing is reported.
void CDataBoundControl::AddReferent(DWORD kind, int id)
{
    if (CMockupDocumentSite* doc = GetMockupDocument())
        doc->AddObjectReferent(kind, static_cast<LONG>(id));
}

BOOL CDataBoundControl::ResizesControls() const
{
    // No mock-up view counts as the option being off.
    const CMockupViewSite* view = GetMockupView();
    return view && view->IsResizeControls();
}

BOOL CDataBoundControl::AppliesNamingNorm() const
{
    const CMockupViewSite* view = GetMockupView();
    return view && view->IsApplyNamingNorm();
}

// Moves the right side and leaves the left one where it is. The width is raised to 0 if negative,
// then cut at the form's right edge: a left side of 300 and a width of 200 in a form 400 wide give
// a width of 100.
void CDataBoundControl::SetControlWidth(int width)
{
    CHyperOb& object = GetBoundObject();
    CRect rect = object.GetDrawRect();
    width = std::max(width, 0);
    // A control a drop is placing keeps its width: the drop then moves the
    // whole set inside the form.
    CMockupViewSite* mockupView = GetMockupView();
    const BOOL placing = mockupView && mockupView->GetCreatedObjects().Find(&object);
    if (CHyperRunView* view = RunViewOf(&object); view && view->GetFormOb() && !placing) {
        const LONG formWidth = view->GetFormOb()->GetFormSize().cx;
        // A control that starts at or beyond the form's edge is not cut, as the room left would be
        // 0 or negative.
        if (formWidth > rect.left && rect.left + width > formWidth)
            width = formWidth - rect.left;
    }
    // The sum is made in 64 bits, so a large left side plus a large width cannot overflow before
    // ClampSide brings it into range.
    rect.right = CHyperOb::ClampSide(static_cast<long long>(rect.left) + width);
    object.SetPosition(&rect);
}

void CDataBoundControl::FitWidthToLength()
{
    // Two characters' worth of a short item would show one clipped
    // character of the text: the text's own width wins.
    const int width = GetFittedWidth(m_assoc.m_nLength, m_assoc.m_nDataTypeCategory);
    // A length of 3 in a text item gives 21; if the text shown takes 60, the control gets 60.
    if (width >= 0)
        SetControlWidth(std::max(width, GetShownTextWidth()));
}

void CDataBoundControl::SetBoundToolTip(const CString& text) { GetBoundObject().m_strToolTip = CutToolTip(text); }

void CDataBoundControl::SetDocumentModified()
{
    // A document found here means that the view and its document exist, so the chain below needs
    // no test of its own.
    if (GetMockupDocument())
        RunViewOf(&GetBoundObject())->GetDocument()->SetModifiedFlag(TRUE);
}

CString CDataBoundControl::CutToolTip(const CString& text)
{
    if (text.GetLength() <= kToolTipMaxLength)
        return text;
    // The dots add three characters to the cut, so kToolTipCutLength and kToolTipMaxLength have to
    // be changed together if the result is to stay within the maximum.
    return text.Left(kToolTipCutLength) + "...";
}

int CDataBoundControl::CategoryOfDataType(int code)
{
    if (code >= 365 && code <= 368)
        return CAssocRun::kCategoryAlpha;
    if (code >= 369 && code <= 375)
        return CAssocRun::kCategoryNumeric;
    if (code >= 376 && code <= 378)
        return CAssocRun::kCategoryDateTime;
    // 381 lies inside the range 379 to 387 tested below, so it has to be picked out first.
    if (code == 381)
        return CAssocRun::kCategoryBoolean;
    if (code >= 379 && code <= 387)
        return CAssocRun::kCategoryOther;
    // Codes outside 365 to 387 end here, among them the 0 that DescribeSourceFields passes when
    // there is no data item.
    return CAssocRun::kCategoryNone;
}

CString CDataBoundControl::CategoryLabel(int category)
{
    // The category serves as an offset from the first label's id, so a value out of range is
    // caught here before it could load a neighbouring string.
    if (category <= CAssocRun::kCategoryNone || category > CAssocRun::kCategoryOther)
        return AfxLoadString(kIdsPropMaqNone);
    return AfxLoadString(kIdsMaqFirstCategory + static_cast<UINT>(category));
}

// Gives the text that AppendFormatChoices lists with value 0 for the same category. The two have
// to agree, because DescribeSourceFields stores this text together with format code 0.
CString CDataBoundControl::StandardFormatText(int category)
{
    switch (category) {
    case CAssocRun::kCategoryNumeric:
        return AfxLoadString(kIdsMaqFirstNumericFormat);
    case CAssocRun::kCategoryDateTime:
        return AfxLoadString(kIdsMaqFirstDateFormat);
    case CAssocRun::kCategoryBoolean:
        return AfxLoadString(kIdsMaqFormatTrueFalse);
    default:
        return AfxLoadString(kIdsMaqFormatStandard);
    }
}

// The number equals the count of choices AppendFormatChoices adds for the category: values 0 to 5
// for a number give 6, values 0 to 6 for a date give 7. It has to stay below 10, since
// CreateBoundProperty turns it into a single digit character.
int CDataBoundControl::OwnFormatNumber(int category)
{
    switch (category) {
    case CAssocRun::kCategoryNumeric:
        return 6;
    case CAssocRun::kCategoryDateTime:
        return 7;
    case CAssocRun::kCategoryBoolean:
        return 3;
    default:
        return 1;
    }
}

void CDataBoundControl::AppendFormatChoices(CPropComboMAQ& combo, int category)
{
    switch (category) {
    case CAssocRun::kCategoryNumeric:
        // The offset does double duty: it selects the string, so the ids of these formats must
        // follow one another, and it is the value stored as the format code.
        for (int i = 0; i <= 5; ++i)
            combo.AddChoiceId(kIdsMaqFirstNumericFormat + static_cast<UINT>(i), i);
        break;
    case CAssocRun::kCategoryDateTime:
        for (int i = 0; i <= 6; ++i)
            combo.AddChoiceId(kIdsMaqFirstDateFormat + static_cast<UINT>(i), i);
        break;
    case CAssocRun::kCategoryBoolean:
        // "1 - Vrai/Faux" is the boolean default, value 0, and comes first.
        combo.AddChoiceId(kIdsMaqFormatTrueFalse, 0);
        combo.AddChoiceId(kIdsMaqFormatYesNo, 1);
        combo.AddChoiceId(kIdsMaqFormatActive, 2);
        break;
    default:
        combo.AddChoiceId(kIdsMaqFormatStandard, 0);
        break;
    }
}

// --- Archive ------------------------------------------------------------------------------------

void ResolveLinkedFilePaths(const CString& reference, CString& full, CString& relative)
{
    // The relative path is tried first, so a mock-up moved together with its linked file finds the
    // file at its new place even if the old one still exists. When that fails and the full path
    // leads to a file, the relative path is rebuilt from the full one.
    const CString resolved = ResolveRelativePath(reference, relative);
    if (!resolved.IsEmpty() && FileExists(resolved))
        full = resolved;
    else if (!full.IsEmpty() && FileExists(full))
        relative = MakeRelativePath(reference, full);
    else
        full = resolved;
}

// The annotation comes before the association in the archive; changing the order would make
// existing files unreadable.
void CDataBoundControl::SerializeAnnotationAndAssoc(CArchive& ar)
{
    m_annotation.Serialize(ar);
    m_assoc.Serialize(ar);
}

void CDataBoundControl::SerializeTextsAndFile(CArchive& ar)
{
    m_freeText.Serialize(ar);
    if (ar.IsStoring()) {
        // Worked out again at each save from the path of the archive being written, so a mock-up
        // saved into another folder gets a relative path that fits that folder.
        m_strLinkedFileRelative = MakeRelativePath(CMessageDoc::GetArchivePath(ar), m_strLinkedFile);
        ar << m_strLinkedFile << m_strLinkedFileRelative;
    } else {
        ar >> m_strLinkedFile >> m_strLinkedFileRelative;
    }
}

void CDataBoundControl::ResolveLinkedFile(CArchive& ar)
{
    ResolveLinkedFilePaths(CMessageDoc::GetArchivePath(ar), m_strLinkedFile, m_strLinkedFileRelative);
    // What was loaded counts as already applied and registered. Without these two lines the first
    // update would take the loaded values for changes, report the previous source id as unused
    // and, with the option on, resize the control.
    m_nAppliedLength = m_assoc.m_nLength;
    m_nRegisteredSourceId = m_assoc.m_nSourceId;
}

void CDataBoundControl::SerializeBound(CArchive& ar)
{
    SerializeAnnotationAndAssoc(ar);
    // Earlier files hold the annotation and the association alone; reading the texts from them
    // would consume the data that follows.
    if (ar.GetFileVersion() >= CAssocRun::kFirstVersionWithRuleText)
        SerializeTextsAndFile(ar);
    // Needed for the earlier files too, as this call also sets the applied length and the
    // registered source.
    if (ar.IsLoading())
        ResolveLinkedFile(ar);
}

void CDataBoundControl::CopyBoundFrom(const CDataBoundControl& other)
{
    m_annotation = other.m_annotation;
    m_freeText = other.m_freeText;
    m_strLinkedFile = other.m_strLinkedFile;
    m_strLinkedFileRelative = other.m_strLinkedFileRelative;
    m_assoc.CopyFrom(other.m_assoc);
}

// --- Properties ----------------------------------------------------------------------------------

void CDataBoundControl::AppendBoundProperties(CObArray& list, int context)
{
    // The table fixes the order in which the descriptors enter the list. An id for which
    // CreateProperty answers null is left out, so a control can do without some of them.
    static constexpr UINT kOrder[] = {
        kIdsPropMaqSource,       kIdsPropMaqSourceKind,   kIdsPropMaqAnnotation,     kIdsPropMaqFreeText,
        kIdsPropMaqLinkedFile,   kIdsPropMaqMandatory,    kIdsPropMaqDataType,       kIdsPropMaqLength,
        kIdsPropMaqPrecision,    kIdsPropMaqFormat,       kIdsPropMaqDefaultValue,   kIdsPropMaqMinimumValue,
        kIdsPropMaqMaximumValue, kIdsPropMaqValidationRule, kIdsPropMaqRuleText,
    };
    CHyperOb& object = GetBoundObject();
    for (UINT id : kOrder)
        if (CPropOb* prop = object.CreateProperty(id, context))
            list.Add(prop);
}

// Makes a new descriptor over one field of the association, or null for an id it does not know. A
// context of 0 leaves the choice lists empty; any other value fills them. The descriptor is
// allocated for the caller, and UpdateBoundAfter deletes the one it asks for.
CPropOb* CDataBoundControl::CreateBoundProperty(UINT propId, int context)
{
    const BOOL fill = context != 0;
    CAssocRun& a = m_assoc;
    auto choice = [](int& value, CString& text, UINT id) { return new CPropComboMAQ(value, text, id); };
    switch (propId) {
    case kIdsPropMaqMandatory: {
        // The text is shared, so whatever an earlier descriptor left in it is emptied first.
        MandatoryText().Empty();
        CPropComboMAQ* prop = choice(a.m_bMandatory, MandatoryText(), propId);
        if (fill) {
            prop->AddChoiceId(kIdsChoiceNo, 0);
            prop->AddChoiceId(kIdsChoiceYes, 1);
        }
        return prop;
    }
    case kIdsPropMaqAnnotation:
        return new CPropAnnot(m_annotation, propId);
    case kIdsPropMaqFreeText:
        return new CPropFreeText(m_freeText, propId);
    case kIdsPropMaqLinkedFile:
        return new CPropLinkedFile(m_strLinkedFile, propId);
    case kIdsPropMaqSource: {
        CPropComboMAQ* prop = choice(a.m_nSourceId, a.m_strSourceName, propId);
        prop->m_nEditorCtrl = kPropEditorChoice;
        prop->m_nButtonCaption = kIdsPropMaqAssocButton;
        if (fill) {
            prop->AddChoiceId(kIdsPropMaqNone, 0);
            // The list offers no source and the present one, not every object of the model.
            if (a.m_nSourceId != 0)
                prop->AddChoice(a.m_strSourceName, a.m_nSourceId);
        }
        return prop;
    }
    case kIdsPropMaqSourceKind: {
        CPropComboMAQ* prop = choice(a.m_nKind, a.m_strKindLabel, propId);
        if (fill) {
            // The kind follows from the source, so the list holds just the present one.
            if (a.m_nKind == CAssocRun::kKindNone)
                prop->AddChoiceId(kIdsPropMaqNone, 0);
            else
                prop->AddChoice(a.m_strKindLabel, a.m_nKind);
        }
        return prop;
    }
    case kIdsPropMaqDataType: {
        CPropComboMAQ* prop = choice(a.m_nDataTypeCategory, a.m_strDataTypeLabel, propId);
        if (fill)
            for (int i = CAssocRun::kCategoryNone; i <= CAssocRun::kCategoryOther; ++i)
                prop->AddChoiceId(kIdsMaqFirstCategory + static_cast<UINT>(i), i);
        return prop;
    }
    case kIdsPropMaqFormat: {
        // Without choices to fill, the stored format text is used as it stands and gets no number.
        if (!fill)
            return choice(a.m_nFormatCode, a.m_strFormatText, propId);
        // The choices first: a format of the source's own takes its number
        // in the association before the descriptor copies the text.
        CPropComboMAQ scratch(a.m_nFormatCode, a.m_strFormatText, propId);
        AppendFormatChoices(scratch, a.m_nDataTypeCategory);
        CString& own = a.m_strFormatText;
        // A text that matches none of the standard choices is taken for the source's own format.
        const BOOL isOwn = !own.IsEmpty() && !scratch.HasChoiceText(own);
        if (isOwn) {
            const char digit = static_cast<char>('0' + OwnFormatNumber(a.m_nDataTypeCategory));
            // A head such as "x - " has its dash at index 2, so only the first character is
            // replaced: "x - 99.9" on a numeric control becomes "6 - 99.9". A bare "99.9" gets the
            // whole head put in front and ends the same. On the next call the dash is found again,
            // so heads do not pile up.
            if (own.GetLength() >= 3 && own[2] == '-') {
                own.SetAt(0, digit);
            } else {
                CString head;
                head.Format("%c - ", digit);
                own = head + own;
            }
        }
        CPropComboMAQ* prop = choice(a.m_nFormatCode, a.m_strFormatText, propId);
        AppendFormatChoices(*prop, a.m_nDataTypeCategory);
        if (isOwn)
            prop->AddChoice(own, CAssocRun::kOwnFormatCode);
        return prop;
    }
    case kIdsPropMaqLength:
        return new CPropInt(a.m_nLength, propId, FALSE, 0, 0);
    case kIdsPropMaqPrecision:
        return new CPropInt(a.m_nPrecision, propId, FALSE, 0, 0);
    case kIdsPropMaqDefaultValue:
        return new CPropStr(a.m_strDefaultValue, propId, FALSE, 0);
    case kIdsPropMaqMinimumValue:
        return new CPropStr(a.m_strMinimumValue, propId, FALSE, 0);
    case kIdsPropMaqMaximumValue:
        return new CPropStr(a.m_strMaximumValue, propId, FALSE, 0);
    case kIdsPropMaqValidationRule: {
        CPropComboMAQ* prop = choice(a.m_nRuleId, a.m_strRuleName, propId);
        if (fill) {
            prop->AddChoiceId(kIdsPropMaqNone, 0);
            if (a.m_nRuleId != 0)
                prop->AddChoice(a.m_strRuleName, a.m_nRuleId);
        }
        return prop;
    }
    case kIdsPropMaqRuleText:
        return new CPropTexteRegleValid(a.m_ruleText, propId);
    default:
        return nullptr;
    }
}

// --- Update and run mode ---------------------------------------------------------------------------

void CDataBoundControl::UpdateBoundBefore()
{
    if (m_assoc.m_nLength != m_nAppliedLength) {
        // Recorded even when resizing is off, so that turning the option on later does not resize
        // the control for an old change.
        m_nAppliedLength = m_assoc.m_nLength;
        if (ResizesControls())
            FitWidthToLength();
    }
    if (m_nRegisteredSourceId != m_assoc.m_nSourceId) {
        // The former id survives only in m_nRegisteredSourceId, so it has to be reported before
        // that field is renewed.
        AddReferent(kReferentUnused, m_nRegisteredSourceId);
        // Reported once: left as it was, every later update would repeat it.
        m_nRegisteredSourceId = m_assoc.m_nSourceId;
    }
}

// Renews the format descriptor in the property box, because another data type brings other
// formats: six for a number, three for a boolean. It gives up quietly when the box has no window,
// shows another object or does not list the format.
void CDataBoundControl::UpdateBoundAfter()
{
    CMockupViewSite* view = GetMockupView();
    CPropertyBox* box = view ? view->GetMockupPropertyBox() : nullptr;
    if (!box || !box->GetSafeHwnd())
        return;
    // Only the list of this control: another object's list must keep its own descriptors.
    CHyperOb& object = GetBoundObject();
    if (box->GetEditedObject() != &object)
        return;
    CPropObArray* list = box->GetPropList();
    const int index = list ? box->FindProperty(kIdsPropMaqFormat) : -1;
    auto* shown = index >= 0 ? DYNAMIC_DOWNCAST(CPropComboMAQ, list->GetAt(index)) : nullptr;
    if (!shown)
        return;
    // The shown descriptor takes a fresh one's choices and value in place:
    // the box keeps pointers to the descriptor it shows.
    std::unique_ptr<CPropOb> made(object.CreateProperty(kIdsPropMaqFormat, TRUE));
    auto* fresh = DYNAMIC_DOWNCAST(CPropComboMAQ, made.get());
    if (!fresh)
        return;
    // The array holds plain pointers and RemoveAll drops them without freeing what they point to,
    // so each choice is deleted first.
    for (int i = 0; i < shown->m_choices.GetSize(); ++i)
        delete shown->m_choices.GetAt(i);
    shown->m_choices.RemoveAll();
    for (int i = 0; i < fresh->m_choices.GetSize(); ++i) {
        const CPropComboList::Choice* choice = fresh->m_choices.GetChoice(i);
        // Text and number are copied into a new choice, since the fresh descriptor is destroyed
        // when this method returns.
        shown->AddChoice(choice->m_strText, choice->m_nData);
    }
    shown->m_nValue = fresh->m_nValue;
    shown->m_strText = fresh->m_strText;
}

void CDataBoundControl::ShowRuleOnRightClick(int button)
{
    CHyperRunView* view = RunViewOf(&GetBoundObject());
    if (button != 2 || !view || view->IsDesignMode() || m_assoc.m_ruleText.IsEmpty())
        return;
    CDialogRegleValidation dialog(view);
    dialog.m_strText = m_assoc.m_ruleText.GetText();
    // Reference markers are taken out when a source model is found; otherwise the text is shown as
    // it was stored.
    if (GetSourceModel())
        dialog.m_strText = CMessageDoc::StripReferenceMarkers(dialog.m_strText);
    dialog.DoModal();
}

// --- Binding ------------------------------------------------------------------------------------------

void CDataBoundControl::SetDataSource(CObject* modelObject, BOOL keep)
{
    SetDocumentModified();
    CHyperOb& object = GetBoundObject();
    // An object given is bound according to its type. Null takes the lower half, where keep
    // separates a source to be searched for again from one to be removed.
    if (modelObject) {
        switch (TypeCodeOf(modelObject)) {
        case CAttribut::kTypeCode:
            BindAttribute(modelObject, keep);
            break;
        case CRegleGestion::kTypeCode:
            BindRule(modelObject, keep);
            break;
        case CVueSQL::kTypeCode:
            BindSqlView(modelObject, keep);
            break;
        case CInformation::kTypeCode:
            BindInformation(modelObject, keep);
            break;
        // A whole table is no source for a single control: the association and the code stay as
        // they are, and no update is sent.
        case CTable::kTypeCode:
            return;
        // Other classes bind nothing but still reach the naming below, so a data group can give
        // the control its code.
        default:
            break;
        }
        // Comes after the binding, because ClearDataSource may have given the control a code
        // without an object, which this call then replaces.
        ApplyNamingNorm(modelObject);
        object.OnUpdate(TRUE, 0);
        return;
    }
    const int kind = m_assoc.m_nKind;
    if (keep && (kind == CAssocRun::kKindAttribute || kind == CAssocRun::kKindInformation)) {
        // The id is gone: the same kind and name may still be there.
        CMessageDoc* model = GetSourceModel();
        // BindAttribute stores the object's type code as the kind, so the kind can serve here as
        // the type to search for.
        CMessageObject* found =
            model ? model->FindObject(static_cast<WORD>(kind), m_assoc.m_strSourceName) : nullptr;
        // Binding the object found brings in its new id and description. If the name is gone as
        // well, the association is cleared.
        if (found && kind == CAssocRun::kKindAttribute)
            BindAttribute(found, TRUE);
        else if (found)
            BindInformation(found, TRUE);
        else
            ClearDataSource(FALSE);
        object.OnUpdate(TRUE, 0);
        return;
    }
    // With keep set, a rule or an SQL view as source stays untouched here, since ClearDataSource
    // then returns at once.
    ClearDataSource(keep);
    object.OnUpdate(TRUE, 0);
}

// Length, precision and validation rule are left alone. As the length does not change, clearing a
// source gives UpdateBoundBefore no reason to resize the control.
void CDataBoundControl::ResetSourceFields(CAssocRun& a)
{
    const CString none = AfxLoadString(kIdsNoSource);
    a.m_nSourceId = 0;
    a.m_strSourceName = none;
    a.m_nKind = CAssocRun::kKindNone;
    a.m_strKindLabel = none;
    a.m_bDescribed = 0;
    a.m_bMandatory = 0;
    a.m_nDataTypeCategory = CAssocRun::kCategoryNone;
    a.m_strDataTypeLabel = none;
    a.m_strFormatText = AfxLoadString(kIdsMaqFormatStandard);
    a.m_nFormatCode = 0;
    a.m_strDefaultValue.Empty();
    a.m_strMinimumValue.Empty();
    a.m_strMaximumValue.Empty();
}

// Copies the description of the data item into the association. A null item is accepted and gives
// the values of an undescribed source: category none, length 0, empty limits and format code 0.
void CDataBoundControl::DescribeSourceFields(CAssocRun& a, const CDataItem* data)
{
    a.m_bMandatory = data && data->IsMandatory() ? 1 : 0;
    const int dataType = data ? static_cast<int>(data->GetDataType()) : 0;
    a.m_nDataTypeCategory = CategoryOfDataType(dataType);
    a.m_strDataTypeLabel = CategoryLabel(a.m_nDataTypeCategory);
    a.m_nLength = data ? data->GetLength() : 0;
    a.m_nPrecision = data ? data->GetDecimals() : 0;
    const CString format = data ? data->GetFormat() : CString();
    if (!format.IsEmpty()) {
        // The x holds the place of the digit that CreateBoundProperty writes later; its position
        // at the start, with the dash at index 2, is what that method relies on.
        a.m_strFormatText = "x - " + format;
        a.m_nFormatCode = CAssocRun::kOwnFormatCode;
    } else {
        a.m_strFormatText = StandardFormatText(a.m_nDataTypeCategory);
        a.m_nFormatCode = 0;
    }
    a.m_strDefaultValue = data ? data->GetDefaultValue() : CString();
    a.m_strMinimumValue = data ? data->GetMinValue() : CString();
    a.m_strMaximumValue = data ? data->GetMaxValue() : CString();
}

void CDataBoundControl::BindAttribute(CObject* item, BOOL keep)
{
    // Comes first, while the old id is still in the association, so that the former source can be
    // reported as unused. With keep set the fields are simply overwritten below.
    ClearDataSource(keep);
    CMessageObject* dropped = AsModelObject(item);
    if (!dropped)
        return;
    CAssocRun& a = m_assoc;
    a.m_nSourceId = static_cast<int>(dropped->GetId());
    a.m_strSourceName = dropped->GetName();
    a.m_nKind = dropped->GetTypeCode();
    a.m_strKindLabel = SourceKindLabel(dropped);
    // Brought into step at once; otherwise the next update would see a difference and report the
    // former source as unused.
    m_nRegisteredSourceId = a.m_nSourceId;
    AddReferent(kReferentUsed, a.m_nSourceId);

    // A migrated key column describes its data through the attribute it was copied from.
    CMessageObject* describedObject = dropped;
    if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, item))
        if (CAttribut* origin = attribute->GetOriginAttribute())
            describedObject = origin;
    // Id, name and kind stay those of the object dropped; the data description and the first
    // candidate for the tooltip come from the object described.
    const auto* data = DYNAMIC_DOWNCAST(CDataItem, describedObject);

    a.m_bDescribed = 1;
    DescribeSourceFields(a, data);
    // The new length counts as applied, because the fitting is done at the end of this method and
    // not left to the next update.
    m_nAppliedLength = a.m_nLength;

    // Has to come before the fitting below, which also measures the text the control shows.
    ApplySourceText(dropped, describedObject);

    CString tip = describedObject->GetLibelle();
    if (tip.IsEmpty())
        tip = dropped->GetAlias();
    if (tip.IsEmpty())
        tip = a.m_strSourceName;
    SetBoundToolTip(tip);

    if (ResizesControls())
        FitWidthToLength();
}

void CDataBoundControl::BindRule(CObject* rule, BOOL keep)
{
    CMessageObject* object = AsModelObject(rule);
    if (!object)
        return;
    BOOL asSource;
    // A rule can be the control's source or just its check. When an existing link is renewed the
    // user is not asked: a control that has a source id takes the rule as its source, one without
    // takes it as its validation rule.
    if (keep)
        asSource = m_assoc.m_nSourceId != 0;
    else
        asSource = AskRuleRole() == IDOK;
    // As a check, the rule leaves the data source and the tooltip as they were.
    if (!asSource) {
        SetValidationRule(rule, keep);
        return;
    }
    ClearDataSource(keep);
    CAssocRun& a = m_assoc;
    a.m_nSourceId = static_cast<int>(object->GetId());
    a.m_strSourceName = object->GetName();
    a.m_nKind = CAssocRun::kKindRule;
    a.m_strKindLabel = SourceKindLabel(object);
    m_nRegisteredSourceId = a.m_nSourceId;
    AddReferent(kReferentUsed, a.m_nSourceId);
    SetBoundToolTip(a.m_strSourceName);
}

void CDataBoundControl::BindSqlView(CObject* view, BOOL keep)
{
    ClearDataSource(keep);
    auto* sqlView = DYNAMIC_DOWNCAST(CVueSQL, view);
    if (!sqlView)
        return;
    CAssocRun& a = m_assoc;
    a.m_nSourceId = static_cast<int>(sqlView->GetId());
    a.m_strSourceName = sqlView->GetName();
    a.m_nKind = CAssocRun::kKindSqlView;
    a.m_strKindLabel = SourceKindLabel(sqlView);
    // A view that is not a query is refused: the fields just written go back to no source, and the
    // registered id goes to 0 so that the next update finds no difference. The use is reported
    // further down, so a refused view is not counted as used.
    if (!sqlView->IsQuery()) {
        const CString none = AfxLoadString(kIdsPropMaqNone);
        a.m_nSourceId = 0;
        a.m_strSourceName = none;
        a.m_nKind = CAssocRun::kKindNone;
        a.m_strKindLabel = none;
        m_nRegisteredSourceId = 0;
        AfxMessageBox(AfxLoadString(kIdsMaqSqlViewNotQuery), MB_OK);
        return;
    }
    a.m_bDescribed = 1;
    SetBoundToolTip(a.m_strSourceName);
    m_nRegisteredSourceId = a.m_nSourceId;
    AddReferent(kReferentUsed, a.m_nSourceId);
}

void CDataBoundControl::BindInformation(CObject* info, BOOL keep)
{
    BindAttribute(info, keep);
    // A computed information is checked by its computing rule.
    if (auto* information = DYNAMIC_DOWNCAST(CInformation, info))
        if (CMessageObject* rule = information->GetComputingRule())
            SetValidationRule(rule, keep);
}

void CDataBoundControl::SetValidationRule(CObject* rule, BOOL keep)
{
    (void)keep;
    CAssocRun& a = m_assoc;
    auto* gestion = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    // Null or an object of another class takes the rule off the control. The old id is reported as
    // unused before it is set to 0, and without a rule id there is nothing to report or rename.
    if (!gestion) {
        if (a.m_nRuleId != 0) {
            AddReferent(kReferentUnused, a.m_nRuleId);
            ApplyNamingNorm(nullptr);
        }
        a.m_strRuleName.Empty();
        a.m_nRuleId = 0;
        return;
    }
    a.m_strRuleName = gestion->GetName();
    a.m_nRuleId = static_cast<int>(gestion->GetId());
    // The text is copied into the association, which lets ShowRuleOnRightClick show it even when
    // the source model cannot be found.
    a.m_ruleText.SetText(RuleTextOf(gestion));
    AddReferent(kReferentUsed, a.m_nRuleId);
}

void CDataBoundControl::ClearDataSource(BOOL keep)
{
    // With keep set nothing is cleared or reported: the code, the shown text and the tooltip
    // survive, and the caller overwrites the fields it renews.
    if (keep)
        return;
    CAssocRun& a = m_assoc;
    // Has to come before ResetSourceFields, which sets the id to 0. A control without a source has
    // nothing to report and keeps its code.
    if (a.m_nSourceId != 0) {
        AddReferent(kReferentUnused, a.m_nSourceId);
        ApplyNamingNorm(nullptr);
    }
    ResetSourceFields(a);
    ClearSourceText();
    GetBoundObject().m_strToolTip.Empty();
}

// Gives the control a code that no other object of its view uses, formed by the current norm from
// the model object. With null the code is the norm's prefix for this kind of control plus a
// suffix. Nothing changes when the option is off or the document has no norm.
void CDataBoundControl::ApplyNamingNorm(CObject* modelObject)
{
    CMockupDocumentSite* doc = GetMockupDocument();
    CNormeMaq* norm = doc ? doc->GetCurrentNorme() : nullptr;
    if (!AppliesNamingNorm() || !norm)
        return;
    CString source = kDefaultSource;
    CString conceptual = kDefaultConceptual;
    CString logical = kDefaultLogical;
    int dataType = 0;
    BOOL named = modelObject != nullptr;
    if (modelObject) {
        CMessageObject* object = AsModelObject(modelObject);
        if (auto* attribute = DYNAMIC_DOWNCAST(CAttribut, modelObject)) {
            CTable* table = attribute->GetTable();
            // An attribute that belongs to no table passes an empty source name to the norm.
            source = table ? table->GetName() : CString();
            logical = attribute->ShortName();
            dataType = static_cast<int>(attribute->GetDataType());
        } else if (auto* rule = DYNAMIC_DOWNCAST(CRegleGestion, modelObject)) {
            source = AfxLoadString(kIdsRule);
            logical = rule->GetName();
            dataType = rule->GetRuleType();
        } else if (auto* information = DYNAMIC_DOWNCAST(CInformation, modelObject)) {
            source = AfxLoadString(kIdsInformation);
            logical = information->ShortName();
            dataType = static_cast<int>(information->GetDataType());
        } else if (DYNAMIC_DOWNCAST(CVueSQL, modelObject)) {
            source = AfxLoadString(kIdsSqlView);
            logical = object->GetName();
        } else if (DYNAMIC_DOWNCAST(CTable, modelObject)) {
            source = AfxLoadString(kIdsTable);
            logical = object->GetName();
        } else if (DYNAMIC_DOWNCAST(CGroupe, modelObject)) {
            source = AfxLoadString(kIdsDataGroup);
            logical = object->GetName();
        } else {
            return; // another class: the control keeps its code
        }
        conceptual = object->GetAlias();
    }
    const int kind = GetNormControlKind();
    CString prefix = named ? norm->FormName(kind, dataType, source, conceptual, logical) : CString();
    CString counter;
    // Without an object, or when the norm forms no name, the control's prefix is used and takes a
    // suffix from the start. A name the norm did form is tried bare first, as its counter is still
    // empty.
    if (prefix.IsEmpty()) {
        prefix = norm->GetControlPrefix(kind);
        counter = norm->NextSuffix(counter);
    }
    CHyperOb& self = GetBoundObject();
    CHyperRunView* view = RunViewOf(&self);
    CString candidate = prefix + counter;
    // Without a view there are no other codes to compare with, and the first candidate is taken.
    for (int tries = 0; view && tries < kMaxNamingTries; ++tries) {
        BOOL taken = FALSE;
        for (int i = 0; i < view->GetObjectCount() && !taken; ++i) {
            CHyperOb* other = view->GetObjectAt(i);
            // Letter case is ignored, so "Name" and "NAME" count as the same code. The control
            // itself is skipped, which lets a renewed binding arrive at the code it already has.
            taken = other && other != &self && other->m_strObjectCode.CompareNoCase(candidate) == 0;
        }
        if (!taken)
            break;
        counter = norm->NextSuffix(counter);
        // Built again from the prefix rather than from the last candidate, so each new suffix
        // replaces the one before.
        candidate = prefix + counter;
    }
    self.m_strObjectCode = candidate;
}

// BindRule reads IDOK as the rule being the source; every other answer, including a cancelled
// dialog, makes it the validation rule.
int CDataBoundControl::AskRuleRole()
{
    CDialog dialog(kIddRuleRole, RunViewOf(&GetBoundObject()));
    return static_cast<int>(dialog.DoModal());
}

// --- Shared with the grid's columns ------------------------------------------------------------

CString CDataBoundControl::KindLabelOf(CObject* object)
{
    CMessageObject* model = AsModelObject(object);
    return model ? SourceKindLabel(model) : CString();
}

CString CDataBoundControl::RuleTextOf(CObject* rule)
{
    auto* gestion = DYNAMIC_DOWNCAST(CRegleGestion, rule);
    // The leading :: selects the helper at the top of the file. Without it the name would resolve
    // to this member, which would call itself without end.
    return gestion ? ::RuleTextOf(gestion) : CString();
}
