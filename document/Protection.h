#pragma once
// The protection password of a model. New saves keep a salted, slow hash
// of the password in the model file's password text, marked by a prefix;
// files of earlier releases hold the password in the clear, which is still
// accepted and replaced by a hash at the next save. Passwords compare
// without regard to (ASCII) case, as they always did: the upper-cased text
// is what is hashed.

#include "platform/core/String.h"

namespace protection {

// The marker that starts a stored hash.
inline constexpr const char* kHashPrefix = "{vrpwhash}";

// TRUE when the stored text is a hash made by HashPassword.
BOOL IsHashed(const CString& stored);
// The hash of a password the user typed; empty stays empty. A typed text is
// always hashed, even one that looks like a hash. Raises CMemoryException
// when the hash cannot be made.
CString HashPassword(const CString& typed);
// The text to store for a password read from a file: empty stays empty, a
// hash stays as it is, a clear password of an earlier release becomes its
// hash. Raises CMemoryException when the hash cannot be made.
CString StorePassword(const CString& stored);
// With `minimal`, the hashes made from now on cost the least the hash
// allows, for fuzzing that saves many models; a hash records its own cost,
// so checking a password is the same either way.
void UseMinimalHashCost(BOOL minimal);
// Whether the typed password opens a model whose stored text is `stored`
// (a hash, or a clear password of an earlier release).
BOOL CheckPassword(const CString& stored, const CString& typed);
// The text a document keeps for a password field read from a file: a hash,
// or an empty field, as it is; another text is a clear password only when
// the file's version kept passwords as typed (`clearStored`). Else it is no
// password that version could hold (the file was edited by hand): the field
// becomes a hash that no typed password matches, so that the document stays
// protected. (Protection guards against changes by mistake: whoever can
// write the file can still empty the field.)
CString TakeStoredPassword(const CString& stored, BOOL clearStored);

} // namespace protection
