#pragma once
// The checks library (checks/): the consolidation of models (here,
// ConsolidationValues.h), the subscriptions' texts (SubscriptionTexts.h)
// and the checks' dialog host (CheckDialogHost.h, answered by checks/views).
// The checks themselves run in the model (CMessageDoc::CheckModel), their
// profiles and results are records/.
//
// A consolidation run: the models of one kind taking part, the default
// reference model and, when the active model is an extract of another, the
// link back to its source. One run lives for one "Consolider" command; its
// dialogs (the model choice, the consolidation dialog) come through the
// checks' dialog host. Nothing of a run is stored: its effects are inside
// the models, marked modified.

#include "platform/core/Collections.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"

class CDocumentHeader;
class CMessageDoc;
class CMessageObject;
class CVuePartielle;

class CConsolidation : public CObject {
    DECLARE_DYNCREATE(CConsolidation)
public:
    // No model, kind 1 (conceptual), no extract, no default reference.
    CConsolidation();

    // The whole command: an extract run when the active model names a
    // source model, else the model choice; locks the models, hides the
    // properties window, shows the consolidation dialog, updates the views.
    void Run();

    // The headers taking part, each once, in the order they were added;
    // borrowed from their documents.
    CObList& GetModels() { return m_models; }
    const CObList& GetModels() const { return m_models; }
    // FALSE when the header is already listed (or null).
    BOOL AddModel(CDocumentHeader* header);
    int GetModelCount() const { return static_cast<int>(m_models.GetCount()); }

    // 1 conceptual, 3 logical, 4 processing.
    short GetModelKind() const { return m_nModelKind; }
    void SetModelKind(short kind) { m_nModelKind = kind; }

    // The extracted model's header in an extract run, else null.
    CDocumentHeader* GetExtractHeader() const { return m_pExtractHeader; }
    void SetExtractHeader(CDocumentHeader* header) { m_pExtractHeader = header; }
    BOOL IsExtractRun() const { return m_pExtractHeader != nullptr; }
    // The default reference model: the source model in an extract run, the
    // model chosen in the model choice else; null when none.
    CDocumentHeader* GetDefaultReference() const { return m_pDefaultReference; }
    void SetDefaultReference(CDocumentHeader* header) { m_pDefaultReference = header; }

    // --- Extract run ----------------------------------------------------------
    // The documents of the extracted and the source model (null outside an
    // extract run), and the source sub-model the extract came from (by the
    // code the extracted model's header records).
    CMessageDoc* GetExtractDocument() const;
    CMessageDoc* GetSourceDocument() const;
    CVuePartielle* GetSourceSubModel() const;
    // The extracted model's first sub-model.
    CVuePartielle* GetExtractSubModel() const;
    // Whether an object of the extract run takes part in the grouping: an
    // object without figure in its own sub-model (the source sub-model, or
    // the extract's first) takes part only when its namesake in the other
    // model exists and has a figure in that model's sub-model. TRUE outside
    // an extract run.
    BOOL TakesPartInExtractRun(CMessageObject* object) const;
    // Copies into the source model the objects that exist only in the
    // extracted model: the leaders of `leaders` (in that order) whose group
    // has exactly one member, of the extracted model, and (when `only` is
    // given) that is `only`. The copy and paste go through memory: the
    // user's clipboard is left as it was. Both selections are cleared.
    void CopyExtractOnlyObjects(const CObList& leaders, CMessageObject* only);
    // Asks 40527; with Yes, the source sub-model is replaced by the figures
    // of the extract's first sub-model (copied in memory). FALSE on No.
    BOOL FoldExtractBack();

private:
    CObList m_models;
    short m_nModelKind = 1;
    CDocumentHeader* m_pExtractHeader = nullptr;
    CDocumentHeader* m_pDefaultReference = nullptr;
};
