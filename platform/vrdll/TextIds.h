#pragma once
// Ids of the base library's texts (resources/vrdll/texts.fr.txt, read with
// GetDLLString): profile sections and keys, messages, and the undo labels
// (kUndo*) that name an undo block. Each is named here once, by what it is
// for, with its French text beside it.

#include "platform/core/Types.h"

inline constexpr UINT kDllPathsSection = 30; // "Chemins"
inline constexpr UINT kDllMockupSection = 46; // "Maquettes"
inline constexpr UINT kDllDefaultNorm = 47; // "Norme par défaut"
inline constexpr UINT kDllWorkingPath = 48; // "Répertoire de travail"
inline constexpr UINT kDllMockupUseWorkspace = 49; // "Utiliser le répertoire de l'espace de travail"
inline constexpr UINT kDllNormRefreshPolicy = 58; // "Appliquer la norme"
inline constexpr UINT kDllReverseSection = 78; // "Reverse"
inline constexpr UINT kDllReverseDetailLevel = 79; // "Niveau de détails"
inline constexpr UINT kDllReverseWarnings = 80; // "Messages d'alerte"
inline constexpr UINT kDllReverseErrors = 81; // "Messages d'erreur"
inline constexpr UINT kDllReverseTabSpacing = 82; // "Tabulation"
inline constexpr UINT kDllReverseSelectObjects = 83; // "Sélection des objets"
inline constexpr UINT kDllReverseGlobalTemporary = 84; // "Tables temporaires globales"
inline constexpr UINT kDllReverseLocalTemporary = 85; // "Tables temporaires locales"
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
inline constexpr UINT kDllChooseTables = 12038; // "Choisissez les tables :"
inline constexpr UINT kDllSqlGenerationSection = 16384; // "Generation SQL"
inline constexpr UINT kDllLastDriverKey = 16404; // "Dernier SGBD"
inline constexpr UINT kUndoStates = 19269; // "Modification des états"
inline constexpr UINT kUndoExternalViews = 19273; // "Modification des vues externes"
inline constexpr UINT kUndoMessage = 20017;
inline constexpr UINT kDllUndoDeleteSubModel = 20074; // "Suppression de sous-modèle" // "Création de message"
inline constexpr UINT kUndoDataViewActions = 20214; // "Synchronisation des actions"
inline constexpr UINT kUndoUserTypes = 38092; // "Modification des types utilisateur"
inline constexpr UINT kUndoNormalizeNames = 38163; // "Normalisation des noms"
inline constexpr UINT kDllMemorySection = 38118; // "Mémoires"
inline constexpr UINT kDllMemoryExplanation = 38120; // "Explication"
inline constexpr UINT kDllAutoNewModel = 38123; // "Création automatique d'un nouveau modèle"
inline constexpr UINT kDllOptionsSection = 40001; // "Options"
// The component labels of the consolidation's characteristic lists.
inline constexpr UINT kDllPropertiesLabel = 40518; // "Propriétés représentées"
inline constexpr UINT kDllLegsLabel = 40519; // "Pattes"
inline constexpr UINT kDllAttributesLabel = 40531; // "Attributs"
inline constexpr UINT kDllIndexesLabel = 40532; // "Index"
inline constexpr UINT kDllForeignKeysLabel = 40533; // "Clés étrangères"
inline constexpr UINT kDllPrimaryKeysLabel = 40534; // "Clés primaires"
inline constexpr UINT kDllCompositionLabel = 40535; // "Composition"
inline constexpr UINT kDllKeyAttributesLabel = 40539; // "Attributs de la clé"
inline constexpr UINT kDllAttributePairsLabel = 40541; // "Couples d'attributs"
// What a foreign key does to the rows that refer to a deleted row.
inline constexpr UINT kDllDeleteRestrict = 40544; // "Interdite si occ. fille"
inline constexpr UINT kDllDeleteCascade = 40545; // "Supprime occ. filles"
inline constexpr UINT kDllDeleteSetNull = 40546; // "Clé étrangère nulle"
// The kinds of an index.
inline constexpr UINT kDllPrimaryKeyIndex = 10149; // "Index de clé primaire"
inline constexpr UINT kDllForeignKeyIndex = 10150; // "Index de clés étrangères"
inline constexpr UINT kDllSimpleIndex = 10151; // "Index simple"
inline constexpr UINT kDllAlternateKeyIndex = 10176; // "Index de clé alternative"
inline constexpr UINT kDllIndexPrefix = 15808; // "IDX_"
// The keywords of an SQL view's statement.
inline constexpr UINT kDllSqlCreateView = 15025; // "CREATE VIEW"
inline constexpr UINT kDllSqlAs = 15026; // "AS"
inline constexpr UINT kDllSqlSelect = 15027; // "SELECT"
inline constexpr UINT kDllSqlFrom = 15028; // "FROM"
inline constexpr UINT kDllSqlWhere = 15029; // "WHERE"
inline constexpr UINT kDllSqlAnd = 15030; // "AND"
inline constexpr UINT kDllUseWorkspaceDirectory = 160; // "Utiliser le répertoire de l'espace de travail"
inline constexpr UINT kDllWorkingDirectory = 10075; // "Chemin de travail"
inline constexpr UINT kDllFirstDisplayMode = 9539; // "Selon les options", then the other display modes
inline constexpr UINT kDllSourceModelCaption = 10121; // "Sélection du modèle source"
inline constexpr UINT kDllConceptualNameHeading = 51040; // "Nom conceptuel"
inline constexpr UINT kDllUniquenessLabel = 40000; // "U"
inline constexpr UINT kDllAttributeChoice = 9044; // "un &Attribut"
inline constexpr UINT kDllIncompatibleValues = 10137; // "Valeurs incompatibles avec le type : continuer ?"
inline constexpr UINT kDllPhysicalNameLabel = 15068; // "Nom physique :"
// The profile sections of each kind of model's options.
inline constexpr UINT kDllConceptualOptionsSection = 40077; // "Options MCD"
inline constexpr UINT kDllLogicalOptionsSection = 40078; // "Options MLR"
inline constexpr UINT kDllProcessingOptionsSection = 20130; // "Options MGA"
// A file that another user holds: a model, the check profiles, the domains.
inline constexpr UINT kDllFileLockedByOther = 38143; // "Le fichier %s est utilisé par un autre utilisateur..."
inline constexpr UINT kDllModelHeldByOther = 38126; // "Ce modèle est utilisé par un autre utilisateur..."
inline constexpr UINT kDllOfferModelReservation = 38128; // "Voulez-vous réserver ce modèle pour empêcher..."
inline constexpr UINT kDllProfilesHeld = 38129; // "La bibliothèque des profils de contrôle est utilisée par un autre utilisateur..."
inline constexpr UINT kDllProfilesNotReserved = 38130; // "La bibliothèque des profils de contrôle n'est plus réservée."
inline constexpr UINT kDllDomainsHeld = 38131; // "La bibliothèque des domaines est utilisée par un autre utilisateur."
inline constexpr UINT kDllDomainsNotReserved = 38132; // "Impossible de réserver la bibliothèque des domaines."
// The driver settings sheet and the driver listing.
inline constexpr UINT kDllDriverNameTaken = 13322; // "Un driver de ce nom existe déjà."
inline constexpr UINT kDllDriversProtected = 15809; // "Les drivers SGBD sont protégés par l'administrateur..."
inline constexpr UINT kDllDriverExported = 16411; // "Le driver a été exporté.\nVoulez-vous afficher le fichier ?"
inline constexpr UINT kDllDbmsDb2 = 38064; // "DB2"
inline constexpr UINT kDllDbmsParadox = 38078; // "Paradox"
inline constexpr UINT kDllDbmsRdb = 38079; // "RDB"
inline constexpr UINT kDllDbmsNatStar = 38095; // "NatStar"
inline constexpr UINT kDllDbmsAccess2000 = 15816; // "Access 2000"
// The 4GL generator plug-ins: where the last choice is remembered, and the load failure.
inline constexpr UINT kDllGeneratorSection = 38081; // "Générateur L4G"
inline constexpr UINT kDllGeneratorLastChoice = 38082; // "Dernier choix"
inline constexpr UINT kDllGeneratorNotLoaded = 38087; // "impossible de charger le générateur."
inline constexpr UINT kDllListingHeading = 16412; // "   %s": a heading of the driver listing
inline constexpr UINT kDllListingEmpty = 16413; // "(néant)"
// An import file of no format the import reads.
inline constexpr UINT kDllNotAnExportFile = 51002; // "Ce fichier n'est pas un fichier d'export reconnu."
// The Porvel 4.30 import: model kind names and its questions.
inline constexpr UINT kDllKindConceptual = 10114; // "Conceptuel"
inline constexpr UINT kDllKindLogical = 10115; // "Logique"
inline constexpr UINT kDllKindProcessing = 10116; // "Traitements"
inline constexpr UINT kDllSchemaFileMissing = 10172; // "Le fichier de schéma %s ne peut pas être ouvert..."
inline constexpr UINT kDllEmptyCurrentModel = 51030; // "Le modèle courant contient déjà des objets..."
// The 4GL generator bridge's commands: progress of the hand-over to KX, the
// update's compared model, the Magic target's missing table dialog, and the
// undo labels of the plug-in's property dialogs.
inline constexpr UINT kDllHandOverTables = 38103; // "Transfert des tables du modèle"
inline constexpr UINT kDllHandOverComparedTables = 38104; // "Transfert des tables du modèle comparé"
inline constexpr UINT kDllHandOverUserTypes = 38105; // "Transfert des types utilisateur"
inline constexpr UINT kDllHandOverDocument = 38161; // "Transfert du document de génération"
inline constexpr UINT kDllArchiveFilter = 38096; // "Modèles logiques (*.mlr)|*.mlr|Tout fichier (*.*)|*.*||"
inline constexpr UINT kDllComparedModelTitle = 38102; // "Modèle à comparer"
inline constexpr UINT kDllArchivePathKey = 40091; // "Modèle archivé"
inline constexpr UINT kDllArchiveIsCurrent = 38098; // "Le modèle archivé ne peut pas être le modèle courant."
inline constexpr UINT kDllNotForMagic = 10148; // "Cette fonction n'est pas disponible pour la cible Magic."
inline constexpr UINT kUndoTableL4G = 19270; // "Propriétés L4G de la table"
inline constexpr UINT kUndoAttributeL4G = 19271; // "Propriétés L4G de l'attribut"
inline constexpr UINT kUndoIndexL4G = 19272; // "Propriétés L4G de l'index"
// Asked before each open model or mock-up is closed with the workspace.
inline constexpr UINT kDllCloseWorkspaceModels = 12021;
// The mock-up editor's texts of the base library.
inline constexpr UINT kDllModelProtected = 9028; // "Ce modèle est protégé : vous ne pouvez pas l'enregistrer..."
inline constexpr UINT kDllUnprotectUntilReload = 9042; // "Voulez-vous supprimer définitivement la protection de ce..."
inline constexpr UINT kDllFileOpenInWorkspace = 10152; // "Ce fichier est ouvert dans l'espace de travail : impossible..."
inline constexpr UINT kDllMockupAutoUpdateKey = 12059; // "Mise à jour automatique des maquettes"

// The export of mock-ups: the profile section and its values, the target
// names (350 + target), the language directory suffixes (375 + target), the
// file filters (400 + target) and extensions (425 + target), and the
// messages and titles of its dialogs.
inline constexpr UINT kDllExportSection = 161; // "Export maquettes"
inline constexpr UINT kDllExportTarget = 162; // "Langage"
inline constexpr UINT kDllExportEvents = 163; // "Procédures événementielles"
inline constexpr UINT kDllExportRules = 164; // "Règles de validation"
inline constexpr UINT kDllExportDirectory = 165; // "Dernier répertoire"
inline constexpr UINT kDllGenerateProject = 166; // "Générer le projet"
inline constexpr UINT kDllProjectName = 167; // "Nom du projet"
inline constexpr UINT kDllProjectDescription = 168; // "Description du projet"
inline constexpr UINT kDllProjectFile = 169; // "Fichier projet"
inline constexpr UINT kDllStartupObject = 170; // "Objet de démarrage"
inline constexpr UINT kDllGenerateDataEnv = 171; // "Générer l'environnement de données"
inline constexpr UINT kDllDataSource = 172; // "Source des données"
inline constexpr UINT kDllDataEnvFile = 173; // the data environment's file name
inline constexpr UINT kDllProjectApplet = 185; // applet or Windows application
inline constexpr UINT kDllExportFolderPrompt = 300; // "Choisissez un répertoire :"
inline constexpr UINT kDllExportDirectoryMissing = 301;
inline constexpr UINT kDllNoMockupChecked = 302;
inline constexpr UINT kDllProjectNameEmpty = 303;
inline constexpr UINT kDllProjectFileEmpty = 304;
inline constexpr UINT kDllDataEnvNameEmpty = 305;
inline constexpr UINT kDllDataEnvFileEmpty = 306;
inline constexpr UINT kDllForbiddenFileCharacter = 307;
inline constexpr UINT kDllColumnMockup = 308;
inline constexpr UINT kDllColumnGeneratedFile = 309;
inline constexpr UINT kDllNoObjectChecked = 310;
inline constexpr UINT kDllColumnObject = 311;
inline constexpr UINT kDllColumnLogicalName = 312;
inline constexpr UINT kDllFirstExportTarget = 350; // "Visual Basic"
inline constexpr UINT kDllFirstExportDirectory = 375; // "VB"
inline constexpr UINT kDllFirstExportFilter = 400; // "Fichiers Visual Basic (*.%s)|*.%s||"
inline constexpr UINT kDllFirstExportExtension = 425; // "frm"
