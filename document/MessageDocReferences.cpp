// References to model objects inside free texts (rules, SQL views, mock-up
// expressions): conversion between the stored form, which carries the ids,
// and the display form the editors show.

#include "document/MessageDoc.h"

#include "records/OptionsGenerales.h"
#include "foundation/MessageObject.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "objects/conceptual/Propriete.h"
#include "objects/conceptual/RegleGestion.h"
#include "objects/relational/Attribut.h"
#include "objects/relational/Table.h"
#include "objects/relational/VueSQL.h"

#include <cstdint>

namespace {

constexpr char kDelimiter = '\xA7'; // "§" in Windows-1252

enum : WORD { kConceptualModel = 1, kLogicalModel = 3 };

// The text cut at every delimiter: even segments are plain text, odd ones
// reference bodies. The last segment is the tail after the last delimiter.
void SplitSegments(const CString& text, CStringArray& segments)
{
    // A text with n delimiters gives n + 1 segments, empty ones included: "a§12:Client§b" becomes
    // "a", "12:Client", "b". Callers rely on this when they take the number of delimiters as the
    // size minus one.
    int start = 0;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] == kDelimiter) {
            segments.Add(text.Mid(start, i - start));
            start = i + 1;
        }
    segments.Add(text.Mid(start));
}

// An id as the stored form writes it: unsigned decimal digits that fit 32 bits.
BOOL ParseId(const CString& digits, DWORD& id)
{
    // Ten digits is the length of 4294967295, the largest id, so the 64-bit sum cannot overflow on
    // the way. "4294967296" passes this test and is refused by the range check at the end.
    if (digits.IsEmpty() || digits.GetLength() > 10)
        return FALSE;
    std::uint64_t value = 0;
    for (int i = 0; i < digits.GetLength(); ++i) {
        const char c = digits[i];
        if (c < '0' || c > '9')
            return FALSE;
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    if (value > 0xFFFFFFFFull)
        return FALSE;
    id = static_cast<DWORD>(value);
    return TRUE;
}

// The id travels in the pointer value itself: the map owns nothing and its values must never be
// dereferenced. The first id noted under a name stays, and a null map means the caller does not
// want the list.
void NoteReference(CMapStringToPtr* references, const CString& name, DWORD id)
{
    void* existing = nullptr;
    if (references && !references->Lookup(name, existing))
        references->SetAt(name, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
}

BOOL QualifiedNamesAsked(WORD modelKind)
{
    const COptionsGenerales* options = GetOptionsGenerales();
    return options && options->GetInvertedNames(modelKind);
}

CString Delimited(const CString& body) { return CString(kDelimiter) + body + CString(kDelimiter); }

} // namespace

CString CMessageDoc::SwapQualifiedName(const CString& name)
{
    // The cut is at the first dot: "Client.Nom" becomes "Nom.Client", and "a.b.c" becomes "b.c.a".
    // A name without a dot comes back as it is.
    const int dot = name.Find('.');
    if (dot < 0)
        return name;
    return name.Mid(dot + 1) + "." + name.Left(dot);
}

CString CMessageDoc::StripReferenceMarkers(const CString& text)
{
    if (text.Find(kDelimiter) < 0)
        return text;
    CString result;
    for (int i = 0; i < text.GetLength(); ++i)
        if (text[i] != kDelimiter)
            result += text[i];
    return result;
}

CString CMessageDoc::DecodeObjectReferences(const CString& stored, CMapStringToPtr* references, int* unresolved)
{
    // Both outputs are reset before the early return, so a text without references never leaves
    // the results of an earlier call in them. The second one is a flag, 0 or 1, not a count.
    if (references)
        references->RemoveAll();
    if (unresolved)
        *unresolved = 0;
    if (stored.Find(kDelimiter) < 0)
        return stored;

    CStringArray segments;
    SplitSegments(stored, segments);
    const int delimiters = segments.GetSize() - 1;
    const BOOL qualified = QualifiedNamesAsked(GetModelKind());
    CString result;
    for (int n = 0; n < delimiters; ++n) {
        const CString& body = segments[n];
        if (n % 2 == 0) {
            result += body;
            continue;
        }
        // The first colon ends the id, so the name after it may hold colons of its own: "12:A:B"
        // is id 12 with the name "A:B".
        const int colon = body.Find(':');
        DWORD id = 0;
        // A body that is no stored reference (no colon, nothing before it, or
        // no id before it) is the user's own text: it stays as written.
        if (colon <= 0 || !ParseId(body.Left(colon), id)) {
            if (unresolved)
                *unresolved = 1;
            result += Delimited(body);
            continue;
        }
        // The name kept in the text serves only when the object is gone. A live object shows its
        // present name, so a rename appears here without the stored text being rewritten.
        const CString storedName = body.Mid(colon + 1);
        CMessageObject* object = FindByIdSafe(static_cast<LONG>(id));
        if (!object) {
            if (unresolved)
                *unresolved = 1;
            result += Delimited(storedName);
            continue;
        }
        const WORD type = object->GetTypeCode();
        const CString name = qualified && (type == CPropriete::kTypeCode || type == CAttribut::kTypeCode)
                                 ? object->GetDisplayName(".", FALSE)
                                 : object->GetName();
        NoteReference(references, name, id);
        result += Delimited(name);
    }
    // An odd count leaves one delimiter without its partner, and the pairing can't be relied on:
    // the whole text is returned as stored. The map and the flag keep what the loop noted before.
    if (delimiters % 2 != 0)
        return stored;
    return result + segments[delimiters];
}

BOOL CMessageDoc::EncodeObjectReferences(const CString& display, CString* stored, CMapStringToPtr* references)
{
    // The result is FALSE only for an unpaired delimiter. A name that matches no object still
    // gives TRUE.
    if (references)
        references->RemoveAll();
    if (display.Find(kDelimiter) < 0) {
        if (stored)
            *stored = display;
        return TRUE;
    }

    CStringArray segments;
    SplitSegments(display, segments);
    const int delimiters = segments.GetSize() - 1;
    const WORD kind = GetModelKind();
    CString result;
    for (int n = 0; n < delimiters; ++n) {
        const CString& body = segments[n];
        if (n % 2 == 0) {
            result += body;
            continue;
        }
        if (kind != kLogicalModel && kind != kConceptualModel) {
            result += body; // no references in other kinds of models
            continue;
        }
        CString name = body;
        CMessageObject* object = nullptr;
        if (body.Find('.') >= 0) {
            // A dot marks an item named with its owner. The spelling as typed is tried first, and
            // the swapped one only when the options ask for inverted names, so an exact match
            // wins.
            const WORD itemType = kind == kLogicalModel ? CAttribut::kTypeCode : CPropriete::kTypeCode;
            object = FindObject(itemType, body);
            if (!object && QualifiedNamesAsked(kind)) {
                name = SwapQualifiedName(body);
                object = FindObject(itemType, name);
            }
        } else {
            // The order decides between objects of different types that share a name: the search
            // stops at the first hit, so an information item is taken before a table or an entity.
            static const WORD logicalTypes[] = {CInformation::kTypeCode, CTable::kTypeCode, CRegleGestion::kTypeCode,
                                                CVueSQL::kTypeCode};
            static const WORD conceptualTypes[] = {CInformation::kTypeCode, CEntite::kTypeCode, CRegleGestion::kTypeCode};
            const WORD* types = kind == kLogicalModel ? logicalTypes : conceptualTypes;
            const int count = kind == kLogicalModel ? 4 : 3;
            for (int i = 0; i < count && !object; ++i)
                object = FindObject(types[i], body);
        }
        if (!object) {
            // The name stays between its delimiters but gets no id, so the user's text survives
            // and can be resolved by a later call.
            result += Delimited(body);
            continue;
        }
        const DWORD id = static_cast<DWORD>(object->GetId());
        CString reference;
        // The spelling that matched is stored, not necessarily the typed one: "Nom.Client" found
        // as "Client.Nom" under id 12 is written "12:Client.Nom". The map uses the same spelling
        // as its key.
        reference.Format("%lu:%s", static_cast<unsigned long>(id), static_cast<LPCTSTR>(name));
        result += Delimited(reference);
        NoteReference(references, name, id);
    }
    if (delimiters % 2 != 0) {
        if (stored)
            *stored = display;
        return FALSE;
    }
    if (stored)
        *stored = result + segments[delimiters];
    return TRUE;
}
