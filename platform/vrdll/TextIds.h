#pragma once
// Ids of the base library's texts (resources/vrdll/texts.fr.txt, read with
// GetDLLString): profile sections and keys, messages, and the undo labels
// (kUndo*) that name an undo block. Each is named here once, by what it is
// for, with its French text beside it.

#include "platform/core/Types.h"

inline constexpr UINT kDllPathsSection = 30; // "Chemins"
inline constexpr UINT kDllTipsFile = 1016; // "ASTUCES.TXT"
inline constexpr UINT kUndoRelation = 3636; // "Création de relation"
inline constexpr UINT kUndoProperties = 3644; // "Modification des propriétés"
inline constexpr UINT kUndoObjectProperties = 3649; // "Modification des propriétés de l'objet"
inline constexpr UINT kUndoRules = 3659; // "Modification des règles"
inline constexpr UINT kUndoInformations = 3660; // "Modification des informations"
inline constexpr UINT kUndoDecompositionDetach = 3673; // "Suppression de décomposition"
inline constexpr UINT kUndoTableChange = 5050; // "Modification de la table"
inline constexpr UINT kUndoLink = 5064; // "Modification de lien"
inline constexpr UINT kDllSubModelMissing = 10000; // "Le sous-modèle est introuvable dans ce modèle."
inline constexpr UINT kDllOpenModelQuestion = 10084; // "Le modèle %s n'est pas ouvert.\nVoulez-vous l'ouvrir ?"
inline constexpr UINT kDllRemovingObsolete = 10105; // "Suppression des objets obsolètes"
inline constexpr UINT kUndoDuplicate = 10141; // "Duplication"
inline constexpr UINT kDllStatesOf = 12000; // "Etats %s"
inline constexpr UINT kDllAssistantSection = 12015; // "Assistant"
inline constexpr UINT kDllShowAssistant = 12022; // "Afficher l'assistant"
inline constexpr UINT kDllKeepLinkAspect = 12026; // "Conserver l'aspect des liens"
inline constexpr UINT kDllTipSection = 12028; // "Astuce du jour"
inline constexpr UINT kDllShowTip = 12029; // "Afficher l'astuce"
inline constexpr UINT kDllSqlGenerationSection = 16384; // "Generation SQL"
inline constexpr UINT kUndoStates = 19269; // "Modification des états"
inline constexpr UINT kUndoExternalViews = 19273; // "Modification des vues externes"
inline constexpr UINT kUndoMessage = 20017; // "Création de message"
inline constexpr UINT kUndoDataViewActions = 20214; // "Synchronisation des actions"
inline constexpr UINT kUndoUserTypes = 38092; // "Modification des types utilisateur"
inline constexpr UINT kDllMemorySection = 38118; // "Mémoires"
inline constexpr UINT kDllMemoryExplanation = 38120; // "Explication"
inline constexpr UINT kDllAutoNewModel = 38123; // "Création automatique d'un nouveau modèle"
inline constexpr UINT kDllOptionsSection = 40001; // "Options"
