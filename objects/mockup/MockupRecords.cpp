/*
 * Turns the descriptions of a mock-up's controls into records that answer numbered characteristic
 * codes with a text and a result kind. CollectRecords asks the installed documentation host for
 * the form's objects, filters them and appends one record per match to the caller's query. A data
 * grid's record then yields its columns and a tab control's record its tabs, both from the fields
 * it copied, while a tab goes back to CollectRecords for the controls on its page. Records keep
 * unowned pointers to the document, so it has to outlive them.
 */
#include "objects/mockup/MockupRecords.h"

#include "document/ResultatRequete.h"
#include "objects/mockup/AssocRun.h"
#include "objects/mockup/MockupHost.h"
#include "objects/mockup/MockupDocumentationHost.h"
#include "platform/core/Document.h"
#include "platform/vrdll/StringIds.h"
#include "platform/vrdll/StringTable.h"

IMPLEMENT_SERIAL(CObjetMAQEdition, CMessageObject, 0)
IMPLEMENT_SERIAL(COngletEdition, CMessageObject, 0)
IMPLEMENT_SERIAL(CColonneEdition, CMessageObject, 0)

namespace {

// Event names of the nine procedures, in the order of the fields.
const UINT kEventNames[9] = {27262, 27256, 27432, 27434, 27436, 27438, 27466, 27468, 27257};
constexpr UINT kEventChange = 27258;
// Heading of valueProcedure when the control carries no value; with a value kEventChange is used.
constexpr UINT kEventClick = 27257;

CString YesNo(BOOL flag) { return AfxLoadString(flag ? kIdsYes : kIdsNo); }

// Signed 32-bit values are cast to an unsigned 32-bit type before they get here, so that a wider
// unsigned long does not sign-extend them: -5 prints as 4294967291.
CString Unsigned(unsigned long value)
{
    CString text;
    text.Format("%lu", value);
    return text;
}

// A record joins the caller's list, at its end.
void Append(CObject* query, CObject* record)
{
    // Callers give the record up here: with a query of neither type, or a null one, nobody would
    // own it and it is deleted. Do not use the pointer after the call.
    if (auto* results = DYNAMIC_DOWNCAST(CResultatRequete, query))
        results->AddToObList(record);
    else if (auto* list = DYNAMIC_DOWNCAST(CObList, query))
        list->AddTail(record);
    else
        delete record;
}

// The file name and extension of a path, as _splitpath cuts them.
CString FileNameOf(const CString& path)
{
    // Starting at -1 makes a path without separator come back whole, since the cut is then at 0.
    // In "C:\docs\a.txt" the last separator is at 7 and "a.txt" is left; a path that ends in a
    // separator gives an empty name.
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/' || path[i] == ':')
            cut = i;
    return path.Mid(cut + 1);
}

} // namespace

// On -1 `text` is left untouched, and both callers turn that result into kCaractNone.
int GetAssociationCharacteristic(const CAssocRun* association, WORD code, CString& text)
{
    // Stands in for a null association, so an unbound control or column answers these codes with
    // the values of a default-built CAssocRun instead of -1.
    static const CAssocRun empty;
    const CAssocRun& run = association ? *association : empty;
    switch (code) {
    case 32: text = YesNo(run.m_bMandatory != 0); return kCaractText;
    // Stored as 32 bits, printed unsigned as the file holds them.
    case 33: text = Unsigned(static_cast<unsigned>(run.m_nLength)); return kCaractNumber;
    case 34: text = Unsigned(static_cast<unsigned>(run.m_nPrecision)); return kCaractNumber;
    case 36: text = CObjetMAQEdition::WithoutPrefix(run.m_strFormatText); return kCaractText;
    case 39: text = run.m_strMinimumValue; return kCaractText;
    case 40: text = run.m_strDefaultValue; return kCaractText;
    case 41: text = run.m_strMaximumValue; return kCaractText;
    case 315: text = CObjetMAQEdition::WithoutPrefix(run.m_strDataTypeLabel); return kCaractText;
    case 316: text = CObjetMAQEdition::WithoutPrefix(run.m_strRuleName); return kCaractText;
    case 343: text = run.m_strSourceName; return kCaractText;
    case 344: text = run.m_strKindLabel; return kCaractText;
    case 345: text = run.m_ruleText.GetText(); return kCaractLongText;
    default: return -1;
    }
}

// --- CObjetMAQEdition --------------------------------------------------------------------------

CObjetMAQEdition::CObjetMAQEdition() = default;

// The fields are copied because CollectRecords passes a local that ends with each pass of its
// loop; the association itself stays shared through its pointer. Name, annotation, text and file
// are also set as members of the record, from which codes 1, 7, 8 and 9 are answered.
CObjetMAQEdition::CObjetMAQEdition(CDocument* mockup, const CMockupControlFields& fields)
    : m_pMockup(mockup), m_fields(fields)
{
    m_strName = fields.code;
    m_strAnnotation = fields.annotation;
    m_strText = fields.freeText;
    m_strFilePath = fields.associatedFile;
    m_nFileKind = fields.associatedFileFlag ? 1 : 0;
}

CObjetMAQEdition::~CObjetMAQEdition() = default;

CString CObjetMAQEdition::WithoutPrefix(const CString& text)
{
    // Only the first separator counts: "99 - Hot - Spot" gives "Hot - Spot". The 3 is the length
    // of " - "; a text without it comes back unchanged.
    const int at = text.Find(" - ");
    return at < 0 ? text : text.Mid(at + 3);
}

int CObjetMAQEdition::FamilyOfKind(int kind)
{
    switch (kind) {
    case kControls: return CMockupControlFields::kControl;
    case kTabControls: return CMockupControlFields::kTabControl;
    case kDataGrids: return CMockupControlFields::kDataGrid;
    default: return CMockupControlFields::kNotDocumented;
    }
}

// The nine procedures come in field order and valueProcedure last. Empty ones leave no heading, so
// a control without procedures gives an empty text.
CString CObjetMAQEdition::AllProcedures(const CMockupControlFields& fields)
{
    CString text;
    auto add = [&text](UINT nameId, const CString& procedure) {
        if (procedure.IsEmpty())
            return;
        text += "====================\r\n";
        text += AfxLoadString(nameId);
        text += "\r\n----------\r\n";
        text += procedure;
        text += "\r\n\r\n";
    };
    for (int i = 0; i < 9; ++i)
        add(kEventNames[i], fields.procedures[i]);
    add(fields.hasValue ? kEventChange : kEventClick, fields.valueProcedure);
    return text;
}

void CObjetMAQEdition::CollectRecords(CDocument* mockup, int family, int holder, int page, CObject* query)
{
    // With no host installed the query simply receives no records; this is not reported as an
    // error.
    const CMockupDocumentationHost* host = GetMockupDocumentationHost();
    if (!host || !mockup || !query)
        return;
    CObList objects;
    host->CollectFormObjects(mockup, objects, TRUE);
    // The list holds the form's objects last first: so do the records.
    for (POSITION pos = objects.GetHeadPosition(); pos;) {
        // The description is built anew for each object, so nothing of the previous control can
        // remain in it.
        CObject* formObject = objects.GetNext(pos);
        CMockupControlFields fields;
        // A holder of 0 selects the controls placed directly on the form. The page is compared by
        // its id, not by the tab's index, and -1 accepts every page.
        if (!host->DescribeControl(mockup, formObject, fields) || fields.family != family
            || fields.holderTabControlId != holder || (page != -1 && fields.tabPage != page))
            continue;
        Append(query, new CObjetMAQEdition(mockup, fields));
    }
}

int CObjetMAQEdition::GetCharacteristic(CObject*, WORD, WORD code, CString& text, int, BOOL)
{
    // This code adds to what `text` already holds, whereas the other codes answered by this method
    // replace it.
    if (code == 351) {
        text += AllProcedures(m_fields);
        return kCaractLongText;
    }
    const CMockupControlFields& f = m_fields;
    // The nine codes map straight onto the array: 332 reads procedures[0] and 340 procedures[8].
    // Widening the range would read past its end.
    if (code >= 332 && code <= 340) {
        text = f.procedures[code - 332];
        return kCaractLongText;
    }
    switch (code) {
    case 1: text = m_strName; return kCaractText;
    case 7: text = m_strAnnotation; return kCaractLongText;
    case 8: text = m_strText; return kCaractLongText;
    case 9: text = m_strFilePath; return f.associatedFileFlag ? kCaractPicture : kCaractFile;
    case 35: text = f.typeLabel; return kCaractText;
    case 42: text = f.text; return kCaractText;
    case 314: text = Unsigned(f.valueRun); return kCaractText;
    // Coordinates print as unsigned 32-bit values, a negative one too.
    case 317: text = Unsigned(static_cast<DWORD>(f.left)); return kCaractNumber;
    case 318: text = Unsigned(static_cast<DWORD>(f.right)); return kCaractNumber;
    case 319: text = Unsigned(static_cast<DWORD>(f.top)); return kCaractNumber;
    case 320: text = Unsigned(static_cast<DWORD>(f.bottom)); return kCaractNumber;
    case 321: text = f.cursorLabel; return kCaractText;
    case 322: text = YesNo(f.shownAtRun); return kCaractYesNo;
    case 323: text = YesNo(f.shown); return kCaractYesNo;
    case 324: text = Unsigned(f.helpContextId); return kCaractNumber;
    // These two codes are answered with an empty text, which clears what the caller passed in; an
    // unknown code leaves `text` alone and returns kCaractNone.
    case 325:
    case 326: text.Empty(); return kCaractText;
    case 327: text = Unsigned(f.width); return kCaractNumber;
    case 328: text = Unsigned(f.height); return kCaractNumber;
    case 329: text = f.tag; return kCaractText;
    case 330: text = YesNo(f.group); return kCaractYesNo;
    case 331: text = YesNo(f.tabstop); return kCaractYesNo;
    case 341: text = f.tooltip; return kCaractText;
    case 342: text = f.fontName; return kCaractText;
    case 346: text = f.gotoPath; return kCaractText;
    case 347: text = FileNameOf(f.gotoPath); return kCaractText;
    case 348: text = f.items; return kCaractLongText;
    case 350: text = f.valueProcedure; return kCaractLongText;
    default: break;
    }
    // Codes not handled above go to the association. Its codes must stay distinct from those
    // above, which would otherwise hide them.
    const int result = GetAssociationCharacteristic(f.association.get(), code, text);
    return result >= 0 ? result : kCaractNone;
}

// The records travel through `query`; the result is 0 whether or not any were added, and the
// position is not used. Columns and tabs keep the order of the fields.
int CObjetMAQEdition::EnumerateForEdition(int kind, int&, CObject* query)
{
    if (kind == kGridColumns && m_fields.family == CMockupControlFields::kDataGrid) {
        for (const CMockupControlFields::Column& column : m_fields.columns)
            Append(query, new CColonneEdition(column));
    } else if (kind == kTabs && m_fields.family == CMockupControlFields::kTabControl) {
        for (int i = 0; i < static_cast<int>(m_fields.tabs.size()); ++i)
            Append(query, new COngletEdition(*this, i));
    }
    return 0;
}

// --- COngletEdition ----------------------------------------------------------------------------

COngletEdition::COngletEdition() = default;

COngletEdition::COngletEdition(const CObjetMAQEdition& tabControl, int index)
    : m_pTabControl(tabControl.GetFields().formObject), m_pMockup(tabControl.GetMockup()), m_nIndex(index)
{
    const auto& tabs = tabControl.GetFields().tabs;
    // An index out of range leaves caption and tooltip empty and the page id 0.
    if (index >= 0 && index < static_cast<int>(tabs.size())) {
        m_strName = tabs[index].caption;
        m_strTooltip = tabs[index].tooltip;
        m_nPageId = tabs[index].pageId;
    }
}

COngletEdition::~COngletEdition() = default;

int COngletEdition::GetCharacteristic(CObject*, WORD, WORD code, CString& text, int, BOOL)
{
    switch (code) {
    case 1: text = m_strName; return kCaractText;
    case 313:
        // The picture taken next shows this tab's page.
        text.Empty();
        // The answer is an effect on the editor, not a text, so this code has to be asked before
        // the picture is taken. Without a host no page is switched, yet the result is still 9.
        if (const CMockupDocumentationHost* host = GetMockupDocumentationHost())
            host->ShowTabPage(m_pMockup, m_pTabControl, m_nIndex);
        return 9;
    case 341: text = m_strTooltip; return kCaractText;
    default: return kCaractNone;
    }
}

int COngletEdition::EnumerateForEdition(int kind, int& position, CObject* query)
{
    // Other kinds must stop here: passed on, kNotDocumented would match the controls that belong
    // to no documented family. Kind 90 can return tab controls nested on this page.
    const int family = CObjetMAQEdition::FamilyOfKind(kind);
    if (family != CMockupControlFields::kNotDocumented)
        CObjetMAQEdition::CollectRecords(m_pMockup, family, static_cast<WORD>(position), m_nPageId, query);
    return 0;
}

// --- CColonneEdition ---------------------------------------------------------------------------

CColonneEdition::CColonneEdition() = default;

// The record gets its own copy of the run, independent of the column's; a null association stays
// null.
CColonneEdition::CColonneEdition(const CMockupControlFields::Column& column)
{
    m_strName = column.title;
    if (column.association)
        m_association = std::make_shared<const CAssocRun>(*column.association);
}

CColonneEdition::~CColonneEdition() = default;

int CColonneEdition::GetCharacteristic(CObject*, WORD, WORD code, CString& text, int, BOOL)
{
    if (code == 1) {
        text = m_strName;
        return kCaractText;
    }
    // Tested before the shared function, which would answer this code with the rule's text; a
    // column does not give it.
    if (code == 345)
        return kCaractNone;
    const int result = GetAssociationCharacteristic(m_association.get(), code, text);
    return result >= 0 ? result : kCaractNone;
}
