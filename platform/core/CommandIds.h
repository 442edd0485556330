#pragma once
// Command ids of the menus, accelerators and tool bars
// (resources/menus/menus.fr.rc, resources/toolbars/toolbars.rc) that more
// than one part of the program names: the framework's file and edit commands
// and the program's own. Windowless, so that every floor names a command the
// same way.

#include "platform/core/Types.h"

// The framework's file and edit commands.
enum : UINT {
    ID_FILE_NEW = 0xE100, ID_FILE_OPEN = 0xE101, ID_FILE_CLOSE = 0xE102, ID_FILE_SAVE = 0xE103,
    ID_FILE_SAVE_AS = 0xE104,
};
enum : UINT {
    ID_EDIT_CLEAR = 0xE120, ID_EDIT_COPY = 0xE122, ID_EDIT_CUT = 0xE123, ID_EDIT_FIND = 0xE124,
    ID_EDIT_PASTE = 0xE125, ID_EDIT_REPLACE = 0xE129, ID_EDIT_SELECT_ALL = 0xE12A, ID_EDIT_UNDO = 0xE12B,
    ID_EDIT_REDO = 0xE12C,
};

// The program's commands.
inline constexpr UINT kCmdStartupAssistant = 20259; // "&Assistant de démarrage...\tF8"
inline constexpr UINT kCmdTipOfTheDay = 20272;      // "Astuce du &jour..."
inline constexpr UINT kCmdExtractSubModel = 32886;
inline constexpr UINT kCmdReverseDatabase = 33064;  // reverse engineering of a database: "&Base de données..."
inline constexpr UINT kCmdSqlViewWizard = 20286;
inline constexpr UINT kCmdSqlViewEditor = 35055;

// The data-type menu of the data-item lists: kCmdFirstDataType + (type - 365)
// up to kCmdLastDataType, "Plus..." last; and their context menu.
inline constexpr UINT kCmdFirstDataType = 9600; // "&Caractère"
inline constexpr UINT kCmdLastDataType = 9622;
inline constexpr UINT kCmdMoreDataTypes = 9623;
inline constexpr UINT kCmdInsertDataItem = 25985;
inline constexpr UINT kCmdCopyDataItem = 25986;
