/*
 * Turns typed passwords into prefixed libsodium hash strings and checks typed text against what a
 * model file holds. Text read from a file goes through TakeStoredPassword, which decides whether
 * it may count as a clear password, and StorePassword hashes what is still clear. Hashing and
 * checking fold case in the same way, so a change to the folding would make existing hashes stop
 * matching.
 */
#include "document/Protection.h"

#include "foundation/SharedUtilities.h"
#include "platform/core/Exception.h"

#include <sodium.h>

#include <cstring>

namespace protection {
namespace {

bool g_minimalCost = false;

bool SodiumReady()
{
    // Runs once and keeps its result; sodium_init gives 1 when the library was already
    // initialised, which also counts as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Case is ignored by hashing the upper-cased text (ASCII letters, as the
// comparison of earlier releases folded them).
CString Folded(const CString& password)
{
    CString folded = password;
    folded.MakeUpper();
    return folded;
}

} // namespace

BOOL IsHashed(const CString& stored)
{
    // Strictly longer: the bare 10-character prefix, with nothing after it, counts as clear text.
    return stored.GetLength() > static_cast<int>(std::strlen(kHashPrefix)) &&
           std::strncmp(static_cast<LPCTSTR>(stored), kHashPrefix, std::strlen(kHashPrefix)) == 0;
}

CString StorePassword(const CString& stored)
{
    return IsHashed(stored) ? stored : HashPassword(stored);
}

CString HashPassword(const CString& typed)
{
    if (typed.IsEmpty())
        return typed;
    if (!SodiumReady())
        AfxThrowMemoryException();
    const CString folded = Folded(typed);
    char hash[crypto_pwhash_STRBYTES];
    const unsigned long long opsLimit = g_minimalCost ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    const size_t memLimit = g_minimalCost ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
    if (crypto_pwhash_str(hash, static_cast<LPCTSTR>(folded), static_cast<unsigned long long>(folded.GetLength()),
                          opsLimit, memLimit) != 0)
        AfxThrowMemoryException();
    return CString::FromAnsi(kHashPrefix) + CString::FromAnsi(hash);
}

void UseMinimalHashCost(BOOL minimal)
{
    g_minimalCost = minimal != FALSE;
}

BOOL CheckPassword(const CString& stored, const CString& typed)
{
    if (!IsHashed(stored))
        return CompareTextNoCase(stored, typed) == 0;
    // Without the library a hash cannot be verified, so the password is refused rather than an
    // exception raised as in HashPassword.
    if (!SodiumReady())
        return FALSE;
    const CString hash = stored.Mid(static_cast<int>(std::strlen(kHashPrefix)));
    const CString folded = Folded(typed);
    return crypto_pwhash_str_verify(static_cast<LPCTSTR>(hash), static_cast<LPCTSTR>(folded),
                                    static_cast<unsigned long long>(folded.GetLength())) == 0;
}

CString TakeStoredPassword(const CString& stored, BOOL clearStored)
{
    if (stored.IsEmpty() || IsHashed(stored) || clearStored)
        return stored;
    // A marker and a hash part that no verification accepts.
    return CString::FromAnsi(kHashPrefix) + "!";
}

} // namespace protection
