#pragma once
// Ids of the menus of resources/menus/menus.fr.rc that the code loads: the
// right-click menus of the figures and lists, each named once by what it is
// shown on. Windowless, so that every floor names a menu the same way.

#include "platform/core/Types.h"

inline constexpr UINT kMenuLink = 10002; // links
inline constexpr UINT kMenuRule = 10004; // management rules
inline constexpr UINT kMenuTitleBlock = 10005; // title blocks
inline constexpr UINT kMenuObjectFigure = 10006; // object figures
inline constexpr UINT kMenuReference = 10008; // referential links
inline constexpr UINT kMenuShape = 10009; // rectangles, rounded rectangles and ellipses
inline constexpr UINT kMenuDataItem = 10007; // data items (attributes, keys, indexes, properties...)
inline constexpr UINT kMenuLeg = 10014; // relationship legs
inline constexpr UINT kMenuReturn = 10015; // returns
inline constexpr UINT kMenuDataViewLink = 10016; // data view links
inline constexpr UINT kMenuEmbeddedItem = 10017; // embedded items and pictures
// lines, polylines, polygons and texts: the shapes' menu without relief and shadow
inline constexpr UINT kMenuLine = 10018;
inline constexpr UINT kMenuAnnotation = 10021; // annotations
inline constexpr UINT kMenuInheritance = 10022; // inheritances
inline constexpr UINT kMenuProcessingRule = 10023; // management rules of the processing models
inline constexpr UINT kMenuActiveUnit = 20064; // active units
inline constexpr UINT kMenuMessage = 20065; // messages
inline constexpr UINT kMenuActivity = 20066; // activities
inline constexpr UINT kMenuDomain = 20067; // domains
inline constexpr UINT kMenuState = 20119; // states
inline constexpr UINT kMenuWorkStation = 20219; // work stations
inline constexpr UINT kMenuFreeIcon = 20227; // free icons
inline constexpr UINT kMenuDataTypes = 20300; // the data types of a data item list's type button
inline constexpr UINT kMenuInformationComponent = 23001; // component lines of the information boxes
inline constexpr UINT kMenuInformationBox = 23002; // information boxes
inline constexpr UINT kMenuDataItemList = 25831; // attribute, property and information lists
