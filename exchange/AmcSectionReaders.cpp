#include "exchange/AmcSectionReaders.h"

#include "diagram/DiagramState.h"
#include "diagram/VuePartielle.h"
#include "document/MessageDoc.h"

#include <algorithm>

namespace {

enum : WORD {
    kHeader = 50003, kModel = 50004,
    kName = 50033, kVersion = 50034, kAuthor = 50035, kLabel = 50038, kNotes = 50039, kAnnotation = 50040,
    kProject = 50041, kCreated = 50043, kModified = 50044, kDefinitionFile = 50081,
};

const WORD kModelColumns[] = {kName, kLabel, kNotes, kAnnotation, kDefinitionFile,
                              kProject, kAuthor, kVersion, kCreated, kModified};

} // namespace

CAmcHeaderReader::CAmcHeaderReader(CAmcReader& reader) : CAmcObjectReader(reader, kHeader) {}

CAmcModelReader::CAmcModelReader(CAmcReader& reader) : CAmcObjectReader(reader, kModel)
{
    for (WORD column : kModelColumns)
        Register(column);
}

BOOL CAmcModelReader::Accepts(WORD column) const
{
    return std::find(std::begin(kModelColumns), std::end(kModelColumns), column) != std::end(kModelColumns);
}

BOOL CAmcModelReader::Required(WORD column) const { return column == kName; }

void CAmcModelReader::Build()
{
    CAmcReader& reader = GetReader();
    reader.m_strDefinitionFile = GetValue(kDefinitionFile);
    CVuePartielle* subModel = reader.GetView() ? reader.GetView()->GetActiveSubModel() : nullptr;
    if (!subModel)
        return;
    reader.GetDocument()->RenameSubModel(subModel->GetName(), GetValue(kName));
    subModel->SetLabel(GetValue(kLabel));
    subModel->SetNotes(GetValue(kNotes));
    subModel->SetAnnotation(GetValue(kAnnotation));
    subModel->SetProject(GetValue(kProject));
    subModel->SetAuthor(GetValue(kAuthor));
    subModel->SetVersion(GetValue(kVersion));
    if (const int created = GetNumber(kCreated); created > 0)
        subModel->SetCreationTime(CTime(created));
    if (const int modified = GetNumber(kModified); modified > 0)
        subModel->SetModificationTime(CTime(modified));
}

std::unique_ptr<CAmcObjectReader> CreateAmcSectionReader(CAmcReader& reader, WORD kind)
{
    switch (kind) {
    case kHeader:
        return std::make_unique<CAmcHeaderReader>(reader);
    case kModel:
        return std::make_unique<CAmcModelReader>(reader);
    default:
        // PENDING: CAmcDomainReader, CAmcPropertyReader, CAmcEntityReader, CAmcRelationReader, CAmcLegReader,
        // CAmcEntityPropertyReader, CAmcRelationPropertyReader, CAmcSubModelReader, CAmcSymbolReader,
        // CAmcGraphicReader, CAmcGraphicSetReader, CAmcSubModelGraphicReader, CAmcTableReader,
        // CAmcAttributeReader, CAmcReferenceReader, CAmcColumnPairReader, CAmcReferencePairReader,
        // CAmcIndexReader, CAmcIndexColumnReader: the readers of the other sections; until they are
        // there those sections count as missing.
        return nullptr;
    }
}
