#pragma once
// Mailbox files: the notices (CAbonnementReferent) that linked models and
// mock-up files leave for a model that is not open, in a folder the
// workstations share. A mailbox holds one object list. Every operation keeps
// the file exclusive from its opening to its closing, rewrites it whole
// through a temporary file and a rename, and never touches a mailbox it
// cannot parse: that one is reported and left as it is.

#include "platform/core/Collections.h"
#include "platform/core/String.h"

class CArchive;
class CAbonnementReferent;

class CMailbox {
public:
    enum Kind : int { kSubscriberMailbox = 0, kSourceMailbox = 1, kMockupMailbox = 2 };
    enum Result : int { kDone = 0, kNotOpened = 1, kUnreadable = 2, kWriteFailed = 3 };

    // The mailbox of a model: "<directory><kind>_<stamp>.abo|.ref|.lma"; empty
    // when no mailbox directory is configured.
    static CString PathOf(Kind kind, WORD modelKind, DWORD modelKey);
    // Reads the notices into `notices` (the caller owns them). kNotOpened when
    // the file is missing or held by someone else beyond the attempts.
    static Result Read(const CString& path, CObList& notices);
    // Appends one notice (the file is created when missing). Nothing is
    // written and the notice stays the caller's on any failure.
    static Result Append(const CString& path, const CAbonnementReferent& notice);
    // Removes the first `count` notices; the file goes when none remain.
    static Result RemoveFirst(const CString& path, int count);

    // The list layout of a mailbox: an object list of notices.
    static void ReadList(CArchive& ar, CObList& notices);
    static void WriteList(CArchive& ar, const CObList& notices);
    static void DeleteAll(CObList& notices);

    // Tests: runs when RemoveFirst has found that no notice remains, before
    // the mailbox goes.
    static void (*s_beforeRemovalHook)();

private:
    // Shows that a mailbox could not be parsed and is kept as it is.
    static void ReportUnreadable(const CString& path);
};
