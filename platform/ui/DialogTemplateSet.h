#pragma once
// The dialog templates of one set of resources, French with an English variant
// in the resource language (what the English variant lacks comes from the
// French one): the program's own, or those of a library that numbers its
// dialogs apart from the program.

#include "platform/ui/Resources.h"

#include <map>
#include <string_view>

class CDialogTemplateSet {
public:
    // Parses both texts (the form of ParseDialogTemplates); each fault is
    // reported on the standard error with `what` and its line.
    CDialogTemplateSet(std::string_view frenchUtf8, std::string_view englishUtf8, const char* what);
    // The template of that id in the resource language; null when the set has none.
    const DialogTemplate* Find(UINT id) const;

private:
    std::map<UINT, DialogTemplate> m_french;
    std::map<UINT, DialogTemplate> m_english;
};
