/*
 * Lets a test fill a document with BuildModel, turn it into bytes with StoreDoc, read them into
 * another document with LoadDoc and compare the two through Names. The bytes are all that passes
 * between the documents, so a test can change them on the way. MessageRecorder works apart from
 * this, through the message box handler, for as long as it lives.
 */
#pragma once
// Models built in code for the model-file tests, the store and load of a
// whole document through memory, and a recorder of the messages shown.

#include "diagram/VuePartielle.h"
#include "diagram/ViewerFigures.h"
#include "document/MessageDoc.h"
#include "foundation/ConceptualData.h"
#include "foundation/DataItem.h"
#include "foundation/LinksList.h"
#include "objects/conceptual/Entite.h"
#include "objects/conceptual/Information.h"
#include "platform/core/File.h"
#include "platform/core/MessageBox.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace modelfile {


// Records every message box and answers with its default button.
struct MessageRecorder {
    // The handler holds `this`, so a recorder must not be copied or moved while it is installed.
    MessageRecorder()
    {
        previous = SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            texts.push_back(request.text.ToUtf8());
            return DefaultMessageBoxAnswer(request.type);
        });
    }
    ~MessageRecorder() { SetMessageBoxHandler(previous); }
    // Looks for a part of any recorded text; case counts, and the texts are UTF-8.
    bool Saw(const std::string& part) const
    {
        for (const std::string& text : texts)
            if (text.find(part) != std::string::npos)
                return true;
        return false;
    }
    std::vector<std::string> texts;
    MessageBoxHandler previous;
};

// An entity with two informations, two sub-models and a figure in each.
inline void BuildModel(CMessageDoc& doc)
{
    doc.SetModelKind(CMessageDoc::kConceptual);
    doc.SetModelKey(0x12345678);
    doc.SetLabel("Gestion des commandes");
    doc.SetAuthor("Analyste");
    doc.GetTextList().AddTail("texte libre");
    auto* entity = new CConceptualData;
    entity->SetTypeCode(CEntite::kTypeCode);
    entity->SetName("CLIENT");
    entity->SetAnnotation("Un client");
    doc.AddObject(entity);
    for (const char* name : {"NUMERO", "NOM"}) {
        auto* item = new CDataItem;
        item->SetTypeCode(CInformation::kTypeCode);
        item->SetName(name);
        doc.AddObject(item);
    }
    for (const char* name : {"Vue 1", "Vue 2"}) {
        auto* subModel = new CVuePartielle(name);
        // The count is read before the sub-model is added, so the ids are 1 and 2.
        subModel->SetId(doc.GetSubModels().GetCount() + 1);
        doc.AddSubModel(subModel);
        auto* figure = new CViewerMethodObject;
        doc.RegisterFigure(figure);
    }
}

inline std::vector<BYTE> StoreDoc(CMessageDoc& doc)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        doc.AttachArchive(ar);
        doc.Serialize(ar);
        // Closing flushes what the archive still buffers, so the bytes of the file are complete
        // only after this.
        ar.Close();
    }
    return file.Data();
}

inline void LoadDoc(CMessageDoc& doc, const std::vector<BYTE>& bytes)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    // Store and load both attach the archive to the document before Serialize.
    doc.AttachArchive(ar);
    doc.Serialize(ar);
    // Bytes left over would mean that reading and writing disagree about the layout.
    EXPECT_EQ(ar.BytesRemaining(), 0u);
}

// Gives each name with its id, such as CLIENT#1, in the order of the model, so a comparison also
// notices changed ids or order. Objects that are not a CMessageObject are skipped.
inline std::vector<std::string> Names(const CMessageDoc& doc)
{
    std::vector<std::string> names;
    for (CVRObject* object : doc.GetObjects())
        if (auto* named = DYNAMIC_DOWNCAST(CMessageObject, object))
            names.push_back(named->GetName().ToUtf8() + "#" + std::to_string(named->GetId()));
    return names;
}

} // namespace modelfile
