#pragma once
// Ids of the program's string table (resources/strings/strings.fr.txt,
// read with AfxLoadString) that the code names: each is named here once,
// by what its text is for, with its French text beside it.

#include "platform/core/Types.h"

inline constexpr UINT kIdsProductName = 2; // "Vandrel"
inline constexpr UINT kIdsCounter = 19; // "Compteur (%s)"
inline constexpr UINT kIdsDrawingBar = 66; // "Objets de dessin"
inline constexpr UINT kIdsMethodBar = 67; // "Objets de méthode"
inline constexpr UINT kIdsStylesBar = 68; // "Styles"
inline constexpr UINT kIdsModelExplorer = 71; // "Explorateur de modèles"
inline constexpr UINT kIdsBrowse = 154; // "Parcourir"
inline constexpr UINT kIdsLockedMark = 242; // "(V)"
inline constexpr UINT kIdsAllFilesFilter = 305; // "Tout fichier (*.*)|*.*||"
inline constexpr UINT kIdsConceptualOrLogicalFilter = 312; // "M.C.D. (*.MCD)|*.mcd|M.L.R. (*.MLR)|*.mlr|Tout fichier (*.*)|*.*||"
inline constexpr UINT kIdsChooseModel = 815; // "Choix d'un modèle existant"
inline constexpr UINT kIdsSeparator = 1019; // " : "
inline constexpr UINT kIdsNameMandatory = 1022; // "La saisie du nom est obligatoire..."
inline constexpr UINT kIdsInformationList = 1025; // "Liste des Informations"
inline constexpr UINT kIdsValueRequired = 1029; // "La saisie du nom de la valeur codée est obligatoire"
inline constexpr UINT kIdsSelectValue = 1030; // "Il faut sélectionner une valeur dans la liste..."
inline constexpr UINT kIdsValueExists = 1031; // "Cette valeur codée existe déjà..."
inline constexpr UINT kIdsFreeText = 1051; // "Texte libre"
inline constexpr UINT kIdsClose = 1062; // "Fermer"
inline constexpr UINT kIdsDefaultSubModelName = 1113; // "Sous-modèle%d"
inline constexpr UINT kIdsSubModelExists = 1116; // "Un sous-modèle portant ce nom existe déjà. Veuillez choi..."
inline constexpr UINT kIdsChooseScript = 1162; // "Sélection d'un fichier script"
inline constexpr UINT kIdpNoScriptPath = 1163; // "Il faut saisir un nom de fichier script résultat."
inline constexpr UINT kIdsEntity = 2000; // "Entité"
inline constexpr UINT kIdsRelation = 2001; // "Relation"
inline constexpr UINT kIdsTable = 2004; // "Table"
inline constexpr UINT kIdsSqlView = 5070; // "Vue SQL"
inline constexpr UINT kIdsAttributesCaption = 5130; // "Attributs", then the captions of the other tabs of a table
inline constexpr UINT kIdsFirstSubModel = 3598; // "Sous-modèle1"
inline constexpr UINT kIdsFirstShortType = 3731;
// 3731 itself is no type's short name (the types start at 365).
inline constexpr UINT kIdpDaoMissing = 3731; // "Vous devez d'abord installer Microsoft DAO !"
inline constexpr UINT kIdsAttribute = 5051; // "Attribut"
inline constexpr UINT kIdsForeignKey = 5057; // "Clé Etrangère"
inline constexpr UINT kIdsPrimaryKeyPrefix = 5126; // "PK_"
inline constexpr UINT kIdsForeignKeyPrefix = 5135; // "FK_"
inline constexpr UINT kIdsAssociateTitle = 7121; // "Associer un fichier"
inline constexpr UINT kIdpNoDriver = 13348; // "Aucun driver de base de données disponible"
inline constexpr UINT kIdsState = 19511; // "Etat"
inline constexpr UINT kIdsWorkspaceSection = 19687; // "PROJET"
inline constexpr UINT kIdsWorkspacePath = 19688; // "Chemin du projet"
inline constexpr UINT kIdsNewSubModel = 20148; // "Création d'un nouveau sous-modèle"
inline constexpr UINT kIdsNameInUse = 25071; // "Ce nom existe déjà. Entrez un autre nom."
inline constexpr UINT kIdsBadFileFormat = 25228; // "Le format du fichier n'est pas valide"
inline constexpr UINT kIdsCreatingForeignKeys = 38040; // "Création des clés étrangères..."
inline constexpr UINT kIdsArrangementSection = 38043; // "Optimisation Placement"
inline constexpr UINT kIdsHorizontalKey = 38044; // "Espacement Horizontal"
inline constexpr UINT kIdsVerticalKey = 38045; // "Espacement Vertical"
inline constexpr UINT kIdsDegreeKey = 38046; // "Décroissance"
inline constexpr UINT kIdsNameCaption = 40040; // "Saisie du nom d'un objet"
inline constexpr UINT kIdsYes = 47011; // "OUI"
inline constexpr UINT kIdsNo = 47012; // "NON"
// The profile's main section (also the product's name) and its key of the last model type.
inline constexpr UINT kIdsProfileSection = 1178; // "Vandrel"
inline constexpr UINT kIdsLastModelTypeKey = 1179; // "Dernier modèle"
// The time units of activities and messages, from "Unité non définie" on.
inline constexpr UINT kIdsFirstTimeUnit = 20007;
inline constexpr UINT kIdsLink = 244; // "Lien"
inline constexpr UINT kIdsUpdatingDrawing = 1160; // "Mise à jour du graphique"
inline constexpr UINT kIdpChangesLost = 7122; // "Les modifications que vous avez effectué seront perdues..."
inline constexpr UINT kIdsDomain = 20057; // "Domaine"
inline constexpr UINT kIdsOpenFile = 61440; // "Ouvrir fichier"
inline constexpr UINT kIdsFirstImplementation = 62000; // "Règle libre", then the other implementations of a rule
// The titles of an object's first tabs.
inline constexpr UINT kIdsTabDefinition = 1073; // "Définition"
inline constexpr UINT kIdsTabDescription = 1074; // "Desc."
inline constexpr UINT kIdsTabAdministration = 1075; // "Admin."
// The expansion of a driver section: an unknown variable, driver texts that call each other without end.
inline constexpr UINT kIdpUnknownVariable = 13355; // "Section : %s\nLa variable : %s est inconnue."
inline constexpr UINT kIdpEndlessVariables = 13359; // "Section : %s\nLes variables s'appellent sans fin."
inline constexpr UINT kIdsRuleNamePlaceholder = 13399; // "Insérez le nom de la règle ici"
// The database generations: the progress line before the script's name, the trigger command without a driver.
inline constexpr UINT kIdsProgressTowards = 13390; // "vers"
inline constexpr UINT kIdsNoTriggerDriver = 13465; // "Il faut spécifier un driver par défaut dans le menu Options/Préférences M.L.D.R.."
