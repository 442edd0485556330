#include "mockup/controls/ListBoxMAQ.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CListBoxMAQ, CListBoxOb, 0)
