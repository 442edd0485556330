#pragma once
// The exchange records every model object sends about itself when it is
// exported, and the receiver they go to. An export is a stream: an object
// record, the object's characteristic records, link records tying two
// objects, and the link's characteristic records. The receiver answers each
// object and link record with a 16-bit id, and the characteristic records
// that follow name their owner by that id. Two receivers exist: the
// document's importer, which builds objects and links from the records, and
// the text writer, which writes one line of the exchange text per record.

#include "platform/core/Object.h"
#include "platform/core/String.h"

class CMessageObject;
class CWnd;

// An object: its type code and name.
struct CImpexpObject {
    WORD typeCode = 0;
    CString name;
};

// A characteristic of the object or link whose id is `owner`.
struct CImpexpCaract {
    WORD owner = 0;
    WORD code = 0;
    CString text;
};

// A link of `kind` between two model objects. The three integers are what
// the exporting class knows of the link (a list of owned objects sends -1,
// the position in the list, -1); no receiver reads them.
struct CImpexpLink {
    WORD kind = 0;
    CMessageObject* first = nullptr;
    CMessageObject* second = nullptr;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    CString text;
};

class CImpexpTarget : public CObject {
public:
    CImpexpTarget() = default;
    ~CImpexpTarget() override = default;

    // Each answers the id given to the record (objects and links) or 0.
    virtual WORD ReceiveObject(const CImpexpObject& object) = 0;
    virtual WORD ReceiveObjectCaract(const CImpexpCaract& caract) = 0;
    virtual WORD ReceiveLink(const CImpexpLink& link) = 0;
    virtual WORD ReceiveLinkCaract(const CImpexpCaract& caract) = 0;

    // An exported object shows what it is in the receiver's progress window
    // (the one the export handed to ExportObject); nothing for a receiver
    // without one.
    virtual void ShowProgress(CWnd* progress, const CString& caption);

    // The entry points of the model classes: build the record and hand it on.
    WORD AddObject(WORD typeCode, const CString& name);
    WORD AddObjectCaract(WORD owner, WORD code, const CString& text);
    WORD AddLink(WORD kind, CMessageObject* first, CMessageObject* second, int value1, int value2, int value3,
                 const CString& text);
};

// Replaces every `search` in `text` by `replacement`, looking again from
// the start after each replacement, so a `search` that a replacement forms
// with its neighbours is replaced too. `replacement` must not contain
// `search`. An empty `search` changes nothing.
void ReplaceAll(CString& text, const CString& search, const CString& replacement);

// The key under which an exported object is known by its prefix, type code
// and name: "prefix|00012name", or "00012name" without a prefix.
CString MakeExchangeKey(const CString& prefix, WORD typeCode, const CString& name);
