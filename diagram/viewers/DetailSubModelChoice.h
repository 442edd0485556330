#pragma once
// The choice of an object's detail sub-model among the sub-models of the
// workspace project's models, which the figures of entities, relationships,
// tables and management rules offer: the sub-model selection dialog through
// the detail sub-model host, the properties window held off meanwhile.

#include "platform/core/Types.h"

// The dialog's texts for a detail sub-model and for a data view or a
// return, and the kind masks of the sub-models offered.
inline constexpr int kDllDetailCaption = 10061; // "Sous-modèle de décomposition"
inline constexpr int kDllDetailPrompt = 10062;  // "Choisissez le sous-modèle :"
inline constexpr int kDllReturnPrompt = 10063;  // "Choisissez le sous-modèle de renvoi :"
inline constexpr int kDllDataViewCaption = 10064; // "Vue de données"
// "Cette vue de données figure déjà dans le sous-modèle..."
inline constexpr int kDllDataViewShown = 10052;
inline constexpr int kProcessingModels = 1;
inline constexpr int kDataModels = 6; // conceptual and logical

class CDiagramState;
class CMessageObject;
class CString;
struct SubModelSelectionResult;

// The dialog on the sub-models of the models of `kindMask` (the state's own
// sub-model left out) for the object: texts of the base library (0: the
// template's), the detach and new buttons with `detailButtons`, the data-view
// entry with `dataViewEntry`, the sub-model `preselected` chosen at first.
SubModelSelectionResult AskSubModel(CMessageObject* object, CDiagramState* state, int kindMask, int captionText,
                                    int promptText, BOOL detailButtons, BOOL dataViewEntry, const CString& preselected);

// Shows the dialog on the sub-models of the models of `kindMask` (the state's
// own sub-model left out), the object's detail sub-model preselected, with
// the base library's texts `captionText` and `promptText`; on OK records the
// choice (an empty one detaches) and refreshes the object's figures in the
// state. TRUE when something was recorded.
BOOL ChooseObjectDetailSubModel(CMessageObject* object, CDiagramState* state, int kindMask, int captionText,
                                int promptText);
