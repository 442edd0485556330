#pragma once
// Command ids of the menus, accelerators and tool bars
// (resources/menus/menus.fr.rc, resources/toolbars/toolbars.rc): the
// framework's file and edit commands and the program's own, each named once
// by what it does. Windowless, so that every floor names a command the same
// way; a class may give one a name of its own that names the constant here.

#include "platform/core/Types.h"

// The framework's file and edit commands.
enum : UINT {
    ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_CLOSE = 0xE102, ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104, ID_FILE_PRINT_SETUP = 0xE106, ID_FILE_PRINT = 0xE107, ID_FILE_PRINT_DIRECT = 0xE108,
    ID_FILE_PRINT_PREVIEW = 0xE109, ID_FILE_MRU_FILE1 = 0xE110, ID_FILE_MRU_FILE16 = 0xE11F,
};
enum : UINT {
    ID_EDIT_CLEAR = 0xE120, ID_EDIT_COPY = 0xE122, ID_EDIT_CUT = 0xE123, ID_EDIT_FIND = 0xE124,
    ID_EDIT_PASTE = 0xE125, ID_EDIT_REPEAT = 0xE128, ID_EDIT_REPLACE = 0xE129, ID_EDIT_SELECT_ALL = 0xE12A,
    ID_EDIT_UNDO = 0xE12B, ID_EDIT_REDO = 0xE12C,
};
enum : UINT { ID_APP_ABOUT = 0xE140, ID_CONTEXT_HELP = 0xE145 };

// The program's commands.
inline constexpr UINT kCmdStartupAssistant = 20259; // "&Assistant de démarrage...\tF8"
inline constexpr UINT kCmdTipOfTheDay = 20272;      // "Astuce du &jour..."
inline constexpr UINT kCmdExtractSubModel = 32886;
inline constexpr UINT kCmdReverseDatabase = 33064;  // reverse engineering of a database: "&Base de données..."
inline constexpr UINT kCmdSqlViewWizard = 20286;
inline constexpr UINT kCmdSqlViewEditor = 35055;

// The diagram's drawing tools: each command selects its tool.
enum : UINT {
    kCmdToolSelect = 60447, kCmdToolZoomOnSelection = 33018, kCmdToolLine = 60450, kCmdToolRectangle = 60451,
    kCmdToolRoundedRectangle = 32771, kCmdToolEllipse = 60471, kCmdToolPolyline = 60472,
    kCmdToolPolygon = 32776, kCmdToolText = 60448, kCmdToolAnnotation = 32840, kCmdToolIcon = 32873,
    kCmdToolEntity = 32841, kCmdToolRelationship = 32855, kCmdToolConstraint = 33004,
    kCmdToolInheritance = 33006, kCmdToolRule = 33019, kCmdToolObjectLink = 33045, kCmdToolTable = 35010,
    kCmdToolMessage = 20018, kCmdToolActor = 20031, kCmdToolDomain = 20063, kCmdToolActivity = 20090,
    kCmdToolDataView = 20205, kCmdToolMockup = 20211, kCmdToolWorkStation = 20224, kCmdToolConnection = 20253,
    kCmdToolSqlView = 20282, kCmdToolState = 19515, kCmdToolInformation = 32856,
};
// Zoom and scale; kCmdZoomGroup is the tool bar's drop button of the zoom commands.
enum : UINT {
    kCmdZoomIn = 60561, kCmdZoomOut = 60562, kCmdZoomGroup = 60563, kCmdZoomNormal = 60564,
    kCmdPreviousZoom = 32813, kCmdZoomUsedPages = 32812, kCmdZoomAllPages = 32811, kCmdZoom5 = 32829,
    kCmdZoom10 = 32822, kCmdZoom20 = 32823, kCmdZoom33 = 32824, kCmdZoom50 = 32808, kCmdZoom75 = 32825,
    kCmdZoom125 = 32826, kCmdZoom150 = 32827, kCmdZoom175 = 32828, kCmdZoom200 = 32809,
};
// Window and page colours, page limits, picture export, redrawing.
enum : UINT {
    kCmdWindowColour = 32845, kCmdPageColour = 32846, kCmdShowPages = 32847,
    kCmdExportPictureInColour = 33024, kCmdExportPictureInBlackAndWhite = 33042, kCmdRedraw = 32814,
};
// Editing of figures: embedded objects, duplicate, definition, the ends of a link, pictures, link shapes.
enum : UINT {
    kCmdInsertNewObject = 57856, kCmdCloseInPlace = 32768, kCmdShowEmbeddedObjects = 32793,
    kCmdDuplicate = 18239, kCmdDefinition = 32794, kCmdSelectSourceEnd = 20266, kCmdSelectTargetEnd = 20267,
    kCmdInsertPicture = 33058, kCmdAdjustToCentres = 33003, kCmdSingleSegment = 33008, kCmdShowArrow = 33010,
    kCmdAutoLayout = 33067, kCmdAutoLayoutOptions = 33068,
};
// Alignment, even spacing, equal size, z-order; the *Group commands are the tool bar's drop buttons of each set.
enum : UINT {
    kCmdAlignLeft = 60417, kCmdAlignRight = 60418, kCmdAlignTop = 60419, kCmdAlignBottom = 60420,
    kCmdCentreHorizontally = 60425, kCmdCentreVertically = 60426, kCmdCentreBothWays = 32820,
    kCmdSpaceHorizontally = 60421, kCmdSpaceVertically = 60422, kCmdSameWidth = 60427, kCmdSameHeight = 60428,
    kCmdSameSize = 60429, kCmdBringToFront = 60439, kCmdSendToBack = 60440, kCmdBringForward = 32800,
    kCmdSendBackward = 32801, kCmdAlignGroup = 60532, kCmdSpaceGroup = 60533, kCmdCentreGroup = 60534,
    kCmdSizeGroup = 60535, kCmdOrderGroup = 60536,
};
// Symbol styles: font, line, pattern, colours, opacity, shadow, relief.
enum : UINT {
    kCmdFontStyle = 32777, kCmdLineStyle = 32778, kCmdPatternStyle = 32779, kCmdLineColour = 32780,
    kCmdFillColour = 32783, kCmdShadow = 32799, kCmdOpaque = 32835, kCmdTransparent = 32836,
    kCmdReliefGrey = 32849, kCmdReliefYellow = 32850, kCmdReliefRed = 32851, kCmdReliefBlue = 32852,
    kCmdReliefGreen = 32853, kCmdReliefNone = 32854, kCmdReliefShadow = 33048, kCmdDefaultStyle = 33063,
    kCmdSymbolStyles = 33009,
};
// Names of the figures, conditions, aspect, icon.
enum : UINT {
    kCmdNameOnOneLine = 33075, kCmdNameOnTwoLines = 33077, kCmdNameOnThreeLines = 33078,
    kCmdNameAlignedTop = 33079, kCmdNameAlignedCentre = 33080, kCmdNameAlignedBottom = 33081,
    kCmdConditionOnOneLine = 33085, kCmdConditionOnTwoLines = 33086, kCmdConditionOnThreeLines = 33087,
    kCmdKeepAspect = 33073, kCmdAttachIcon = 33083,
};
// Display options of the preferences, the sub-model and the selection, and their reset.
enum : UINT {
    kCmdPreferenceDisplayOptions = 20303, kCmdSelectionDisplayOptions = 20304,
    kCmdSubModelDisplayOptions = 20305, kCmdResetSubModelOptions = 20306, kCmdResetFigureOptions = 20307,
};
// Links of objects and the title block with its zones.
enum : UINT {
    kCmdShowLinks = 33021, kCmdHideLinks = 33022, kCmdAddTitleBlock = 33034, kCmdTitleBlockName = 33035,
    kCmdTitleBlockLabel = 33036, kCmdTitleBlockModelType = 33037, kCmdTitleBlockProject = 33038,
    kCmdTitleBlockAuthor = 33039, kCmdTitleBlockVersionAndDates = 33040, kCmdTitleBlockPath = 33041,
};
// Figures of particular kinds: a data view's actions, liaison names, states, activities, kind definitions.
enum : UINT {
    kCmdDataViewRead = 20213, kCmdDataViewCreate = 20214, kCmdDataViewUpdate = 20216,
    kCmdDataViewDelete = 20223, kCmdShowSubModelName = 20109, kCmdShowModelName = 20110,
    kCmdShowStateType = 20105, kCmdShowExitConditions = 33074, kCmdEmissionConditions = 20170,
    kCmdDataViewKindDefinition = 20210, kCmdLiaisonKindDefinition = 20212, kCmdStateKindDefinition = 20328,
};
// Generators, transformations and the database.
enum : UINT {
    kCmdGenerateLogicalModel = 33001, kCmdGenerateConceptualModel = 33066, kCmdGenerateScript = 33061,
    kCmdGenerateUpdateScript = 20196, kCmdGenerateTriggersScript = 33060, kCmdSelectDbms = 20125,
    kCmdDriverSettings = 33062, kCmdRebuildReferences = 25931, kCmdModelVolume = 22000,
};
// Model checks and their messages.
enum : UINT {
    kCmdCheckModel = 33017, kCmdCheckModelSpecific = 32857, kCmdPreviousCheckMessage = 32865,
    kCmdNextCheckMessage = 32866,
};
// Model dialogs, codes, processing templates, documentation.
enum : UINT {
    kCmdUserRules = 33000, kCmdInformationList = 33023, kCmdExternalViews = 20248, kCmdStorageSpaces = 20325,
    kCmdDescriptiveTexts = 35050, kCmdUserTypes = 32833, kCmdChangeAuthor = 33065,
    kCmdObjectTypologies = 25650, kCmdUpdateObjectCodes = 18238, kCmdProcessingTemplates = 20141,
    kCmdGenerateDocumentation = 33046,
};
// Protection, file lock, exchange export, the 4GL bridge.
enum : UINT {
    kCmdProtectModel = 20268, kCmdUnprotectModel = 20269, kCmdFileLock = 32884, kCmdExchangeExport = 35051,
    kCmdLanguageGenerateScript = 33092, kCmdLanguageReverse = 33093, kCmdSelectLanguage = 33094,
    kCmdLanguageTypeAssociations = 33095, kCmdLanguageOptions = 35053, kCmdLanguageUpdateScript = 20197,
};
// Showing the tool bars of the method, the styles and free drawing.
enum : UINT {
    kCmdShowMethodBar = 32860, kCmdShowStylesBar = 32861, kCmdShowDrawingBar = 33044,
};
// The ids of the main window's bars, which are also the commands that show them.
enum : UINT {
    ID_VR_COMMAND_BAR = 32831, ID_VR_TOOLS_BAR = 32871, ID_VR_LAYOUT_BAR = 28545, ID_VR_SCRIPT_BAR = 28548,
    ID_VR_SUBMODEL_BAR = 32838,
};
// Object commands of the context menus.
enum : UINT {
    kCmdObjectRules = 33025, kCmdUserTriggers = 20126, kCmdCheckConstraints = 20127,
    kCmdGeneratedTriggers = 33071, kCmdObjectStorage = 19535, kCmdUpdateStates = 19519,
    kCmdUpdateDecomposition = 33091, kCmdDetachDecomposition = 33096, kCmdDetachReference = 35054,
    kCmdSubscribe = 25918, kCmdUnsubscribe = 25919, kCmdUnsubscribeAll = 25920,
    kCmdChangeReferencePath = 25921, kCmdShowDictionary = 25934,
    // The dictionary's context menu (the explorer's "Options d'affichage" too).
    kCmdDisplayOptions = 25916, kCmdCrossReferences = 25917, kCmdSortBranch = 25983,
};
// The main frame's explorer tabs, domains, options, projects and workspace.
enum : UINT {
    kCmdExplorerModels = 32892, kCmdExplorerDictionary = 32843, kCmdExplorerQueries = 32893,
    kCmdDomainEdit = 33029, kCmdDomainReplace = 33030, kCmdDomainImport = 33031, kCmdGeneralOptions = 33050,
    kCmdProjectDefinition = 20260, kCmdCloseProject = 20261, kCmdOpenProject = 20262,
    kCmdEditProjectComposition = 20263, kCmdNewProject = 20264, kCmdRenameWorkspace = 25911,
    kCmdAutoUpdateWorkspace = 25912, kCmdUpdateWorkspace = 25913, kCmdSaveAll = 25914,
    kCmdCheckFileLinks = 25927, kCmdExportMockups = 25928, kCmdMockupAutoUpdate = 25929, kCmdMockupOptions = 25976, kCmdDataEnvironment = 25993, kCmdNewModel = 33032,
    kCmdUser = 33028, kCmdChooseLanguage = 25982, kCmdDirectories = 20275, kCmdFirstRecentWorkspace = 32901,
    kCmdLastRecentWorkspace = 32916, kCmdObjectList = 32887, kCmdChooseTool = 33070, kCmdShowProperties = 32842,
    kCmdConsolidation = 20153, kCmdNewWorkspace = 25907, kCmdOpenWorkspace = 25908, kCmdSaveWorkspace = 25909,
    kCmdSaveWorkspaceAs = 25910, kCmdPreviousModel = 20136, kCmdNextModel = 20135, kCmdPreviousSubModel = 32875,
    kCmdNextSubModel = 32876, kCmdCreateSubModel = 32844,
};

// The data-type menu of the data-item lists: kCmdFirstDataType + (type - 365)
// up to kCmdLastDataType, "Plus..." last; and their context menu.
inline constexpr UINT kCmdFirstDataType = 9600; // "&Caractère"
inline constexpr UINT kCmdLastDataType = 9622;
inline constexpr UINT kCmdMoreDataTypes = 9623;
inline constexpr UINT kCmdInsertDataItem = 25985;
inline constexpr UINT kCmdCopyDataItem = 25986;

// A dialog posts it to itself, to give its notice once it is on the screen.
inline constexpr UINT kCmdPostedNotice = 9599;

// The form designer's: running a mockup, its script and layout aids, centring in the mockup.
enum : UINT {
    kCmdRunMockup = 60415, kCmdShowMockupScript = 60599, kCmdMockupObjectProperties = 60416,
    kCmdShowObjectBox = 60442, kCmdToggleGrid = 60434, kCmdShowAnchors = 60443, kCmdToggleRuler = 60576,
    kCmdGroupObjects = 60565, kCmdUngroupObjects = 60566, kCmdRegroupObjects = 60567,
    kCmdCentreInMockupHorizontally = 60423, kCmdCentreInMockupVertically = 60424,
    kCmdCheckMnemonics = 60437, kCmdSaveAsResource = 60438,
};
// The form designer's arrange commands: tab order, grid settings, layers,
// rotation, contour points, routing and z-order steps.
enum : UINT {
    kCmdSetTabOrder = 60432, kCmdGridSettings = 60433, kCmdLayers = 60441, kCmdFreeRotate = 60555,
    kCmdUnrotate = 60557, kCmdRotateRight = 60558, kCmdRouteConnectors = 60569, kCmdEditPoints = 60597,
    kCmdOpenCloseContour = 60598, kCmdDesignBringForward = 60601, kCmdDesignSendBackward = 60602,
};
// The script editor's; the *Group commands are the tool bar's drop buttons of each set.
enum : UINT {
    kCmdListMembers = 60718, kCmdListObjects = 60717, kCmdMemberInfo = 60716, kCmdToggleBreakpoint = 60706,
    kCmdClearBreakpoints = 60707, kCmdScriptOptions = 60705, kCmdBookmarkGroup = 60720, kCmdIndentGroup = 60721,
    kCmdCommentGroup = 60722, kCmdFindGroup = 60723, kCmdToggleBookmark = 60708, kCmdPreviousBookmark = 60709,
    kCmdNextBookmark = 60710, kCmdClearBookmarks = 60711, kCmdIndentLines = 60712, kCmdUnindentLines = 60713,
    kCmdCommentLines = 60714, kCmdUncommentLines = 60715, kCmdGoToLine = 60537,
};
