// The registry of a model document: model objects in model order, indexed
// by id and by type code and name through the model-file header, and the
// figures by their own ids.

#include "document/MessageDoc.h"
#include "diagram/DiagramState.h"

#include "document/LibrariesHost.h"
#include "document/Domains.h"
#include "document/DictionaryNotifier.h"
#include "document/WorkspaceNotifier.h"
#include "foundation/ProjectHost.h"
#include "records/ModelOptions.h"
#include "diagram/Figure.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/ProcessingTemplates.h"
#include "foundation/LinksList.h"
#include "foundation/MessageObject.h"
#include "foundation/WindowUtilities.h"
#include "objects/conceptual/Activite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/UniteActive.h"
#include "platform/core/EventPump.h"
#include "platform/vrdll/VRDLL.h"

#include <unordered_set>

namespace {

// Base-library text of the progress of the name normalisation.
constexpr int kTextNormalizingNames = 10135;

} // namespace

// --- Model objects ---------------------------------------------------------------------------

BOOL CMessageDoc::AddObject(CVRObject* object, int informationIndex)
{
    if (!object)
        return FALSE;
    // Null for an object that is no model object. Such an object enters the list and the undo
    // record but gets no registration and no place in the lists by type.
    auto* model = DYNAMIC_DOWNCAST(CMessageObject, object);
    // The indexes a new object goes to are large and read at random: the
    // name index's place is asked of memory while the object index is read.
    if (model && model->GetId() == 0 && !model->NameRef().IsEmpty())
        m_pHeader->PrefetchRegistration(model->GetTypeCode(), model->NameRef());
    // An id is one object's for good: references by id would otherwise resolve
    // to the wrong object.
    if (object->GetId() != 0) {
        // The holder of the id may be this very object, registered earlier; only a registration
        // that points elsewhere refuses the addition. Nothing has been changed yet at this point,
        // so a refusal leaves the model as it was.
        CProjectObject* held = m_pHeader->FindRegistrationById(object->GetId());
        if (held && held->GetObject() != model)
            return FALSE;
    }
    // Adding an object twice succeeds without a second list entry or undo record.
    if (ContainsObject(object))
        return TRUE;
    // The name must exist before RegisterObject runs, because the registration is indexed by type
    // and name. The object is not registered yet, so it cannot collide with itself in the search
    // for a free name.
    if (model && model->NameRef().IsEmpty() && model->GetDefaultNameId() != 0)
        AssignDefaultName(model);
    object->SetDocument(this);
    m_objects.AddTail(object);
    m_objectIndex.insert(object);
    // The lists by type are extended only once they are built. Adding to them earlier would enter
    // the object twice, since MakeObjectsByType later goes through the whole object list.
    if (m_bObjectsByTypeMade && model)
        m_objectsByType[model->GetTypeCode()].push_back(model);
    if (model && model->GetTypeCode() == CDomaineObject::kTypeCode) {
        // The library is read again first: another user may have changed it.
        // A damaged one is reported and kept as it was: the domain is in the
        // model already and must still be marked and undoable.
        if (CLibrariesHost* frame = GetLibrariesHost(); frame && frame->GetDomaines()) {
            frame->GetDomaines()->LoadReportingErrors();
            frame->AddDomaineName(model->GetName());
        }
    }
    MarkModified(TRUE);
    RecordUndo(2, object);
    if (model) {
        // Registration also gives the object its id if it has none yet.
        RegisterObject(model);
        if (model->GetTypeCode() == CInformation::kTypeCode)
            m_pInformations->InsertItem(informationIndex, model);
    } else if (object->GetId() == 0) {
        // Not a model object: no registration, but an id all the same.
        LONG id = 0;
        do
            id = m_pHeader->NextObjectId();
        while (m_pHeader->FindRegistrationById(id));
        object->SetId(id);
    }
    return TRUE;
}

void CMessageDoc::ReserveObjects(int count)
{
    if (count <= 0)
        return;
    // The object index is sized for the present objects plus those about to come, while the header
    // is told only the number to come. Calling this before a bulk addition saves repeated growth
    // of the indexes.
    m_objectIndex.reserve(static_cast<std::size_t>(m_objects.GetCount() + count));
    m_pHeader->ReserveRegistrations(count);
}

void CMessageDoc::PrefetchObject(const CVRObject* object) const
{
    m_objectIndex.prefetch(object);
}

BOOL CMessageDoc::RegisterObject(CMessageObject* object)
{
    if (!object)
        return FALSE;
    LONG id = object->GetId();
    if (id != 0) {
        // An id already registered ends the call: TRUE if it is this object's own registration, so
        // a repeated call is harmless, FALSE if it belongs to another.
        if (CProjectObject* held = m_pHeader->FindRegistrationById(id))
            return held->GetObject() == object;
    } else {
        // Ids kept by pastes and undo may lie ahead of the counter.
        do
            id = m_pHeader->NextObjectId();
        while (m_pHeader->FindRegistrationById(id));
        object->SetId(id);
    }
    // The registration copies the name and the type code as they are now. A later change of name
    // has to go through RenameObject, or the index keeps the old key.
    auto* registration = new CProjectObject(m_pHeader);
    registration->SetName(object->NameRef());
    registration->SetTypeCode(object->GetTypeCode());
    registration->SetOwnedItem(object->IsOwnedItem() ? 1 : 0);
    registration->SetObject(object);
    registration->SetObjectId(id);
    // The registration is deleted here only when the header refuses it. The object keeps the id it
    // was given above even then.
    if (!m_pHeader->AddRegistration(registration)) {
        delete registration;
        return FALSE;
    }
    // The dictionary hears of the object only after the header has accepted it.
    if (m_bDictionaryNotifications)
        GetDictionaryNotifier().AddDictionaryItem(registration->GetTypeCode(), registration, GetPathOrTitle());
    return TRUE;
}

SHORT CMessageDoc::RemoveObject(CVRObject* object, SHORT mode, int)
{
    // This takes the object out of the model's lists and indexes but does not delete it;
    // DeleteObject does that afterwards. The mode is handed back unchanged on each path.
    const POSITION pos = object ? m_objects.Find(object) : nullptr;
    if (!pos)
        return mode; // not of this model: its registration, if any, is another object's
    auto* model = DYNAMIC_DOWNCAST(CMessageObject, object);
    if (model && model->GetTypeCode() == CInformation::kTypeCode)
        m_pInformations->RemoveItem(model);
    m_objects.RemoveAt(pos);
    m_objectIndex.erase(object);
    // The lists by type are dropped whole rather than searched for one object; the next request
    // builds them again from the object list. Code that walks them must therefore not remove
    // objects.
    ForgetObjectsByType();
    if (POSITION scoped = m_scopeObjects.Find(object))
        m_scopeObjects.RemoveAt(scoped);
    if (CDiagramState* state = model ? GetFirstDiagramState(this) : nullptr)
        state->Notifier().ForwardToCheckResults(model);
    SetModifiedFlag(TRUE);
    // The registration goes last, so the check results above are told of an object that can still
    // be found by id and name.
    if (model)
        UnregisterObject(model);
    return mode;
}

void CMessageDoc::UnregisterObject(CMessageObject* object)
{
    if (!object)
        return;
    CDictionaryNotifier& dictionary = GetDictionaryNotifier();
    CWorkspaceNotifier& notifier = GetWorkspaceNotifier();
    CProjectHost& project = GetProjectHost();
    // The navigator is told only if a sub-model is shown and the project lists this very header
    // under the model's path, not another one opened from the same path.
    if (GetShownSubModel() && project.FindProjectModelHeader(GetPathOrTitle()) == m_pHeader)
        notifier.OnNavigatorObjectRemoved(GetPathOrTitle(), 0, object->GetTypeCode(), object->GetName());
    CloseTextEditors(object);
    CProjectObject* registration = m_pHeader->FindRegistrationById(object->GetId());
    // The id is tried first, then type and name. Either way the registration must point back to
    // this object; without that test, the entry of a namesake could be removed in its place.
    if (!registration || registration->GetObject() != object) {
        registration = m_pHeader->FindRegistrationByName(object->GetTypeCode(), object->GetName());
        if (!registration || registration->GetObject() != object)
            return;
    }
    // Subscriptions are cleared one model object at a time in normal editing; while the whole
    // model closes they are left alone.
    if (!m_bClosing && registration->IsSubscribed())
        registration->ClearSubscriptions(TRUE);
    // Type and name are copied now because the registration is not to be used once it is removed,
    // and the dictionary call at the end still needs both.
    const WORD typeCode = registration->GetTypeCode();
    const CString name = registration->GetName();
    if (m_pHeader->FindRegistrationByName(typeCode, name) == registration) {
        m_pHeader->RemoveRegistration(typeCode, name);
    } else {
        // Another object of the same type and name holds the name key: give
        // this registration a key of its own so that only it goes.
        CString unique;
        // The object with id 42 gets the character 1 followed by "42" as its temporary key. The
        // dictionary entry is still removed under the real name copied above.
        unique.Format("\x01%ld", static_cast<long>(object->GetId()));
        m_pHeader->RenameRegistrationTo(registration, unique);
        m_pHeader->RemoveRegistration(typeCode, unique);
    }
    // A closing model the project lists stays in the dictionary.
    if (m_bDictionaryNotifications && !(m_bClosing && project.FindProjectModelHeader(GetPathOrTitle()) == m_pHeader))
        dictionary.RemoveDictionaryItem(typeCode, name, GetPathOrTitle());
}

void CMessageDoc::DeleteObject(CVRObject* object, SHORT mode)
{
    if (!object)
        return;
    // Category 2 is handled as a figure, 1 as a model object and anything else as a sub-model; the
    // casts below depend on this.
    const WORD category = object->GetCategory();
    // Only what this model owns is deleted here.
    if (category == 2 ? FindFigureById(object->GetId()) != object
        : category == 1 ? !ContainsObject(object)
                        : !m_subModels.Find(object))
        return;
    // The dependents of an object may reach back to it (a link emptied while
    // it deletes its columns); it is deleted once, by the outer call.
    static std::unordered_set<CVRObject*> beingDeleted;
    // A nested call for the same object finds it in the set and returns at once, leaving the
    // deletion to the outer call.
    if (!beingDeleted.insert(object).second)
        return;
    // The guard takes the object out of the set on leaving the method, which is after the delete.
    // It uses the pointer as a key only and must never read through it.
    struct Release {
        CVRObject* object;
        ~Release() { beingDeleted.erase(object); }
    } release{object};
    // The undo record is made before anything is detached, while the object still has its links,
    // its sub-model and its id.
    RecordUndo(3, object);
    if (category == 2) {
        auto* figure = static_cast<CFigure*>(object);
        figure->Redraw();
        // The figure leaves its sub-model while it still knows the object it shows.
        if (CVuePartielle* subModel = figure->GetSubModel()) {
            subModel->ReattachLinksToNearest(figure);
            // The view is fetched before the figure is removed and told after it, when the
            // sub-model no longer holds the figure.
            CDiagramState* state = subModel->GetView();
            subModel->RemoveFigure(figure);
            if (state)
                state->OnFigureDeleted(figure);
        }
    }
    // 99 means that the caller leaves the choice to the options of a logical model: automatic
    // application gives 2, leaving alone gives 1, any other setting 0. In other kinds of models 99
    // is passed on as it is.
    if (mode == 99 && m_wModelKind == kLogical) {
        switch (m_pOptionsMLDR->GetObjectDeletion()) {
        case COptionsMLDR::kApplyAutomatically: mode = 2; break;
        case COptionsMLDR::kLeaveAlone: mode = 1; break;
        default: mode = 0; break;
        }
    }
    // Dependents go while the object is still registered, so they can look it up, and they may
    // call DeleteObject again for it.
    object->DeleteDependents(static_cast<WORD>(mode));
    if (category == 2) {
        // A refresh still waiting for this figure would later read a deleted object, so it is
        // withdrawn before the delete.
        if (CDiagramState* state = GetFirstDiagramState(this))
            state->RemovePendingRefresh(static_cast<CFigure*>(object));
        UnregisterFigure(static_cast<CFigure*>(object));
    } else if (category == 1) {
        RemoveObject(object, 99, 0);
    } else {
        RemoveSubModel(static_cast<CVuePartielle*>(object));
    }
    // By now no list or index of the document should refer to the object, which is why the delete
    // comes last.
    delete object;
}

CMessageObject* CMessageDoc::FindById(LONG id) const
{
    // The header must exist here; FindByIdSafe is the form for a document that may have none and
    // answers null then.
    return m_pHeader->FindObjectById(id);
}

CMessageObject* CMessageDoc::FindByIdSafe(LONG id) const
{
    return m_pHeader ? m_pHeader->FindObjectById(id) : nullptr;
}

CMessageObject* CMessageDoc::FindByIdAndType(WORD typeCode, LONG id) const
{
    CProjectObject* registration = m_pHeader ? m_pHeader->FindRegistrationById(id) : nullptr;
    // Type code 0 accepts an object of any type. A registration of another type counts as not
    // found.
    if (!registration || (typeCode != 0 && registration->GetTypeCode() != typeCode))
        return nullptr;
    return registration->GetObject();
}

CMessageObject* CMessageDoc::FindObject(WORD typeCode, const CString& name) const
{
    // Unlike in FindByIdAndType, type code 0 is no wildcard here: names are unique only within a
    // type, so a search without one finds nothing.
    if (!m_pHeader || typeCode == 0 || name.IsEmpty())
        return nullptr;
    CProjectObject* registration = m_pHeader->FindRegistrationByName(typeCode, name);
    return registration ? registration->GetObject() : nullptr;
}

void CMessageDoc::CollectObjectsOfType(WORD typeCode, CObList* list) const
{
    if (!list)
        return;
    // The caller's list is replaced, not extended. It receives plain pointers and does not own the
    // objects.
    list->RemoveAll();
    for (CMessageObject* model : ObjectsOfType(typeCode))
        list->AddTail(model);
}

void CMessageDoc::MakeObjectsByType() const
{
    if (m_bObjectsByTypeMade)
        return;
    // Within a type the objects keep the model's order, because the list is walked from its head.
    // The work is done once, until ForgetObjectsByType resets it.
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        if (auto* model = DYNAMIC_DOWNCAST(CMessageObject, m_objects.GetNext(pos)))
            m_objectsByType[model->GetTypeCode()].push_back(model);
    m_bObjectsByTypeMade = TRUE;
}

std::vector<CMessageObject*> CMessageDoc::ObjectsOfType(WORD typeCode) const
{
    // The result is a copy, so a caller may add or remove model objects while going through it.
    // The pointers in it are still the model's and do not outlive a deleted object.
    MakeObjectsByType();
    const auto found = m_objectsByType.find(typeCode);
    return found != m_objectsByType.end() ? found->second : std::vector<CMessageObject*>();
}

BOOL CMessageDoc::AnyObject(const std::function<BOOL(const CMessageObject*)>& test) const
{
    // Objects are tested type by type, not in model order, and directly in the kept lists. The
    // test must therefore not add or remove objects. The walk ends at the first TRUE.
    MakeObjectsByType();
    // The objects are far apart in memory: what a test reads of those a few
    // places ahead (their codes) is asked for while one is tested.
    constexpr std::size_t kAhead = 8;
    for (const auto& [typeCode, objects] : m_objectsByType)
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // With 20 objects, testing number 0 asks for number 8, and from number 12 on there is
            // nothing left to ask for.
            if (i + kAhead < objects.size())
                objects[i + kAhead]->PrefetchCodes();
            if (test(objects[i]))
                return TRUE;
        }
    return FALSE;
}

void CMessageDoc::ForgetObjectsByType() const
{
    // List and flag must change together: an empty list with the flag still set would pass for a
    // model without objects.
    m_objectsByType.clear();
    m_bObjectsByTypeMade = FALSE;
}

BOOL CMessageDoc::ContainsObject(CVRObject* object) const
{
    // The hash index answers instead of a walk through the list, so AddObject and RemoveObject
    // must keep both in step.
    return object && m_objectIndex.count(object) ? TRUE : FALSE;
}

CVRObject* CMessageDoc::GetNext(POSITION& pos) const
{
    return pos ? static_cast<CVRObject*>(m_objects.GetNext(pos)) : nullptr;
}

std::vector<CVRObject*> CMessageDoc::GetObjects() const
{
    // A snapshot in model order: later additions and removals do not reach it, which suits loops
    // that change the model.
    std::vector<CVRObject*> objects;
    objects.reserve(static_cast<size_t>(m_objects.GetCount()));
    for (POSITION pos = m_objects.GetHeadPosition(); pos;)
        objects.push_back(static_cast<CVRObject*>(m_objects.GetNext(pos)));
    return objects;
}

int CMessageDoc::GetFirstInformationPosition() const
{
    // Positions are indexes into the information list; -1 means that it is empty.
    return m_pInformations->GetCount() > 0 ? 0 : -1;
}

CMessageObject* CMessageDoc::GetNextInformation(int& position) const
{
    return m_pInformations->GetNextObject(position);
}

void CMessageDoc::RenameObject(CMessageObject* object, const CString& oldName)
{
    // The object must already carry its new name: the comparison with the old one tells whether
    // there is anything to do, and the old name is the key under which the header finds the
    // registration.
    if (!object || object->GetName() == oldName)
        return;
    // The index changes first, so that whatever the object does in OnRenamed already finds it
    // under the new name.
    m_pHeader->RenameRegistration(object, oldName);
    ClearTextEditorTitles(object);
    object->OnRenamed(oldName);
}

void CMessageDoc::NormalizeAllNames()
{
    CWaitCursor wait;
    CDiagramState* state = GetFirstDiagramState(this);
    // The busy state set here is cleared at the end of the method; a return added in between would
    // leave the view busy.
    if (state)
        state->Notifier().SetBusy(TRUE);
    const std::vector<CVRObject*> objects = GetObjects();
    StatusProgressBegin(GetDLLString(kTextNormalizingNames, 1), static_cast<int>(objects.size()));
    BOOL changed = FALSE;
    for (CVRObject* object : objects) {
        auto* model = DYNAMIC_DOWNCAST(CMessageObject, object);
        // Each object is renamed to the name it already has, which lets Rename apply its own rules
        // to it. The figures are updated once after the loop, and only if a name changed.
        if (model && model->Rename(model->GetName()))
            changed = TRUE;
        StatusProgressStep();
    }
    StatusProgressEnd();
    if (changed) {
        if (state)
            state->UpdateAllFigures();
    }
    if (state)
        state->Notifier().SetBusy(FALSE);
}

void CMessageDoc::AssignDefaultName(CMessageObject* object)
{
    if (!object)
        return;
    const WORD typeCode = object->GetTypeCode();
    // The activity prefix is the user's text: it is never used as a format.
    CString prefix;
    BOOL activity = FALSE;
    if (typeCode == CActivite::kTypeCode) {
        // The sub-model the view shows (the first one without a view).
        const CVuePartielle* subModel = GetShownSubModel();
        if (!subModel)
            subModel = GetFirstSubModel();
        const CModeleTraitement* modelTemplate =
            subModel && m_pTemplates ? m_pTemplates->FindByName(subModel->GetModelType()) : nullptr;
        if (modelTemplate) {
            const CString p = modelTemplate->GetActivityName();
            // A template whose activity name is "OP" gives "OP.OP_1", then "OP.OP_2" and so on.
            prefix = p + "." + p + "_";
            activity = TRUE;
        }
    }
    const CString pattern = GetDLLText(static_cast<int>(object->GetDefaultNameId()));
    CString name;
    // The first free number is taken: with 1 and 2 in use the object gets 3. Only objects of the
    // same type count, and the numbers tried end at 65535.
    for (UINT n = 1; n <= 0xFFFF; ++n) {
        if (activity) {
            name.Format("%u", n);
            name = prefix + name;
        } else {
            // The library's text serves as the format, so it must hold one place for an unsigned
            // number.
            name.Format(static_cast<LPCTSTR>(pattern), n);
        }
        if (!FindObject(typeCode, name))
            break;
    }
    // Names built from a template prefix skip the name check; only names from the library's
    // pattern go through it.
    if (!activity)
        CheckObjectName(static_cast<short>(m_wModelKind), nullptr, &name, FALSE);
    object->SetName(name);
}

void CMessageDoc::NoteObjectInSubModel(CMessageObject* object, CVuePartielle* subModel)
{
    if (!object || !subModel)
        return;
    // Membership is kept on both sides: the registration holds the sub-model's code and the
    // sub-model's entry holds the object's id. Both are looked up by their current names, so
    // object and sub-model must be registered first.
    CProjectObject* registration = m_pHeader->FindRegistrationByName(object->GetTypeCode(), object->GetName());
    CProjectVue* entry = m_pHeader->FindProjectVueByName(subModel->GetName());
    if (!registration || !entry)
        return;
    // If the registration does not take the code, the entry, the dictionary and the navigator are
    // left as they are.
    if (!registration->AddSubModel(entry->GetCode()))
        return;
    entry->AddObject(object->GetId());
    CDictionaryNotifier& dictionary = GetDictionaryNotifier();
    CWorkspaceNotifier& notifier = GetWorkspaceNotifier();
    if (m_bDictionaryNotifications)
        dictionary.AddDictionarySubModelEntry(object->GetTypeCode(), registration, GetPathOrTitle(), subModel->GetName());
    notifier.OnNavigatorObjectAdded(GetPathOrTitle(), entry->GetCode(), object->GetTypeCode(), object->GetName());
}

void CMessageDoc::NoteObjectOutOfSubModel(CMessageObject* object, CVuePartielle* subModel)
{
    if (!object || !subModel)
        return;
    CProjectObject* registration = m_pHeader->FindRegistrationByName(object->GetTypeCode(), object->GetName());
    // The object must still be registered under its present name. A missing sub-model entry is no
    // obstacle: the two-sided link is skipped, but the dictionary is still told.
    if (!registration)
        return;
    CProjectVue* entry = m_pHeader->FindProjectVueByName(subModel->GetName());
    CDictionaryNotifier& dictionary = GetDictionaryNotifier();
    CWorkspaceNotifier& notifier = GetWorkspaceNotifier();
    CProjectHost& project = GetProjectHost();
    if (entry && project.FindProjectModelHeader(GetPathOrTitle()) == m_pHeader)
        notifier.OnNavigatorObjectRemoved(GetPathOrTitle(), entry->GetCode(), object->GetTypeCode(), object->GetName());
    if (entry) {
        registration->RemoveSubModel(entry->GetCode());
        entry->RemoveObject(object->GetId());
    }
    if (m_bDictionaryNotifications)
        dictionary.RemoveDictionarySubModelEntry(object->GetTypeCode(), registration, GetPathOrTitle(),
                                                subModel->GetName());
}

// --- Figures --------------------------------------------------------------------------------

BOOL CMessageDoc::RegisterFigure(CFigure* figure)
{
    if (!figure)
        return FALSE;
    // Figures have their own numbering, apart from the model objects: a figure and an object may
    // carry the same id. A figure that comes with an id keeps it if it is free or already its own.
    if (figure->GetId() != 0) {
        CFigure* held = FindFigureById(figure->GetId());
        if (held && held != figure)
            return FALSE; // the map owns the figure there: replacing it would lose it
    } else {
        LONG id = 0;
        // Figures registered with an id of their own do not move the counter, so taken numbers are
        // skipped: with the counter at 7 and figure 8 present, the new one gets 9.
        do
            id = ++m_lLastFigureId;
        while (FindFigureById(id));
        figure->SetId(id);
    }
    figure->SetDocument(this);
    m_figures.SetAt(figure->GetId(), figure);
    RecordUndo(2, figure);
    return TRUE;
}

BOOL CMessageDoc::UnregisterFigure(CFigure* figure)
{
    // The entry goes only if it is this very figure, so another one with the same id stays in the
    // map. The figure itself is not deleted; that is left to the caller.
    if (figure && FindFigureById(figure->GetId()) == figure)
        m_figures.RemoveKey(figure->GetId());
    SetModifiedFlag(TRUE);
    return TRUE;
}

CFigure* CMessageDoc::FindFigureById(LONG id) const
{
    CObject* figure = nullptr;
    return m_figures.Lookup(id, figure) ? static_cast<CFigure*>(figure) : nullptr;
}

CFigure* CMessageDoc::GetNextFigure(POSITION& pos) const
{
    if (!pos)
        return nullptr;
    LONG id = 0;
    CObject* figure = nullptr;
    // The position moves on before the figure is returned, so the caller may delete it. The order
    // is that of the map, not the drawing order.
    m_figures.GetNextAssoc(pos, id, figure);
    return static_cast<CFigure*>(figure);
}

void CMessageDoc::CollectFiguresOfType(WORD typeCode, CObList* list) const
{
    if (!list)
        return;
    list->RemoveAll();
    for (POSITION pos = GetFirstFigurePosition(); pos;) {
        CFigure* figure = GetNextFigure(pos);
        // The type compared is that of the model object shown, not of the figure. Figures without
        // a model object are left out.
        CMessageObject* model = figure ? figure->GetModelObject() : nullptr;
        if (model && model->GetTypeCode() == typeCode)
            list->AddTail(figure);
    }
}

void CMessageDoc::DeleteAllFigures()
{
    for (POSITION pos = GetFirstFigurePosition(); pos;) {
        CFigure* figure = GetNextFigure(pos);
        // The figure is detached from the document first, so its destruction cannot lead back to
        // the map being walked. The map is emptied after the loop, until when it still holds the
        // old pointers.
        figure->SetDocument(nullptr);
        delete figure;
    }
    m_figures.RemoveAll();
}

void CMessageDoc::ReapplySymbolStyles()
{
    for (POSITION pos = GetFirstFigurePosition(); pos;) {
        CFigure* figure = GetNextFigure(pos);
        // A negative style index marks a figure that does not follow a style, and it keeps its
        // look.
        if (figure->GetStyleIndex() >= 0)
            figure->ApplyDefaultStyle();
    }
}

// --- Sub-models -------------------------------------------------------------------------------

CVuePartielle* CMessageDoc::GetSubModelById(SHORT id) const
{
    // The search goes through the document's own list, so it works without a header, unlike
    // FindSubModelByCode.
    for (POSITION pos = m_subModels.GetHeadPosition(); pos;) {
        auto* subModel = static_cast<CVuePartielle*>(m_subModels.GetNext(pos));
        if (subModel->GetCode() == id)
            return subModel;
    }
    return nullptr;
}

// AddSubModel, RemoveSubModel and DeleteAllSubModels: MessageDocSubModels.cpp.
