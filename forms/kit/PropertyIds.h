#pragma once
// The property ids of the form objects: each is the string id of the
// property's name in the properties box, and every class that shows the
// property names it from here.

#include "forms/script/BoundValue.h"

#include "platform/core/Types.h"

inline constexpr UINT kIdsPropLeft = 27136;
inline constexpr UINT kIdsPropRight = 27137;
inline constexpr UINT kIdsPropTop = 27138;
inline constexpr UINT kIdsPropBottom = 27139;
inline constexpr UINT kIdsPropWidth = 27140;  // "Largeur"
inline constexpr UINT kIdsPropHeight = 27141; // "Hauteur"
inline constexpr UINT kIdsPropObjectCode = 27142;
inline constexpr UINT kIdsPropActif = 27149;
inline constexpr UINT kIdsPropVisible = 27150;
inline constexpr UINT kIdsPropBackColor = 27154;
inline constexpr UINT kIdsPropForeColor = 27155;
inline constexpr UINT kIdsPropFont = 27158;
inline constexpr UINT kIdsPropRotateAngle = 27049;
inline constexpr UINT kIdsPropPumpData = 27256;
inline constexpr UINT kIdsPropClick = 27257;
inline constexpr UINT kIdsPropChange = 27258;
inline constexpr UINT kIdsPropInitialize = 27262;
inline constexpr UINT kIdsPropClickTab = 27700; // "Click" of a tab container
inline constexpr UINT kIdsPropHelpContextID = 27380;
inline constexpr UINT kIdsPropToolTipText = 27381;
inline constexpr UINT kIdsPropCursorPointer = 27382;
inline constexpr UINT kIdsPropFlexHorizontal = 27385;
inline constexpr UINT kIdsPropFlexVertical = 27386;
inline constexpr UINT kIdsPropTag = 27433;
inline constexpr UINT kIdsPropAnchorSnaps = 27441;
inline constexpr UINT kIdsPropLayer = 27455;
inline constexpr UINT kIdsPropLayout = 27265; // "Layout": a picture's, and the alignment's other name
inline constexpr UINT kIdsPropValueEq = 27189; // a run-time value binding
inline constexpr UINT kIdsPropFormat = 27159;  // the format of a run-time value
inline constexpr UINT kIdsPropOcxProperties = 27025; // an ActiveX control's persisted state
inline constexpr UINT kIdsPropDblClick = kIdsEventDblClick;
inline constexpr UINT kIdsPropMouseDown = kIdsEventMouseDown;
inline constexpr UINT kIdsPropMouseMove = kIdsEventMouseMove;
inline constexpr UINT kIdsPropMouseUp = kIdsEventMouseUp;
inline constexpr UINT kIdsPropDragOver = kIdsEventDragOver;
inline constexpr UINT kIdsPropDragDrop = kIdsEventDragDrop;

// The choices of the yes/no properties.
inline constexpr UINT kIdsChoiceNo = 27146;  // "0 - Non"
inline constexpr UINT kIdsChoiceYes = 27147; // "1 - Oui"

// The captions of the properties box's "..." button.
inline constexpr int kIdsColourButton = 27151; // "Color..."
inline constexpr int kIdsFontButton = 26653;   // "&Font..."
inline constexpr int kIdsFileButton = 26654;   // "&File..."
inline constexpr int kIdsBmpButton = 26655;     // "&Bmp..."
inline constexpr int kIdsVarsButton = 26652;    // "&Vars..."
inline constexpr int kIdsListButton = 26651;    // "&List..."
inline constexpr int kIdsBasicButton = 27375;   // "&Basic..."
inline constexpr int kIdsAnchorsButton = 27440; // "&Anchors..."
inline constexpr int kIdsLayersButton = 27453;  // "&Layers..."
inline constexpr int kIdsOcxButton = 27024;     // "&OCX..."

// The window controls' shared properties.
inline constexpr UINT kIdsPropValueID = 27184;       // the variable a control edits
inline constexpr UINT kIdsPropGroup = 27232;         // the control starts a group (WS_GROUP)
inline constexpr UINT kIdsPropTabStop = 27233;       // the control takes Tab (WS_TABSTOP)
inline constexpr UINT kIdsPropHelpHotButton = 27234; // the help button at the right end
inline constexpr UINT kIdsPropAccelerator = 27235;   // the control's accelerator key
inline constexpr UINT kIdsPropUseColors = 27324;        // the object's colours or the system's
inline constexpr UINT kIdsPropListItems = 27280;        // a choice list (text, value)
inline constexpr UINT kIdsPropBorderDrawn = 27322;      // the control's border
inline constexpr UINT kIdsPropHorizontalScroll = 27318; // a horizontal scroll bar
inline constexpr UINT kIdsPropVerticalScroll = 27319;   // a vertical scroll bar
inline constexpr UINT kIdsPropSort = 27332;             // the list sorted
inline constexpr UINT kIdsPropMinimumEq = 27187;     // the lower bound of a range
inline constexpr UINT kIdsPropMaximumEq = 27188;     // the upper bound of a range
inline constexpr UINT kIdsPropStyleOrientation = 27296; // a slider's or spinner's direction
inline constexpr UINT kIdsPropArrowhead = 27179;        // a line's arrowheads ("Arrowhead")
