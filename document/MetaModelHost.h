#pragma once
// CMetaModelHost: the meta-model's tables that the application loads: the
// labels of the kinds of objects and of their characteristics, and the links
// between kinds, which queries, dossiers and the consolidation read. The
// application implements it and installs itself when it is made; tests
// install doubles.

#include "platform/core/Types.h"

class CLienMetaModele;
class CString;

class CMetaModelHost {
public:
    virtual ~CMetaModelHost() = default;

    // Exact labels; 0 when none matches, an empty label for a code not in the tables.
    virtual WORD FindMetaObjectCode(const CString& label) const = 0;
    virtual CString GetMetaObjectLabel(WORD code) const = 0;
    // The same for characteristics; without an application none matches.
    virtual WORD FindMetaCaractCode(const CString& label, LONG& maxLength) const
    {
        (void)label;
        maxLength = 0;
        return 0;
    }
    virtual CString GetMetaCaractLabel(WORD code) const;
    // The most characters a value of the characteristic holds: -1 no limit,
    // 0 for a code that is no characteristic. No limit without a program.
    virtual LONG GetMetaCaractMaxLength(WORD code) const
    {
        (void)code;
        return -1;
    }
    // The meta-model's first link from the one kind to the other (that
    // direction only); none without an application.
    virtual const CLienMetaModele* FindMetaLink(WORD source, WORD target) const
    {
        (void)source;
        (void)target;
        return nullptr;
    }
};

// The installed host, null when none.
CMetaModelHost* GetMetaModelHost();
// Installs `host` (null for none); returns the one installed before.
CMetaModelHost* SetMetaModelHost(CMetaModelHost* host);
