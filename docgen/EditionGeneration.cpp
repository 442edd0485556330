// The generation of an edition: the walk of its level tree over the model,
// the header, body and footer blocks of each level's template written around
// and for the objects each level reaches.

#include "docgen/Edition.h"

#include "diagram/VuePartielle.h"
#include "docgen/Dossier.h"
#include "docgen/EntetePiedDocument.h"
#include "docgen/MaquetteDocument.h"
#include "document/MessageDoc.h"
#include "document/ResultatRequete.h"
#include "document/TypeRegistryHost.h"
#include "foundation/UserHost.h"
#include "foundation/DataItem.h"
#include "foundation/DataObject.h"
#include "foundation/MessageObject.h"
#include "foundation/WindowUtilities.h"
#include "foundation/ProjectHost.h"
#include "objects/conceptual/FlowLegs.h"
#include "objects/mockup/MaquetteMLR.h"
#include "objects/mockup/MockupFileHost.h"
#include "objects/mockup/MockupRecords.h"
#include "objects/relational/Storage.h"
#include "platform/core/DocTemplate.h"
#include "platform/core/File.h"
#include "platform/vrdll/StringTable.h"

#include <memory>
#include <optional>

namespace {

// Level kinds of the mock-up documentation objects.
constexpr SHORT kMockupObjects = 75;
constexpr SHORT kTabbedControl = 90;
constexpr SHORT kGrid = 94;
constexpr SHORT kGridColumns = 95;
// WriteLevel puts this kind on a tabbed control's level while the tabs are written, then puts
// kTabbedControl back.
constexpr SHORT kTabs = 96;
constexpr WORD kTabLabel = 20088;
constexpr WORD kTabbedControlLabel = 20093;

CMaquetteDocument* TemplateOf(const CNiveauEdition* level) { return level ? level->GetTemplate() : nullptr; }

// The list's objects deleted with it (the mock-up documentation objects).
struct OwnedResults {
    // The list is borrowed, so it has to outlive this guard. WriteLevel declares the guard after
    // the list and in an inner block, so the objects are deleted on leaving the case, also when an
    // exception passes.
    CResultatRequete* list;
    ~OwnedResults() { list->DeleteContents(); }
};

// A mock-up object's file stays read while the object is written: the
// records of its controls name the document and its form objects. An open
// mock-up is described as it stands; another is read without a window and
// goes after. A processing model's mock-up whose file is missing is left to
// each characteristic that looks for it, which reports it as before.
class MockupKeptRead {
public:
    explicit MockupKeptRead(CMessageObject* object)
    {
        // Any other object, and a mock-up without a name, leaves m_reading empty, so the guard can
        // be made for every object of the walk.
        if (!DYNAMIC_DOWNCAST(CMaquetteObject, object) || object->GetName().IsEmpty())
            return;
        if (!DYNAMIC_DOWNCAST(CMaquetteMLR, object) && !IsRegularFile(object->GetName()))
            return;
        m_reading.emplace(object->GetName());
    }

private:
    std::optional<CMockupReading> m_reading;
};

// Whether the action item has one of its four actions.
BOOL HasAction(const CActionItem* item)
{
    // A null entry counts as having no action, so callers can pass what the list holds without a
    // test of their own.
    return item && (item->IsRead() || item->IsCreated() || item->IsUpdated() || item->IsDeleted());
}

// The name a new file of the document's model kind is offered under.
CString ModelTypeName(const CMessageDoc* document)
{
    // The text stays empty when there is no registry host, no document or no template for the
    // model kind.
    CString text;
    CTypeRegistryHost* app = GetTypeRegistryHost();
    if (const CDocTemplate* docTemplate = app && document ? app->GetDocTemplate(document->GetModelKind()) : nullptr)
        docTemplate->GetDocString(text, CDocTemplate::fileNewName);
    return text;
}

// Day, month, year without leading zeros: day 5 of month 3 begins "5/3/".
CString FormatDate(const CTime& time)
{
    CString text;
    text.Format("%d/%d/%d", time.GetDay(), time.GetMonth(), time.GetYear());
    return text;
}

} // namespace

// A level counts only when it is included, its template object exists and that template has at
// least one block. A level that fails this is passed over together with its subtree, because the
// walk then finds only levels too deep for the parent.
BOOL CEdition::IsLevelReady(const CNiveauEdition* level)
{
    const CMaquetteDocument* maquette = TemplateOf(level);
    return level && level->m_bIncluded && maquette &&
           (maquette->GetHeaderBlock() || maquette->GetBodyBlock() || maquette->GetFooterBlock());
}

// The dossier has to be in each level before its template is created, since the template is given
// the address of that slot. A failed load is not reported here: the result is TRUE in every case,
// and IsLevelReady later drops a level left without a template or without blocks.
BOOL CEdition::LoadTemplates()
{
    for (POSITION pos = m_levels.GetHeadPosition(); pos;) {
        auto* level = static_cast<CNiveauEdition*>(m_levels.GetNext(pos));
        if (!level->m_bIncluded)
            continue;
        level->m_pDossier = m_pDossier;
        level->LoadTemplate();
    }
    return TRUE;
}

// Goes over excluded levels too, so a template loaded earlier does not stay behind on a level that
// has since been left out.
BOOL CEdition::FreeTemplates()
{
    for (POSITION pos = m_levels.GetHeadPosition(); pos;)
        static_cast<CNiveauEdition*>(m_levels.GetNext(pos))->FreeTemplate();
    m_pCurrentObject = nullptr;
    return TRUE;
}

// Only hands the sort settings to the list; nothing is sorted here. WriteLevel and Generate call
// it before the list is filled. The dossier's standard sort replaces the level's own when the
// level asks for it and a dossier is present.
void CEdition::ApplySort(const CNiveauEdition* level, CResultatRequete* objects) const
{
    const CClassement* sort = &level->m_sort;
    if (level->m_bUsesDossierSort && m_pDossier)
        sort = &m_pDossier->GetStandardSort();
    objects->m_bSorted = sort->m_bByCharacteristic;
    objects->m_wSortKey = sort->m_wCode;
    objects->m_bAscending = sort->m_bAscending;
}

// Returns 0 when the edition has no levels and 1 once the walk has run, even if no level was ready
// and nothing was written. The document, dossier, current object and current level are members
// that the walk reads, so they are set before it and cleared after it.
int CEdition::Generate(CMessageDoc* doc, CDossier* dossier)
{
    m_pDocument = doc;
    m_pDossier = dossier;
    if (m_levels.IsEmpty()) {
        m_pDocument = nullptr;
        m_pDossier = nullptr;
        return 0;
    }
    // The dossier's document, when it has one open, else the file given.
    const BOOL dossierOutput = dossier && dossier->GetOutputFile();
    if (dossierOutput)
        m_pOutputFile = dossier->GetOutputFile();
    // Needs m_pDossier set above, which it copies into the included levels.
    LoadTemplates();
    m_currentLevel = m_levels.GetHeadPosition();

    auto objects = std::make_unique<CResultatRequete>();
    // The top list takes the first level's sort; the lists below it get theirs in WriteLevel from
    // the child level being walked.
    ApplySort(static_cast<CNiveauEdition*>(m_levels.GetHead()), objects.get());

    // The mock-up documents the writing opens and closes ask nothing.
    CProjectHost& workspace = GetProjectHost();
    const BOOL askKeep = workspace.GetProjectAskKeepFile();
    workspace.SetProjectAskKeepFile(FALSE);
    // Runs on the normal path and before an exception is passed on, so the user's keep-file
    // setting comes back either way. The output file is cleared only if it was borrowed from the
    // dossier; one the edition already had stays.
    const auto cleanUp = [&] {
        workspace.SetProjectAskKeepFile(askKeep);
        objects->RemoveAll();
        FreeTemplates();
        m_pDocument = nullptr;
        m_pDossier = nullptr;
        m_pCurrentObject = nullptr;
        m_currentLevel = nullptr;
        if (dossierOutput)
            m_pOutputFile = nullptr;
    };
    try {
        CollectAndWrite(objects.get());
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
    return 1;
}

// Starts the walk at the top, where m_currentLevel must already stand on the first level. Without
// a document, the list is written as it was passed in.
void CEdition::CollectAndWriteObjects(CResultatRequete* objects)
{
    if (m_pDocument)
        m_pDocument->CollectQueryObjects(static_cast<WORD>(m_nObjectType), objects);
    WriteLevel(objects, TRUE, 0);
}

void CEdition::SetLevelInclusions(const CNiveauEdition* level)
{
    if (level->m_bUsesDossierInclusion && m_pDossier)
        SetInclusions(m_pDossier->m_bAnnotation, m_pDossier->m_bFreeText, m_pDossier->m_bAssociatedFile);
    else
        SetInclusions(level->m_bAnnotation, level->m_bFreeText, level->m_bAssociatedFile);
}

// The written mark lives in the dossier, so a break comes between sections and not before the
// first. On an unwritten dossier, a cover followed by three records makes four sections and three
// breaks; without the cover, three sections and two breaks.
void CEdition::BeginSection()
{
    if (!m_pDossier)
        return;
    if (m_pDossier->IsWritten())
        m_pDossier->SectionBreak(FALSE);
    m_pDossier->SetWritten(TRUE);
}

void CEdition::WritePageHeaderFooter()
{
    if (const CEntetePiedDocument* headerFooter = m_pDossier ? m_pDossier->GetHeaderFooter() : nullptr) {
        if (m_pDossier->m_bHeader)
            headerFooter->WriteHeader(this);
        if (m_pDossier->m_bFooter)
            headerFooter->WriteFooter(this);
    }
}

// The cover takes a section of its own, whose page header and footer are emptied. It also marks
// the dossier as written, so the list or first record after it begins with a section break.
void CEdition::WriteCover()
{
    if (!m_pDossier || !m_pDossier->m_bCoverPage || m_strCoverFile.IsEmpty())
        return;
    BeginSection();
    m_pDossier->EmptyHeaderFooter();
    m_pDossier->IncludeFile(m_strCoverFile);
}

// Returns FALSE, with nothing written and paired untouched, when the level is not ready or the
// list is empty. A nested level gets just its header block. The top level also starts the progress
// display and writes the cover; in record mode its header block is left to WriteLevel, which
// repeats it for each record.
BOOL CEdition::BeginLevel(CNiveauEdition* level, CResultatRequete* objects, BOOL& paired, BOOL top)
{
    if (!IsLevelReady(level) || objects->GetResults().IsEmpty())
        return FALSE;
    SetLevelInclusions(level);
    paired = !objects->GetCompanions().IsEmpty();
    if (!top) {
        level->GetTemplate()->WriteHeaderBlock(this);
        return TRUE;
    }
    // The two extra steps are the ones made below, after the cover and after the header;
    // WriteLevel adds one per object. Five objects give 7 steps.
    StatusProgressBegin(AfxLoadString(kIdsGeneratingEdition) + GetTitle(), static_cast<int>(objects->GetResults().GetCount()) + 2);
    WriteCover();
    StatusProgressStep();
    if (!m_bRecordMode) {
        // The list starts a section of its own; a record edition after it too.
        BeginSection();
        WritePageHeaderFooter();
        level->GetTemplate()->WriteHeaderBlock(this);
    }
    StatusProgressStep();
    return TRUE;
}

// Writes the level at m_currentLevel for the given objects, then calls itself for the levels one
// deeper. The levels are a flat list in tree order, with m_nDepth giving the nesting. The shared
// position moves past this level even when nothing is written, which lets the caller go on. The
// extra value is passed on to the enumeration of mock-up objects, grids and tabbed controls.
void CEdition::WriteLevel(CResultatRequete* objects, BOOL top, int extra)
{
    if (!m_currentLevel)
        return;
    auto* level = static_cast<CNiveauEdition*>(m_levels.GetNext(m_currentLevel));
    const POSITION next = m_currentLevel;
    const BOOL tabbed = level->m_nKind == kTabbedControl;
    BOOL paired = FALSE;
    if (tabbed) {
        // A tabbed level writes no header or body at this point. The nested walk over its tabs
        // runs on the same level and writes them, with a header for each control that has tabs.
        if (!IsLevelReady(level))
            return;
        SetLevelInclusions(level);
        paired = !objects->GetCompanions().IsEmpty();
    } else if (!BeginLevel(level, objects, paired, top)) {
        return;
    }
    const CMaquetteDocument* maquette = level->GetTemplate();
    POSITION pairedPos = paired ? objects->GetCompanions().GetHeadPosition() : nullptr;
    int ordinal = 0;
    for (POSITION pos = objects->GetResults().GetHeadPosition(); pos;) {
        auto* object = static_cast<CMessageObject*>(objects->GetResults().GetNext(pos));
        ++ordinal;
        // Set at the top only, so characteristics 106 and 107 keep naming the top object while
        // deeper levels are written.
        if (top)
            m_pCurrentObject = object;
        // Lives to the end of this iteration, and so covers the body block and all levels nested
        // under the object.
        const MockupKeptRead keptRead(object);
        // Companions run in step with the results, one per object. If they run out first, the
        // remaining objects get a null partner.
        CObject* partner = pairedPos ? objects->GetCompanions().GetNext(pairedPos) : nullptr;
        if (top && m_bRecordMode) {
            // Each record starts its own section, but the document's first.
            BeginSection();
            WritePageHeaderFooter();
            maquette->WriteHeaderBlock(this);
        }
        if (!tabbed)
            maquette->WriteBodyBlock(this, object, partner, -1);

        // The levels one deeper than this one; deeper ones are the children's.
        m_currentLevel = next;
        while (m_currentLevel) {
            std::unique_ptr<CNiveauEdition> tabCopy;
            CNiveauEdition* child = nullptr;
            if (tabbed) {
                level->CopyTo(child);
                tabCopy.reset(child);
                child->m_nKind = kTabs;
                child->m_nLabelId = kTabLabel;
            } else {
                const POSITION here = m_currentLevel;
                child = static_cast<CNiveauEdition*>(m_levels.GetNext(m_currentLevel));
                // A level at the same depth or higher ends this object's subtree. The position is
                // put back on it so that the caller can examine it. With depths 0, 1, 2, 1, the
                // walk on the second level stops at the fourth, which the first level then takes
                // as its next child.
                if (child->m_nDepth <= level->m_nDepth) {
                    m_currentLevel = here;
                    break;
                }
                if (child->m_nDepth > level->m_nDepth + 1)
                    continue;
                // GetNext has already moved past the child, while WriteLevel and TakeSpecialLevel
                // both take their level from m_currentLevel themselves.
                m_currentLevel = here; // a nested walk starts on the child
            }
            CResultatRequete children;
            ApplySort(child, &children);
            int relation = child->m_nRelationCode;
            switch (child->m_nKind) {
            case 4:
            case 6:
            case 12:
            case 35:
                // When an object lists others of its own kind, they are written flat, without the
                // levels below, so the listing does not descend again into the same kind.
                if (object->GetTypeCode() == static_cast<WORD>(child->m_nKind)) {
                    object->EnumerateForEdition(child->m_nKind, relation, &children);
                    WriteFlatList(&children);
                } else {
                    object->EnumerateForEdition(child->m_nKind, relation, &children);
                    WriteLevel(&children, FALSE, 0);
                }
                break;
            case 33: WriteOnce(object); break;
            case 39: WriteOptionValues(object); break;
            case 54: WriteCodedValues(object); break;
            case 70: WriteActionEntries(object, partner); break;
            case 71:
                // Under these parent kinds the states come from the object itself; under others
                // the level is enumerated and walked like an ordinary one.
                if (level->m_nKind == 1 || level->m_nKind == 2 || level->m_nKind == 5) {
                    WriteStates(object);
                } else {
                    object->EnumerateForEdition(child->m_nKind, relation, &children);
                    WriteLevel(&children, FALSE, 0);
                }
                break;
            case kMockupObjects:
            case kGrid:
            case kTabbedControl: {
                OwnedResults owned{&children};
                // Inside a tab this is the id of the tab control, handed down by the kTabs case
                // below; elsewhere it is usually 0.
                int position = extra;
                object->EnumerateForEdition(child->m_nKind, position, &children);
                WriteLevel(&children, FALSE, child->m_nKind == kTabbedControl ? extra : 0);
                break;
            }
            case kGridColumns: {
                OwnedResults owned{&children};
                // The parent's place in its list, counted from 1: the columns of the third grid
                // are asked for with 3.
                int position = ordinal;
                object->EnumerateForEdition(kGridColumns, position, &children);
                WriteLevel(&children, FALSE, 0);
                break;
            }
            case kTabs: {
                OwnedResults owned{&children};
                int position = ordinal;
                object->EnumerateForEdition(kTabs, position, &children);
                // The tabbed control's own level writes the tabs; the walk
                // starts on it again and finds its subtree below it.
                level->m_nKind = kTabs;
                level->m_nLabelId = kTabLabel;
                // The search is for the real level, since the copy used as child is not in the
                // list. The kind has to be changed first: still marked as a tabbed control, the
                // level would take the tabbed branch again instead of writing its tabs.
                m_currentLevel = m_levels.Find(level);
                // The controls on the tabs are those the tab control holds.
                const auto* tabControl = DYNAMIC_DOWNCAST(CObjetMAQEdition, object);
                WriteLevel(&children, FALSE, tabControl ? tabControl->GetFields().tabControlId : 0);
                // Put back before the next object, because the kind is tested again after this
                // loop and whenever the level is next walked.
                level->m_nKind = kTabbedControl;
                level->m_nLabelId = kTabbedControlLabel;
                m_currentLevel = nullptr; // the tabbed level's subtree reaches the end of the list
                break;
            }
            default:
                object->EnumerateForEdition(child->m_nKind, relation, &children);
                WriteLevel(&children, FALSE, 0);
                break;
            }
            // The copied child stands for the whole subtree, so one pass per tabbed control is
            // enough.
            if (tabbed)
                break;
        }

        if (top)
            StatusProgressStep();
        // A grid closes with its own footer after its columns; other kinds get one footer after
        // the whole list.
        if (level->m_nKind == kGrid)
            maquette->WriteFooterBlock(this);
    }
    if (level->m_nKind != kGrid)
        maquette->WriteFooterBlock(this);
    if (top)
        StatusProgressEnd();
}

// Takes the level for the writers below, which do not descend. The position moves on even when
// null is returned. Those writers therefore call this before any test of the object: if one left
// early without it, the loop in WriteLevel would meet the same child again without end.
CNiveauEdition* CEdition::TakeSpecialLevel()
{
    if (!m_currentLevel)
        return nullptr;
    auto* level = static_cast<CNiveauEdition*>(m_levels.GetNext(m_currentLevel));
    if (!IsLevelReady(level))
        return nullptr;
    SetLevelInclusions(level);
    return level;
}

void CEdition::WriteOnce(CMessageObject* object)
{
    if (CNiveauEdition* level = TakeSpecialLevel()) {
        const CMaquetteDocument* maquette = level->GetTemplate();
        maquette->WriteHeaderBlock(this);
        maquette->WriteBodyBlock(this, object, nullptr, 0);
        maquette->WriteFooterBlock(this);
    }
}

// One body block per coded value, told apart by an index from 0. An item without values gets no
// header or footer either.
void CEdition::WriteCodedValues(CMessageObject* object)
{
    CNiveauEdition* level = TakeSpecialLevel();
    auto* item = DYNAMIC_DOWNCAST(CDataItem, object);
    if (!level || !item || item->GetCodedValueList().IsEmpty())
        return;
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    const int count = static_cast<int>(item->GetCodedValueList().GetCount());
    for (int i = 0; i < count; ++i)
        maquette->WriteBodyBlock(this, object, nullptr, i);
    maquette->WriteFooterBlock(this);
}

void CEdition::WriteOptionValues(CMessageObject* object)
{
    CNiveauEdition* level = TakeSpecialLevel();
    auto* storage = DYNAMIC_DOWNCAST(CStorage, object);
    if (!level || !storage || storage->GetOptionCount() == 0)
        return;
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    for (int i = 0; i < storage->GetOptionCount(); ++i)
        maquette->WriteBodyBlock(this, object, nullptr, i);
    maquette->WriteFooterBlock(this);
}

// The index -1 marks a body block for a whole object, as in WriteLevel, unlike the numbered
// entries of the other special writers.
void CEdition::WriteFlatList(CResultatRequete* objects)
{
    CNiveauEdition* level = TakeSpecialLevel();
    if (!level || objects->GetResults().IsEmpty())
        return;
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    for (POSITION pos = objects->GetResults().GetHeadPosition(); pos;)
        maquette->WriteBodyBlock(this, static_cast<CMessageObject*>(objects->GetResults().GetNext(pos)), nullptr, -1);
    maquette->WriteFooterBlock(this);
}

// The actions hang on the link between the object and its parent, which arrives as the companion;
// without a link of that class nothing is written.
void CEdition::WriteActionEntries(CMessageObject* object, CObject* paired)
{
    CNiveauEdition* level = TakeSpecialLevel();
    auto* link = DYNAMIC_DOWNCAST(CPatteSousSchema, paired);
    if (!level || !link)
        return;
    const CObList& actions = link->GetActions();
    BOOL any = FALSE;
    // Looks ahead for one entry with an action, so that a header and footer are not written around
    // nothing.
    for (POSITION pos = actions.GetHeadPosition(); pos && !any;)
        any = HasAction(static_cast<const CActionItem*>(actions.GetNext(pos)));
    if (!any)
        return;
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    int index = 0;
    // The index counts skipped entries too and so stays the position in the link's list: if only
    // the second and fourth entries have actions, the bodies get 1 and 3.
    for (POSITION pos = actions.GetHeadPosition(); pos; ++index)
        if (HasAction(static_cast<const CActionItem*>(actions.GetNext(pos))))
            maquette->WriteBodyBlock(this, object, link, index);
    maquette->WriteFooterBlock(this);
}

// The lists only tell whether there are states and how many; each body block receives the object
// and the state's index.
void CEdition::WriteStates(CMessageObject* object)
{
    CNiveauEdition* level = TakeSpecialLevel();
    auto* data = DYNAMIC_DOWNCAST(CDataObject, object);
    if (!level || !data)
        return;
    CObList stateTypes;
    CObList states;
    data->ListStates(stateTypes, states);
    if (states.IsEmpty())
        return;
    const CMaquetteDocument* maquette = level->GetTemplate();
    maquette->WriteHeaderBlock(this);
    const int count = static_cast<int>(states.GetCount());
    for (int i = 0; i < count; ++i)
        maquette->WriteBodyBlock(this, object, nullptr, i);
    maquette->WriteFooterBlock(this);
}

// Answers for kinds 51 and 52, the latter read from the shown sub-model. A result of 0 means the
// code has no answer; other values go with the text. The text is emptied first, so a nonzero
// result can still come with an empty text, for instance when no object is current.
int CEdition::GetContextCharacteristic(SHORT kind, SHORT code, CString& text)
{
    text.Empty();
    CVuePartielle* subModel = m_pDocument ? m_pDocument->GetShownSubModel() : nullptr;
    CUserHost* app = GetUserHost();
    if (kind == 52) {
        // Without a sub-model these three codes are still accepted, with an empty text. Past this
        // test m_pDocument cannot be null, since the sub-model was obtained from it.
        if (!subModel)
            return code == 24 || code == 29 || code == 30 ? 1 : 0;
        switch (code) {
        case 1: text = subModel->GetName(); return 1;
        case 5: text = subModel->GetLabel(); return 1;
        case 7: text = subModel->GetAnnotation(); return 6;
        case 8: text = subModel->GetNotes(); return 6;
        case 9: text = subModel->GetLinkedFile(); return subModel->GetLinkedFileKind() != 0 ? 8 : 5;
        case 10: text = subModel->GetAuthor(); return 1;
        case 11: text = FormatDate(subModel->GetCreationTime()); return 3;
        case 12: text = FormatDate(subModel->GetModificationTime()); return 3;
        case 24: text = m_pDocument->GetPathOrTitle(); return 1;
        case 25: text = subModel->GetVersion(); return 1;
        case 29:
        case 30: text = m_pDocument->FormatModelVolume(code == 29); return 1;
        case 35: text = ModelTypeName(m_pDocument); return 1;
        case 75:
            // For other model kinds the code is still accepted, but its text stays empty.
            if (m_pDocument->GetModelKind() == 4)
                text = subModel->GetModelType();
            return 1;
        default: return 0;
        }
    }
    if (kind != 51)
        return 0;
    switch (code) {
    case 35: text = m_strFilter; return 1;
    case 100:
        if (subModel)
            text = subModel->GetProjectName();
        return 1;
    case 101:
        if (app)
            text = app->GetOrganisation();
        return 1;
    case 102:
        if (app)
            text = app->GetUserName();
        return 1;
    case 103:
        if (subModel)
            text = subModel->GetName();
        return 1;
    case 104: text = ModelTypeName(m_pDocument); return 1;
    case 105: text = GetTitle(); return 1;
    case 106:
        if (m_pCurrentObject)
            text = m_pCurrentObject->GetName();
        return 1;
    case 107:
        if (m_pCurrentObject)
            text = m_pCurrentObject->GetAlias();
        return 1;
    default: return 0;
    }
}
