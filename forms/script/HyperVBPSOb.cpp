#include "forms/script/HyperVBPSOb.h"

#include "foundation/PathUtilities.h"

#include "platform/core/Archive.h"

IMPLEMENT_SERIAL(CHyperVBPSOb, CCmdTarget, 0)

// Scripts reach form objects through the members of the derived classes.
const ScriptMemberTable CHyperVBPSOb::memberTable = {&CScriptObjectBase::memberTable, {}};

void CHyperVBPSOb::Serialize(CArchive&) {}

// --- CHyperObArray ---

CHyperObArray::~CHyperObArray() { DeleteAll(); }

void CHyperObArray::DeleteAll()
{
    for (int i = 0; i < GetSize(); ++i) {
        // Cleared before the delete, so that an object that looks at the
        // array while it goes never finds itself.
        CObject* object = GetAt(i);
        SetAt(i, nullptr);
        delete object;
    }
    SetSize(0);
}

int CHyperObArray::InvalidateAll(UINT flags)
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (CHyperVBPSOb* object = GetObject(i)) {
            object->Invalidate(flags);
            ++count;
        }
    }
    return count;
}

int CHyperObArray::UpdateAll()
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (CHyperVBPSOb* object = GetObject(i)) {
            object->OnUpdate(2, FALSE);
            ++count;
        }
    }
    return count;
}

int CHyperObArray::SnapAllToGrid()
{
    int count = 0;
    for (int i = 0; i < GetSize(); ++i) {
        if (CHyperVBPSOb* object = GetObject(i)) {
            object->SnapToGrid();
            ++count;
        }
    }
    return count;
}

// --- CHyperRecordArray ---

CHyperRecordArray::~CHyperRecordArray() { DeleteAll(); }

void CHyperRecordArray::DeleteAll()
{
    for (int i = 0; i < GetSize(); ++i)
        delete GetRecord(i);
    SetSize(0);
}

// --- picture paths ---

int HyperCompareNoCase(const CString& a, const CString& b)
{
    const int order = a.CompareNoCase(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

namespace {

// A picture that is no file ("*" and a reference) is stored as it is.
bool IsPictureReference(const CString& path) { return !path.IsEmpty() && path[0] == '*'; }

} // namespace

// The workbench's own relative-path rules, which keep case and separators;
// pictures add only the references.
CString HyperResolveRelativePath(const CString& referenceFile, const CString& path)
{
    if (IsPictureReference(path))
        return path;
    return ResolveRelativePath(referenceFile, path);
}

CString HyperMakeRelativePath(const CString& referenceFile, const CString& path)
{
    if (IsPictureReference(path))
        return path;
    return MakeRelativePath(referenceFile, path);
}
