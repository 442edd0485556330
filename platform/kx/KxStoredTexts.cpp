// Every key of one object with the kind of its last write, which the tests
// print KX's content with: the C operations walk only the extended keys.

#include "platform/kx/KxStore.h"

using namespace kx;

namespace {

// Resolves an object to its key/value store, or null when it does not exist. For kinds kept in
// their own list `first` is the object's number; for those held by a table or a view, `first` is
// the owner and `second` the position in it. A primary key ignores `second`, since a table holds
// at most one.
const Values* ValuesOf(VRKXObject kind, int first, int second)
{
    List& list = Current();
    // Looked up for every kind, but read by the table and key cases alone; for a document or a
    // view `first` numbers another list and this result goes unread.
    const Table* table = At(list.tables, first);
    switch (kind) {
    case VRKXObject::Table:
        return table ? &table->values : nullptr;
    case VRKXObject::Attribute: {
        const Attribute* item = FindAttribute(first, second);
        return item ? &item->values : nullptr;
    }
    case VRKXObject::Index: {
        const Index* item = FindIndex(first, second);
        return item ? &item->values : nullptr;
    }
    case VRKXObject::PrimaryKey:
        return table && table->primaryKey ? &table->primaryKey->values : nullptr;
    case VRKXObject::ForeignKey: {
        const ForeignKey* item = table ? At(table->foreignKeys, second) : nullptr;
        return item ? &item->values : nullptr;
    }
    case VRKXObject::AlternateKey: {
        const Key* item = table ? At(table->alternateKeys, second) : nullptr;
        return item ? &item->values : nullptr;
    }
    case VRKXObject::ExtType: {
        const UserType* item = At(list.userTypes, first);
        return item ? &item->values : nullptr;
    }
    case VRKXObject::Document: {
        const Document* item = At(list.documents, first);
        return item ? &item->values : nullptr;
    }
    case VRKXObject::Vue: {
        const Vue* item = At(list.vues, first);
        return item ? &item->values : nullptr;
    }
    case VRKXObject::VueColumn: {
        const Vue* vue = At(list.vues, first);
        const VueColumn* item = vue ? At(vue->columns, second) : nullptr;
        return item ? &item->values : nullptr;
    }
    case VRKXObject::Regle: {
        const Regle* item = At(list.regles, first);
        return item ? &item->values : nullptr;
    }
    }
    return nullptr;
}

} // namespace

// An object that does not exist and one without values both give an empty vector, so the result
// does not tell them apart.
std::vector<VRKXStoredText> VRKXGetStoredTexts(VRKXObject kind, int first, int second)
{
    std::vector<VRKXStoredText> texts;
    if (const Values* values = ValuesOf(kind, first, second))
        for (const Values::Entry& entry : values->All())
            texts.push_back(VRKXStoredText{entry.key, entry.standard, entry.text});
    return texts;
}

std::vector<int> VRKXGetDocuments()
{
    std::vector<int> handles;
    const auto& documents = Current().documents;
    // A deleted document leaves an empty slot, so positions are tested: with slots 0 and 2 filled
    // and 1 empty the answer is {0, 2}.
    for (size_t i = 0; i < documents.size(); ++i)
        if (documents[i])
            handles.push_back(static_cast<int>(i));
    return handles;
}
