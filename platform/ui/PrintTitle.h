#pragma once
// The header and footer of printed text pages: a pattern with date and time
// codes and place holders for the page number and the document's name.

#include "platform/core/String.h"
#include "platform/core/Time.h"
#include "platform/core/Types.h"

// First the date and time codes of strftime ("%d/%m/%Y", "%H-%M-%S"...)
// take `when`, codes it does not know staying as they are; then the first
// "&p" becomes the page number, the first "&f" `name`, the first "&n" `user`
// and the first "&o" `organisation`. The codes are replaced first, so that
// a "%" in a path or a name prints as it is.
CString FormatPrintTitle(const CString& pattern, const CTime& when, UINT page, const CString& name,
                         const CString& user = CString(), const CString& organisation = CString());
