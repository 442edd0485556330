#include "exchange/AmcReader.h"

void CAmcReader::ReadGraphicSections()
{
    // PENDING: CAmcGraphicReader: the main diagram's graphics (caption 51012) placed from their
    // entries, else PlaceWithoutGraphics; then the graphic sets and the sub-models' graphics.
    PlaceWithoutGraphics();
}

// PENDING: CAmcGraphicReader: the grid placement of a file without graphics and the items shown
// inside their owners' symbols, for both kinds.
void CAmcReaderMCD::PlaceWithoutGraphics() {}
void CAmcReaderMCD::ShowFlaggedItems() {}
void CAmcReaderMLR::PlaceWithoutGraphics() {}
void CAmcReaderMLR::ShowFlaggedItems() {}
