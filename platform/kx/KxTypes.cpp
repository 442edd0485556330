// User types with their coded values, and generation documents.

#include "platform/kx/KxStore.h"

using namespace kx;

namespace {

UserType* FindType(int type) { return At(Current().userTypes, type); }

Document* FindDocument(int document) { return At(Current().documents, document); }

// Folds the letters A to Z and nothing else, so the result does not depend on the locale; accented
// letters must match byte for byte. `b` must not be null, which its caller checks beforehand.
bool SameIgnoringCase(const std::string& a, const char* b)
{
    size_t i = 0;
    for (; i < a.size() && b[i] != '\0'; ++i) {
        const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
        if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i])))
            return false;
    }
    // Equal only when both texts end together: "INT" against "INTEGER" leaves the loop at 3 with
    // `b` still at 'E', and so differs.
    return i == a.size() && b[i] == '\0';
}

} // namespace

// --- User types ---------------------------------------------------------------------

int VRKXGetExtTypesCount() { return Count(Current().userTypes.size()); }

int VRKXCreateExtType()
{
    return Safe(-1, [] { return Append(Current().userTypes); });
}

// Clearing the list is half of the work; the driver types are dropped with it through
// DeleteDriverTypes.
void VRKXDeleteAllExtTypes()
{
    Current().userTypes.clear();
    DeleteDriverTypes();
}

// Ignores case, unlike the searches for tables, attributes and foreign keys. The first match wins,
// and a type without key 1 is passed over.
int VRKXFindIndexExtType(const char* name)
{
    if (name == nullptr || *name == '\0')
        return -1;
    const auto& types = Current().userTypes;
    for (size_t i = 0; i < types.size(); ++i)
        if (const std::string* value = types[i]->values.Find(1); value && SameIgnoringCase(*value, name))
            return static_cast<int>(i);
    return -1;
}

const char* VRKXGetExtTypeExtAttValue(int type, short key, int)
{
    return Safe("", [&] {
        UserType* item = FindType(type);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

void VRKXSetExtTypeExtAttValue(int type, short key, const char* text, int flag)
{
    Safe([&] {
        UserType* item = FindType(type);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstExtTypeExtAttKey(int type)
{
    UserType* item = FindType(type);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextExtTypeExtAttKey(int type, short key)
{
    UserType* item = FindType(type);
    return NextKey(item ? &item->values : nullptr, key);
}

void VRKXSetExtTypeModified(int type, int modified)
{
    if (UserType* item = FindType(type))
        item->modified = modified != 0;
}

int VRKXIsExtTypeModified(int type)
{
    UserType* item = FindType(type);
    return item && item->modified ? 1 : 0;
}

int VRKXGetTypeValeursCodeesCount(int type)
{
    UserType* item = FindType(type);
    return item ? Count(item->codedValues.size()) : 0;
}

// The buffer is emptied first, so a failed read leaves no earlier text in it. It needs room for
// 1024 bytes; 1 means a value was copied.
int VRKXGetTypeValeurCodee(int type, int position, char* buffer)
{
    CopyBounded(std::string(), buffer, 1024);
    UserType* item = FindType(type);
    const std::string* value = item ? At(item->codedValues, position) : nullptr;
    if (value == nullptr || buffer == nullptr)
        return 0;
    CopyBounded(*value, buffer, 1024);
    return 1;
}

void VRKXAddTypeValeurCodee(int type, const char* code)
{
    Safe([&] {
        if (UserType* item = FindType(type))
            item->codedValues.push_back(Text(code));
    });
}

// The type keeps its number and its other values; new coded values then start again at position 0.
void VRKXRemoveTypeValeursCodees(int type)
{
    if (UserType* item = FindType(type))
        item->codedValues.clear();
}

// --- Generation documents -----------------------------------------------------------

int VRKXCreateDocument()
{
    return Safe(-1, [] { return Append(Current().documents); });
}

// Empties the slot without moving the other documents, so their handles stay valid.
// VRKXGetDocuments lists those that remain.
void VRKXDeleteDocument(int document) { Release(Current().documents, document); }

const char* VRKXGetDocumentExtAttValue(int document, short key, int)
{
    return Safe("", [&] {
        Document* item = FindDocument(document);
        return GetValue(item ? &item->values : nullptr, key);
    });
}

// A document is addressed by the handle that VRKXCreateDocument answered, for as long as it is not
// deleted.
void VRKXSetDocumentExtAttValue(int document, short key, const char* text, int flag)
{
    Safe([&] {
        Document* item = FindDocument(document);
        SetValue(item ? &item->values : nullptr, key, text, flag);
    });
}

short VRKXGetFirstDocumentExtAttKey(int document)
{
    Document* item = FindDocument(document);
    return FirstKey(item ? &item->values : nullptr);
}

short VRKXGetNextDocumentExtAttKey(int document, short key)
{
    Document* item = FindDocument(document);
    return NextKey(item ? &item->values : nullptr, key);
}
