// What the explorer options hand to the explorer and dictionary views.

#include "workspace/views/ExplorerOptions.h"

#include "workspace/views/DicoView.h"
#include "workspace/views/ExplorerView.h"
#include "workspace/views/PanneauExplorateur.h"

namespace {

using O = CExplorerDisplayOptions;

// Turns the numbered slots of the model page into the named settings the explorer view takes.
// CopyToViews and ApplyModelsToView both build their settings here, so the two paths hand over the
// same values from the same slots.
CExplorerDisplaySettings ModelSettings(const CExplorerDisplayOptions& options)
{
    CExplorerDisplaySettings settings;
    settings.bFileName = options.models[O::kShowFileName];
    settings.bModelType = options.models[O::kShowModelType];
    settings.bTypeBefore = options.models[O::kTypeBeforeName];
    settings.bBoldOpen = options.models[O::kOpenModelsBold];
    settings.bColors = options.models[O::kDifferentColours];
    settings.bFileState = options.models[O::kStateIcons];
    for (int i = 0; i < O::kModelColours; ++i)
        settings.colors[i] = options.modelNumbers[i];
    return settings;
}

CDicoView::Options DictionarySettings(const CExplorerDisplayOptions& options)
{
    CDicoView::Options settings;
    settings.bActiveSubModel = options.dictionary[O::kActiveSubModel];
    settings.bActiveModel = options.dictionary[O::kActiveModel];
    settings.bOpenModels = options.dictionary[O::kOpenModels];
    settings.bWorkspaceModels = options.dictionary[O::kWorkspaceModels];
    settings.bSameKind = options.dictionary[O::kSameKindOnly];
    settings.bInvisibleOnly = options.dictionary[O::kInvisibleOnly];
    settings.bEmptyKinds = options.dictionary[O::kEmptyKinds];
    return settings;
}

// Compares the switches only, not the colours. The ! on both sides reduces a value to zero or
// non-zero, so a stored 2 and a stored 1 count as equal and do not cause a rebuild.
bool SameSettings(const CDicoView::Options& a, const CDicoView::Options& b)
{
    return !a.bActiveSubModel == !b.bActiveSubModel && !a.bActiveModel == !b.bActiveModel &&
           !a.bOpenModels == !b.bOpenModels && !a.bWorkspaceModels == !b.bWorkspaceModels &&
           !a.bSameKind == !b.bSameKind && !a.bInvisibleOnly == !b.bInvisibleOnly && !a.bEmptyKinds == !b.bEmptyKinds;
}

// Passes on switches and colours together. Whether the tree is then rebuilt, redrawn or left alone
// is up to the caller.
void GiveDictionaryValues(CDicoView& view, const CExplorerDisplayOptions& options)
{
    view.SetOptions(DictionarySettings(options));
    for (int i = 0; i < O::kDictionaryColours; ++i)
        view.SetColour(i, options.dictionaryNumbers[i]);
}

} // namespace

// Either view may be absent and is then skipped without affecting the other. The dictionary gets
// its values with no rebuild or redraw asked for here; ApplyDictionaryToView does that.
void CFeuilleOptionsExplorateur::CopyToViews()
{
    if (!m_pPane)
        return;
    if (CExplorerView* explorer = m_pPane->GetExplorerView())
        explorer->SetDisplaySettings(ModelSettings(m_options));
    if (CDicoView* dictionary = m_pPane->GetDicoView())
        GiveDictionaryValues(*dictionary, m_options);
}

void CFeuilleOptionsExplorateur::ApplyModelsToView()
{
    if (CExplorerView* explorer = m_pPane ? m_pPane->GetExplorerView() : nullptr) {
        explorer->SetDisplaySettings(ModelSettings(m_options));
        explorer->RedrawTree();
    }
}

void CFeuilleOptionsExplorateur::ApplyDictionaryToView()
{
    CDicoView* dictionary = m_pPane ? m_pPane->GetDicoView() : nullptr;
    if (!dictionary)
        return;
    // Must be worked out before the new values are given: afterwards the view would hold these
    // same switches and no difference could be seen.
    const bool changed = !SameSettings(dictionary->GetOptions(), DictionarySettings(m_options));
    GiveDictionaryValues(*dictionary, m_options);
    if (changed) {
        // The switches decide what the tree contains, so a changed switch needs its content built
        // again.
        dictionary->ResetTree(0, TRUE);
        dictionary->UpdateModel(nullptr, 0, FALSE);
    } else {
        // With equal switches only the colours can differ, and painting the existing entries again
        // is enough.
        dictionary->RedrawTree();
    }
}

// The reverse of DictionarySettings: reads switches and colours back from the view into m_options.
// Flags are stored as exactly 0 or 1, whatever non-zero value the view holds. Without a dictionary
// view m_options keeps its values.
void CFeuilleOptionsExplorateur::TakeDictionaryFromView()
{
    const CDicoView* dictionary = m_pPane ? m_pPane->GetDicoView() : nullptr;
    if (!dictionary)
        return;
    const CDicoView::Options& settings = dictionary->GetOptions();
    int* values = m_options.dictionary;
    values[O::kActiveSubModel] = settings.bActiveSubModel ? 1 : 0;
    values[O::kActiveModel] = settings.bActiveModel ? 1 : 0;
    values[O::kOpenModels] = settings.bOpenModels ? 1 : 0;
    values[O::kWorkspaceModels] = settings.bWorkspaceModels ? 1 : 0;
    values[O::kSameKindOnly] = settings.bSameKind ? 1 : 0;
    values[O::kInvisibleOnly] = settings.bInvisibleOnly ? 1 : 0;
    values[O::kEmptyKinds] = settings.bEmptyKinds ? 1 : 0;
    for (int i = 0; i < O::kDictionaryColours; ++i)
        m_options.dictionaryNumbers[i] = dictionary->GetColour(i);
}
