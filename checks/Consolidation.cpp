/*
 * Runs one consolidation command from the active model to the redrawn views, and carries an
 * extract's content back into the model it came from. Run sets two links, the extract's header and
 * the default reference, and the extract getters derive documents and sub-models from them at each
 * call. While the extract link is null those getters return null and both copying methods leave
 * without touching a model. The copying methods share one in-memory copy and paste, which changes
 * the target's paste settings for its own duration.
 */
#include "checks/Consolidation.h"

#include "checks/CheckDialogHost.h"
#include "diagram/DiagramState.h"
#include "diagram/Figure.h"
#include "diagram/CurrentModelHost.h"
#include "diagram/ModelViewsHost.h"
#include "document/FileLockHost.h"
#include "diagram/PropertiesHost.h"
#include "diagram/VuePartielle.h"
#include "document/DocumentHeader.h"
#include "document/MessageDoc.h"
#include "foundation/MessageObject.h"
#include "foundation/PathUtilities.h"
#include "document/DictionaryNotifier.h"
#include "platform/core/Document.h"
#include "platform/core/Exception.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "platform/vrdll/TextIds.h"
#include "platform/vrdll/VRDLL.h"
#include "records/OptionsGenerales.h"
#include "workspace/Project.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CConsolidation, CObject)

namespace {

constexpr UINT kDllSourceSubModelMissing = 40524; // "Le sous-modèle extrait est introuvable dans le modèle source %s."
constexpr UINT kDllSourceNotOpened = 40525;    // "Le modèle source %s ne peut pas être ouvert."
constexpr UINT kDllFoldExtractBack = 40527;    // "Voulez-vous reporter l'extrait dans son modèle source ?"
constexpr UINT kDllConsolidateExtract = 40528; // "Voulez-vous consolider le sous-modèle %s extrait dans %s avec le modèle %s ?"
constexpr SHORT kDeleteMode = 99;

// `a` fills the text's placeholder through a variable argument list, which checks no types: the
// text of `id` must take exactly one string.
CString FormatText(UINT id, const CString& a)
{
    CString text;
    text.Format(static_cast<LPCTSTR>(GetDLLText(static_cast<int>(id))), static_cast<LPCTSTR>(a));
    return text;
}

// Clears the selection of the sub-model the document's first view shows.
void ClearFirstViewSelection(CMessageDoc* document)
{
    // Accepts a null document, and does nothing for a document that has no diagram state yet.
    CDiagramState* state = document ? GetFirstDiagramState(document) : nullptr;
    if (!state)
        return;
    state->Notifier().DeselectFigure(nullptr);
    if (CVuePartielle* subModel = state->GetActiveSubModel())
        subModel->ClearSelection();
}

// The sub-model a paste into the document lands in: what its first view
// shows, else `fallback`.
CVuePartielle* PasteTarget(CMessageDoc* document, CVuePartielle* fallback)
{
    // The document must not be null here; both callers have already returned when there is no
    // source document.
    CDiagramState* state = GetFirstDiagramState(document);
    CVuePartielle* shown = state ? state->GetActiveSubModel() : nullptr;
    return shown ? shown : fallback;
}

// A copy of `from` pasted into `to`, through memory: the user's clipboard
// stays as it was. Around the paste the view places the copy at once, the
// document keeps its existing objects' contents and no subscription is
// proposed; all three are set back after.
void CopyThroughMemory(CMessageDoc* from, CVuePartielle* fromSubModel, CObList* objects, CMessageDoc* to,
                       CVuePartielle* toSubModel)
{
    CMemFile file;
    // Callers give one of two forms: a list of objects with no sub-model, or a sub-model whose
    // selection was prepared beforehand with no list.
    from->CopyToFile(file, fromSubModel, objects, 3);
    // Writing leaves the position at the end of the memory file, where the paste would find
    // nothing to read.
    file.SeekToBegin();

    CDiagramState* state = GetFirstDiagramState(to);
    COptionsGenerales* options = GetOptionsGenerales();
    // The present settings are read before any is changed. The fallback FALSE for a missing state
    // or missing options is never written back, since the restoring below tests the same pointers.
    const BOOL withTool = state ? state->GetPasteWithTool() : FALSE;
    const BOOL overwrite = to->GetOverwriteOnPaste();
    const BOOL propose = options ? options->GetProposeSubscription() : FALSE;
    if (state)
        state->SetPasteWithTool(FALSE);
    to->SetOverwriteOnPaste(FALSE);
    if (options)
        options->SetProposeSubscription(FALSE);
    // A paste cannot be undone.
    to->ClearUndo();
    // A CException is stopped here so that the settings below are set back and the callers go on
    // to clear selections and restore their own flags.
    try {
        to->PasteFromFile(file, toSubModel);
    } catch (const CException&) {
        // The user has been told; what was merged stays and shows.
        to->SetModifiedFlag(TRUE);
        to->UpdateAllViews(nullptr, 0);
    }
    if (state)
        state->SetPasteWithTool(withTool);
    to->SetOverwriteOnPaste(overwrite);
    if (options)
        options->SetProposeSubscription(propose);
}

} // namespace

// 10 is the block size by which the list allocates its nodes, not a limit on the number of models.
CConsolidation::CConsolidation() : m_models(10) {}

BOOL CConsolidation::AddModel(CDocumentHeader* header)
{
    // Find compares pointers, so a duplicate means the same header object; paths are not compared.
    if (!header || m_models.Find(header))
        return FALSE;
    m_models.AddTail(header);
    return TRUE;
}

// Leaves early when the extract question is answered No, when no models are chosen or when a file
// cannot be held. All these exits come before the properties window is hidden, so an abandoned
// command neither hides it nor redraws the views.
void CConsolidation::Run()
{
    CCurrentModelHost* current = GetCurrentModelHost();
    CFileLockHost* locks = GetFileLockHost();
    CModelViewsHost* views = GetModelViewsHost();
    // Both links are dropped first, because IsExtractRun below looks only at the extract header:
    // one left from an earlier run would turn an ordinary run into an extract run.
    m_pExtractHeader = nullptr;
    m_pDefaultReference = nullptr;
    CMessageDoc* active = current ? current->GetCurrentModelDocument() : nullptr;
    CDocumentHeader* header = active ? active->GetHeader() : nullptr;

    // 1. An extract names the model it came from: the run folds it back there.
    if (header && !header->GetOriginPath().IsEmpty()) {
        const CString sourcePath = header->GetOriginPath();
        // The cast gives null both when nothing was opened and when the document is of another
        // class, so both cases end in the "not opened" message.
        auto* source = DYNAMIC_DOWNCAST(CMessageDoc, GetWorkspaceProject().OpenModel(sourcePath, 0, CString(), TRUE));
        CVuePartielle* subModel = source ? source->FindSubModelByCode(header->GetOriginSubModelCode()) : nullptr;
        // After either message the extract header is still null, so the command goes on as an
        // ordinary run and offers the model choice.
        if (!source) {
            AfxMessageBox(FormatText(kDllSourceNotOpened, sourcePath), MB_OK | MB_ICONEXCLAMATION);
        } else if (!subModel) {
            AfxMessageBox(FormatText(kDllSourceSubModelMissing, sourcePath), MB_OK | MB_ICONEXCLAMATION);
        } else {
            // PasteTarget prefers the sub-model that the source's first view shows, so the one the
            // extract came from is brought up before anything is copied.
            source->ShowSubModel(subModel);
            if (CDiagramState* state = GetFirstDiagramState(source)) {
                state->Notifier().ResetScrollAndZoom();
                if (current)
                    current->SetCurrentModelView(state->Notifier().GetWindowView(), TRUE);
            }
            // The two links are set together, so in the rest of Run an extract header implies a
            // default reference, which is then used without a null test. The source is added
            // before the extract and so precedes it in the list.
            m_pDefaultReference = source->GetHeader();
            m_pExtractHeader = header;
            AddModel(source->GetHeader());
            AddModel(header);
        }
    }

    if (IsExtractRun()) {
        // 2. The extract run is asked for.
        CMessageDoc* extract = GetExtractDocument();
        CVuePartielle* first = extract ? extract->GetFirstSubModel() : nullptr;
        CString question;
        // The arguments follow the order of the text's placeholders: sub-model name, extract file,
        // source file. Each CString is cast because Format takes variable arguments; the
        // temporaries live until the call has returned. An extract without sub-model gives an
        // empty name.
        question.Format(static_cast<LPCTSTR>(GetDLLText(kDllConsolidateExtract)),
                        static_cast<LPCTSTR>(first ? first->GetName() : CString()),
                        static_cast<LPCTSTR>(GetFileNamePart(m_pExtractHeader->GetPathName())),
                        static_cast<LPCTSTR>(GetFileNamePart(m_pDefaultReference->GetPathName())));
        // No ends the whole command; it does not fall back to the model choice.
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        m_nModelKind = static_cast<short>(m_pDefaultReference->GetModelKind());
    } else {
        // 3. An ordinary run: the models are chosen.
        m_pExtractHeader = nullptr;
        m_pDefaultReference = nullptr;
        // With no active model the kind keeps its earlier value, which is 1 for a new object.
        if (active)
            m_nModelKind = static_cast<short>(active->GetModelKind());
        CCheckDialogHost* host = GetCheckDialogHost();
        if (!host || !host->ChooseConsolidationModels(*this, nullptr))
            return;
    }

    // 4. Every model file is held for the run.
    for (POSITION pos = m_models.GetHeadPosition(); pos;) {
        auto* model = static_cast<CDocumentHeader*>(m_models.GetNext(pos));
        // A model without a path has no file to hold, but it stays in the run.
        if (model->GetFullPath().IsEmpty())
            continue;
        // Results 0 and 4 let the run continue, and a missing lock host counts as 0. Any other
        // result stops at that model, before the dialog opens.
        const int locked = locks ? locks->LockFile(model->GetPathName()) : 0;
        if (locked != 0 && locked != 4) {
            AfxMessageBox(FormatText(kDllFileLockedByOther, model->GetFullPath()), MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }

    // 5, 6. The consolidation dialog, without the properties window.
    if (CPropertiesHost* properties = GetPropertiesHost())
        properties->HidePropertiesWindow();
    // The host is looked up and tested again because an extract run gets here without passing
    // through the model choice.
    if (CCheckDialogHost* host = GetCheckDialogHost())
        host->RunConsolidationDialog(*this, nullptr);

    // 7. Every open model shows what changed.
    if (views) {
        // A document with several views comes up once for each of them; the list keeps it to a
        // single update. Views of documents A, A, B update A once and B once.
        std::vector<CDocument*> updated;
        for (POSITION pos = views->GetFirstModelViewPosition(); pos;) {
            CDocument* document = views->GetNextModelViewDocument(pos);
            if (document && std::find(updated.begin(), updated.end(), document) == updated.end()) {
                updated.push_back(document);
                document->UpdateAllViews(nullptr);
            }
        }
    }
    // Done even without a views host, since the dictionary does not depend on it.
    GetDictionaryNotifier().RedrawDictionary();
}

CMessageDoc* CConsolidation::GetExtractDocument() const
{
    return m_pExtractHeader ? m_pExtractHeader->GetDocument() : nullptr;
}

CMessageDoc* CConsolidation::GetSourceDocument() const
{
    // Both links are required: an ordinary run may have a default reference, but without an
    // extract header that model is not a source.
    return m_pExtractHeader && m_pDefaultReference ? m_pDefaultReference->GetDocument() : nullptr;
}

CVuePartielle* CConsolidation::GetSourceSubModel() const
{
    CMessageDoc* source = GetSourceDocument();
    // A non-null source document proves that the extract header is set, so it can be used here
    // untested.
    return source ? source->FindSubModelByCode(m_pExtractHeader->GetOriginSubModelCode()) : nullptr;
}

CVuePartielle* CConsolidation::GetExtractSubModel() const
{
    CMessageDoc* extract = GetExtractDocument();
    return extract ? extract->GetFirstSubModel() : nullptr;
}

BOOL CConsolidation::TakesPartInExtractRun(CMessageObject* object) const
{
    CMessageDoc* extract = GetExtractDocument();
    CMessageDoc* source = GetSourceDocument();
    // Nothing is filtered out unless both documents are there; a null object also passes.
    if (!object || !extract || !source)
        return TRUE;
    CMessageDoc* own = object->GetDocument();
    // An object of a third document has no opposite model here and takes part unconditionally.
    CMessageDoc* other = own == extract ? source : own == source ? extract : nullptr;
    if (!other)
        return TRUE;
    CVuePartielle* ownSubModel = own == extract ? GetExtractSubModel() : GetSourceSubModel();
    CVuePartielle* otherSubModel = own == extract ? GetSourceSubModel() : GetExtractSubModel();
    // A figure in the object's own sub-model settles it, and the other model is not searched.
    if (ownSubModel && ownSubModel->FindFigureOf(object, nullptr, nullptr))
        return TRUE;
    // The namesake must have the same type code as well as the same name. An undrawn object of the
    // extract thus takes part if the source has such a namesake drawn in its sub-model, and stays
    // out if the namesake is absent or undrawn there.
    CMessageObject* namesake = other->FindObject(object->GetTypeCode(), object->GetName());
    return namesake && otherSubModel && otherSubModel->FindFigureOf(namesake, nullptr, nullptr);
}

void CConsolidation::CopyExtractOnlyObjects(const CObList& leaders, CMessageObject* only)
{
    CMessageDoc* extract = GetExtractDocument();
    CMessageDoc* source = GetSourceDocument();
    if (!extract || !source)
        return;
    ClearFirstViewSelection(extract);
    ClearFirstViewSelection(source);
    // The list only borrows the objects, which remain the extract's.
    CObList copied;
    for (POSITION pos = leaders.GetHeadPosition(); pos;) {
        auto* leader = DYNAMIC_DOWNCAST(CMessageObject, leaders.GetNext(pos));
        // A group counts its leader's equivalents: with two members the object already has a
        // counterpart, and with one it stands alone. The document test below then keeps the lone
        // objects of the extract and drops those of the source.
        if (!leader || leader->GetEquivalents().GetCount() != 1)
            continue;
        auto* member = static_cast<CMessageObject*>(leader->GetEquivalents().GetHead());
        if (member->GetDocument() == extract && (!only || member == only))
            copied.AddTail(member);
    }
    // With nothing to copy the paste is skipped altogether, and the source keeps its undo history.
    if (!copied.IsEmpty())
        CopyThroughMemory(extract, nullptr, &copied, source, PasteTarget(source, GetSourceSubModel()));
    ClearFirstViewSelection(extract);
    ClearFirstViewSelection(source);
}

BOOL CConsolidation::FoldExtractBack()
{
    CMessageDoc* extract = GetExtractDocument();
    CMessageDoc* source = GetSourceDocument();
    if (!extract || !source)
        return FALSE;
    if (AfxMessageBox(GetDLLText(kDllFoldExtractBack), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return FALSE;
    // This one target serves both the removal and the paste. It is the sub-model shown by the
    // source's first view, and the recorded source sub-model only when none is shown.
    CVuePartielle* target = PasteTarget(source, GetSourceSubModel());
    CVuePartielle* extracted = GetExtractSubModel();
    CDiagramState* extractState = GetFirstDiagramState(extract);
    CDiagramState* sourceState = GetFirstDiagramState(source);
    // Both sub-models go through all their figures, shown or not.
    for (CDiagramState* state : {extractState, sourceState})
        if (state)
            state->SetVisibleSetDirty(TRUE);
    // The flags are saved so that they return to what they were, which may already have been TRUE.
    const BOOL targetIteratesAll = target ? target->GetIterateAll() : FALSE;
    const BOOL extractedIteratesAll = extracted ? extracted->GetIterateAll() : FALSE;
    if (target)
        target->SetIterateAll(TRUE);
    if (extracted)
        extracted->SetIterateAll(TRUE);
    ClearFirstViewSelection(source);

    // Everything the extract shows...
    ClearFirstViewSelection(extract);
    // The copy below is given no object list, so this selection determines what is copied.
    // GetNextFigure moves `position` on, and a negative position ends the loop.
    if (extracted)
        for (int position = extracted->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
            if (CFigure* figure = extracted->GetNextFigure(position, CVuePartielle::kDrawingOrder))
                extracted->AddToSelection(figure);

    // ...takes the place of what the source sub-model showed.
    if (target) {
        // Ids are gathered before anything is deleted: deleting during the walk would change the
        // sequence being walked, and kept pointers could outlive their figures.
        std::vector<LONG> figures;
        for (int position = target->GetFirstFigurePosition(CVuePartielle::kDrawingOrder); position >= 0;)
            if (CFigure* figure = target->GetNextFigure(position, CVuePartielle::kDrawingOrder))
                figures.push_back(figure->GetId());
        // With figures 5 and 6 joined by link 7, deleting 5 takes 7 away too; the later look-up of
        // 7 finds nothing and the loop passes on.
        for (LONG id : figures)
            // A link goes with the figures it joins: each id is looked up again.
            if (CFigure* figure = source->FindFigureById(id); figure && figure->GetSubModel() == target)
                source->DeleteObject(figure, kDeleteMode);
    }
    // The paste must follow the removal: figures pasted before the ids were gathered would be
    // deleted along with the old ones.
    if (extracted && extracted->GetSelectedCount() > 0)
        CopyThroughMemory(extract, extracted, nullptr, source, target);

    if (target)
        target->SetIterateAll(targetIteratesAll);
    if (extracted)
        extracted->SetIterateAll(extractedIteratesAll);
    ClearFirstViewSelection(extract);
    ClearFirstViewSelection(source);
    return TRUE;
}
