#pragma once
// Document templates in windows: the templates themselves and the
// application's list of them are windowless (platform/core/DocTemplate.h);
// this layer makes their frames with their views and loads their menus, and
// the application opens documents through them (WinApp.h).

#include "platform/core/DocTemplate.h"
#include "platform/ui/Menu.h"

// File/New with several document kinds asks which one in this dialog: a list
// of the kinds' file-new names, OK and Cancel.
enum : UINT { IDD_NEW_DOC_TYPE = 30722, IDC_NEW_DOC_TYPE_LIST = 1100 };
