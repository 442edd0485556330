/*
 * Builds the table of object types and the list of model types, and answers lookups on both. Each
 * CModeleType creates a document template for its kind, then takes its object types and their
 * drawing tools through the host. The object types therefore have to exist before the model types
 * are created. The frame, view and mock-up classes are shared by all model types and read in the
 * constructor, so they too must be set first. Lookups walk the lists from the head and give null
 * or 0 when nothing matches.
 */
#include "document/ModelTypes.h"

#include "document/MessageDoc.h"
#include "document/TypeRegistryHost.h"
#include "foundation/SharedUtilities.h"
#include "platform/core/CommandIds.h"
#include "platform/core/DocTemplate.h"
#include "platform/vrdll/StringTable.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Dynamic creation needs a constructor without arguments. CModeleType is built from a kind and
// resource numbers, so it has run-time type information only.
IMPLEMENT_DYNCREATE(CObjetType, CObject)
IMPLEMENT_DYNCREATE(CListObjetsTypes, CObject)
IMPLEMENT_DYNAMIC(CModeleType, CObject)
IMPLEMENT_DYNCREATE(CListModelesTypes, CObject)

namespace {

// One row holds the constructor arguments of a CObjetType, in the same order after the host. A
// linkType other than 0 is the code of another row: {2, 2001, 12, 0, 3, 1, 1} names code 3, and
// the row of code 3 has link set to 1.
struct ObjetTypeRow {
    WORD code;
    WORD labelId;
    // 0 means that the type has no drawing tool.
    int toolId;
    DWORD link;
    WORD linkType;
    DWORD standAlone;
    DWORD dictionary;
};

// Tool ids are those of the drawing tools.
const ObjetTypeRow kObjetTypes[] = {
    {12, 2012, 37, 0, 0, 1, 1},     {20, 2005, 15, 0, 21, 1, 1},    {21, 2015, 17, 1, 0, 0, 0},
    {72, 19219, 32, 0, 0, 0, 1},    {1, 2000, 11, 0, 0, 1, 1},      {2, 2001, 12, 0, 3, 1, 1},
    {3, 2003, 17, 1, 0, 0, 0},      {4, 2002, 0, 0, 0, 0, 1},       {13, 2007, 13, 0, 16, 1, 1},
    {14, 2006, 13, 0, 16, 1, 1},    {15, 2008, 13, 0, 16, 1, 1},    {16, 2009, 17, 1, 0, 0, 0},
    {17, 2014, 14, 0, 19, 1, 1},    {18, 2013, 14, 0, 19, 1, 1},    {19, 2010, 17, 1, 0, 0, 0},
    {5, 2004, 21, 0, 0, 1, 1},      {6, 5051, 0, 0, 0, 0, 1},       {7, 5054, 0, 0, 9, 0, 1},
    {9, 5058, 17, 1, 0, 0, 1},      {10, 5061, 0, 0, 0, 0, 1},      {34, 2016, 0, 0, 0, 1, 1},
    {35, 2017, 0, 0, 0, 1, 1},      {36, 5070, 36, 0, 0, 1, 1},     {38, 2018, 0, 0, 0, 1, 1},
    {62, 20032, 23, 0, 0, 1, 1},    {66, 20086, 25, 0, 0, 1, 1},    {64, 20057, 24, 0, 0, 1, 1},
    {61, 20002, 22, 0, 0, 1, 1},    {67, 20200, 26, 0, 0, 1, 1},    {73, 20207, 38, 0, 0, 1, 1},
    {74, 20229, 17, 1, 0, 0, 0},    {63, 20038, 17, 1, 0, 0, 0},    {68, 20209, 17, 1, 0, 0, 0},
    {69, 20220, 30, 0, 0, 1, 1},    {71, 19511, 31, 0, 0, 1, 1},
};

// The codes each model kind offers. Their order becomes the order of the kind's object types and
// tools. A code the host does not know is skipped silently, so a new one needs a row in
// kObjetTypes as well.
const WORD kMcdTypes[] = {1, 2, 3, 4, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 72, 34, 35};
const WORD kMlrTypes[] = {5, 6, 12, 7, 9, 10, 20, 21, 72, 34, 35, 36, 38};
const WORD kMgaTypes[] = {62, 66, 64, 61, 20, 67, 73, 74, 69, 63, 68, 71, 72};

// The command a button sends and the index of its image.
struct ButtonRow {
    UINT command;
    int image;
};

// Buttons are placed in the order of these arrays, so moving a row moves the button.
const ButtonRow kMcdButtons[] = {{kCmdToolEntity, 37}, {kCmdToolRelationship, 38}, {kCmdToolConstraint, 39},
                                 {kCmdToolInheritance, 40}, {kCmdToolRule, 41}, {kCmdToolInformation, 62},
                                 {kCmdToolConnection, 59}, {kCmdToolObjectLink, 36}};
const ButtonRow kMlrButtons[] = {{kCmdToolTable, 42}, {kCmdToolSqlView, 43}, {kCmdToolRule, 41},
                                 {kCmdToolInformation, 62}, {kCmdToolConnection, 59}, {kCmdToolObjectLink, 36}};
const ButtonRow kMgaButtons[] = {{kCmdToolActor, 50}, {kCmdToolActivity, 52}, {kCmdToolDomain, 51},
                                 {kCmdToolMessage, 49}, {kCmdToolRule, 41}, {kCmdToolDataView, 56},
                                 {kCmdToolMockup, 63}, {kCmdToolWorkStation, 60}, {kCmdToolState, 61},
                                 {kCmdToolConnection, 59}, {kCmdToolObjectLink, 36}};

// Takes the length from the array type, so a code added to an array is counted without further
// change.
template <size_t N>
std::pair<const WORD*, size_t> Codes(const WORD (&codes)[N])
{
    return {codes, N};
}

// Kind 5 and unknown kinds give a null pointer with a count of 0, which makes the loop in
// RegisterObjetTypes do nothing.
std::pair<const WORD*, size_t> ObjetTypesOfKind(WORD kind)
{
    switch (kind) {
    case 1: return Codes(kMcdTypes);
    case 3: return Codes(kMlrTypes);
    case 4: return Codes(kMgaTypes);
    default: return {nullptr, 0};
    }
}

} // namespace

// --- Object types ----------------------------------------------------------------------

CObjetType::CObjetType(CTypeRegistryHost* app, WORD typeCode, WORD labelId, int toolId, DWORD link, WORD linkTypeCode,
                       DWORD standAlone, DWORD dictionary)
    : m_wTypeCode(typeCode), m_wLinkTypeCode(linkTypeCode), m_wLabelId(labelId), m_bLink(link),
      m_bStandAlone(standAlone), m_bDictionary(dictionary)
{
    // No tool is looked up for tool number 0 or without a host. AddObjetType tests m_pTool for
    // that reason.
    if (toolId != 0 && app)
        m_pTool = app->GetDrawingTool(toolId);
}

BOOL CListObjetsTypes::CreateAll(CTypeRegistryHost* app)
{
    for (const ObjetTypeRow& row : kObjetTypes) {
        // Codes already present are passed over, so a second call adds no duplicates.
        if (Contains(row.code))
            continue;
        m_list.AddTail(new CObjetType(app, row.code, row.labelId, row.toolId, row.link, row.linkType, row.standAlone,
                                      row.dictionary));
    }
    return TRUE;
}

// For the list that created its types only. The object types of a CModeleType are borrowed from
// the host, and deleting them through that list would leave other holders with dangling pointers.
void CListObjetsTypes::DeleteEntries()
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        delete m_list.GetNext(pos);
    // The entries point to deleted objects by now and have to go before the list is used again.
    m_list.RemoveAll();
}

// Compares pointers and not codes. A null type is ignored, so the other methods can use each entry
// without a test.
void CListObjetsTypes::AddOnce(CObjetType* type)
{
    if (type && !m_list.Find(type))
        m_list.AddTail(type);
}

// Returns the list's own object, not a copy; the caller must not delete it.
CObjetType* CListObjetsTypes::FindByCode(WORD code) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* type = static_cast<CObjetType*>(m_list.GetNext(pos));
        if (type->m_wTypeCode == code)
            return type;
    }
    return nullptr;
}

// 0 stands for an unknown code, so it cannot serve as a real label number.
WORD CListObjetsTypes::GetLabelId(WORD code) const
{
    const CObjetType* type = FindByCode(code);
    return type ? type->m_wLabelId : 0;
}

// Replaces the contents of the given list. The two filters combine: code 3, a link that does not
// stand alone, is dropped by either, while code 4 is neither a link nor stand-alone and is dropped
// only by onlyStandAlone. With both off every type is listed.
void CListObjetsTypes::ListTypes(CObList& list, BOOL noLinks, BOOL onlyStandAlone) const
{
    list.RemoveAll();
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        CObject* entry = m_list.GetNext(pos);
        const auto* type = static_cast<const CObjetType*>(entry);
        if ((noLinks && type->m_bLink) || (onlyStandAlone && !type->m_bStandAlone))
            continue;
        list.AddTail(entry);
    }
}

// With reset off, types are added to what the list already holds, so calls on several model types
// can build one list without repeats.
void CListObjetsTypes::CollectTypes(CObList& list, BOOL onlyDictionary, BOOL reset) const
{
    if (reset)
        list.RemoveAll();
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        CObject* entry = m_list.GetNext(pos);
        if (onlyDictionary && !static_cast<const CObjetType*>(entry)->m_bDictionary)
            continue;
        // A list that was just emptied needs no search for repeats.
        if (!reset && list.Find(entry))
            continue;
        list.AddTail(entry);
    }
}

// --- Model types -----------------------------------------------------------------------

namespace {
// Null until the setters are called. Keeping the classes here lets the templates be built without
// this file including the frame and view classes.
const CRuntimeClass* g_modelFrameClass = nullptr;
const CRuntimeClass* g_modelViewClass = nullptr;
}

const CRuntimeClass* CModeleType::GetFrameClass() { return g_modelFrameClass; }

// Returns the former class so that a caller can put it back later. Templates already built keep
// the class they were given.
const CRuntimeClass* CModeleType::SetFrameClass(const CRuntimeClass* frameClass)
{
    const CRuntimeClass* previous = g_modelFrameClass;
    g_modelFrameClass = frameClass;
    return previous;
}

const CRuntimeClass* CModeleType::GetViewClass() { return g_modelViewClass; }

const CRuntimeClass* CModeleType::SetViewClass(const CRuntimeClass* viewClass)
{
    const CRuntimeClass* previous = g_modelViewClass;
    g_modelViewClass = viewClass;
    return previous;
}

namespace {
// The document, frame and view classes of the mock-up kind, kept together because a template needs
// all three.
CModeleType::MockupClasses g_mockupClasses;
}

CModeleType::MockupClasses CModeleType::GetMockupClasses() { return g_mockupClasses; }

// Swaps all three classes in one step and returns the former set, as the setters above do for a
// single class.
CModeleType::MockupClasses CModeleType::SetMockupClasses(const MockupClasses& classes)
{
    const MockupClasses previous = g_mockupClasses;
    g_mockupClasses = classes;
    return previous;
}

CModeleType::CModeleType(WORD kind, WORD templateId, WORD containerId, CTypeRegistryHost* app)
    : m_wKind(kind), m_wTemplateId(templateId), m_wContainerId(containerId)
{
    const CRuntimeClass* docClass = RUNTIME_CLASS(CMessageDoc);
    const CRuntimeClass* frameClass = GetFrameClass();
    const CRuntimeClass* viewClass = GetViewClass();
    // Kind 5 replaces all three classes; the other kinds share CMessageDoc and the common frame
    // and view.
    if (kind == 5) {
        // The mock-up editor's classes; there is no template server to connect.
        const MockupClasses mockup = GetMockupClasses();
        docClass = mockup.document;
        frameClass = mockup.frame;
        viewClass = mockup.view;
    }
    // The container id names the menu of an item active in place; embedded
    // items are never activated in place here, so it is only kept.
    m_pDocTemplate = new CMultiDocTemplate(templateId, docClass, frameClass, viewClass);
    // Without a host the template exists but is registered nowhere, and no object types are added
    // either.
    if (app)
        app->AddDocTemplate(m_pDocTemplate);
    // Relies on m_wKind, which the initialiser list has set by now.
    RegisterObjetTypes(app);
}

void CModeleType::RegisterObjetTypes(CTypeRegistryHost* app)
{
    const auto [codes, count] = ObjetTypesOfKind(m_wKind);
    for (size_t i = 0; i < count; ++i)
        AddObjetType(app, codes[i]);
}

void CModeleType::AddObjetType(CTypeRegistryHost* app, WORD code)
{
    // An unknown code or a missing host leaves both lists unchanged.
    CObjetType* type = app ? app->GetObjetType(code) : nullptr;
    if (!type)
        return;
    m_objetTypes.AddOnce(type);
    // Several types can share one tool: codes 13, 14 and 15 all use tool 13, which is added once.
    if (type->m_pTool && std::find(m_tools.begin(), m_tools.end(), type->m_pTool) == m_tools.end())
        m_tools.push_back(type->m_pTool);
}

// position is both input and output: it starts at the first free place and ends one past the last
// button. Kind 3 has six buttons, so a start of 5 ends at 11. Unknown kinds and kind 5 leave it
// unchanged.
void CModeleType::SetupMethodButtons(const MethodButtonSetter& setButton, int& position, const CWordArray* excluded) const
{
    const ButtonRow* buttons = nullptr;
    size_t count = 0;
    switch (m_wKind) {
    case 1: buttons = kMcdButtons; count = std::size(kMcdButtons); break;
    case 3: buttons = kMlrButtons; count = std::size(kMlrButtons); break;
    case 4: buttons = kMgaButtons; count = std::size(kMgaButtons); break;
    default: return;
    }
    for (size_t i = 0; i < count; ++i) {
        // Exclusions count for kind 4 only. A skipped button does not advance the position, so no
        // gap is left.
        if (m_wKind == 4 && excluded && FindInWordArray(*excluded, static_cast<WORD>(buttons[i].command)) >= 0)
            continue;
        // Without a setter the loop still counts, which tells a caller how many places the buttons
        // take.
        if (setButton)
            setButton(position, buttons[i].command, buttons[i].image);
        ++position;
    }
}

// --- The model-type registry --------------------------------------------------------------

CListModelesTypes::~CListModelesTypes()
{
    // This list owns its model types, unlike the object type lists inside them.
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        delete m_list.GetNext(pos);
}

// To be called once, since it does not look for kinds already in the list. The order here is the
// order in which the lookups search and CollectTemplates returns.
BOOL CListModelesTypes::CreateAll(CTypeRegistryHost* app)
{
    m_list.AddTail(new CModeleType(1, 3, 6, app));
    m_list.AddTail(new CModeleType(3, 14030, 6, app));
    m_list.AddTail(new CModeleType(4, 20000, 6, app));
    m_list.AddTail(new CModeleType(5, 20326, 27923, app));
    return TRUE;
}

// Only kinds 1, 3, 4 and 5 are created by CreateAll; any other, such as 2, gives null.
CModeleType* CListModelesTypes::FindByKind(WORD kind) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        auto* type = static_cast<CModeleType*>(m_list.GetNext(pos));
        if (type->GetKind() == kind)
            return type;
    }
    return nullptr;
}

CDocTemplate* CListModelesTypes::GetDocTemplate(WORD kind) const
{
    const CModeleType* type = FindByKind(kind);
    return type ? type->GetDocTemplate() : nullptr;
}

WORD CListModelesTypes::GetKindOfTemplate(const CDocTemplate* docTemplate) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const auto* type = static_cast<const CModeleType*>(m_list.GetNext(pos));
        // The test for null keeps a null argument from matching a type that has no template.
        if (docTemplate && type->GetDocTemplate() == docTemplate)
            return type->GetKind();
    }
    return 0;
}

// The extension must be written as the template's own filter string writes it, including a dot if
// that has one; case does not matter. Types without a template or such a string are skipped.
WORD CListModelesTypes::GetKindOfExtension(const CString& extension) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;) {
        const auto* type = static_cast<const CModeleType*>(m_list.GetNext(pos));
        CString own;
        if (!type->GetDocTemplate() || !type->GetDocTemplate()->GetDocString(own, CDocTemplate::filterExt))
            continue;
        own.MakeUpper();
        if (CompareTextNoCase(own, extension) == 0)
            return type->GetKind();
    }
    return 0;
}

// An unknown kind has no object types, so the answer is FALSE and not an error.
BOOL CListModelesTypes::KindHasObjetType(WORD kind, WORD code) const
{
    const CModeleType* type = FindByKind(kind);
    return type && type->HasObjetType(code);
}

// Appends without clearing, so templates already in the list stay. The pointers are those the
// model types hold, not copies.
void CListModelesTypes::CollectTemplates(CPtrList& templates) const
{
    for (POSITION pos = m_list.GetHeadPosition(); pos;)
        templates.AddTail(static_cast<const CModeleType*>(m_list.GetNext(pos))->GetDocTemplate());
}
