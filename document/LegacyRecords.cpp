// The display records of model files before version 100, each an object of
// its class (encodings of platform/core/Archive.cpp; rect: 4 LONG, point: 2
// LONG, point list: WORD n, WORD capacity, n points), all after WORD sub-model code:
//   CVueFigure        rect, WORD
//   CVueActivite      9 WORDs (8 before version 51)
//   CVueCartouche     7 WORDs, 9 rects, WORD
//   CVueDomaine, CVueEtat, CVueHeritage, CVueMasterObject, CVueMessage,
//   CVuePatteRegle    WORD
//   CVueMessageLink   rect, point, point, 3 WORDs, point list, 3 points, 3 points
//   CVueMethodObject  2 DWORDs
//   CVuePatte         3 rects
//   CVuePolyline      WORD, point list
//   CVueRegle         2 WORDs
//   CVueTable         3 WORDs
#include "document/LegacyRecords.h"


IMPLEMENT_SERIAL(CVueFigure, CObject, 0)
IMPLEMENT_SERIAL(CVueActivite, CObject, 0)
IMPLEMENT_SERIAL(CVueCartouche, CObject, 0)
IMPLEMENT_SERIAL(CVueDomaine, CObject, 0)
IMPLEMENT_SERIAL(CVueEtat, CObject, 0)
IMPLEMENT_SERIAL(CVueHeritage, CObject, 0)
IMPLEMENT_SERIAL(CVueMasterObject, CObject, 0)
IMPLEMENT_SERIAL(CVueMessage, CObject, 0)
IMPLEMENT_SERIAL(CVueMessageLink, CObject, 0)
IMPLEMENT_SERIAL(CVueMethodObject, CObject, 0)
IMPLEMENT_SERIAL(CVuePatte, CObject, 0)
IMPLEMENT_SERIAL(CVuePatteRegle, CObject, 0)
IMPLEMENT_SERIAL(CVuePolyline, CObject, 0)
IMPLEMENT_SERIAL(CVueRegle, CObject, 0)
IMPLEMENT_SERIAL(CVueTable, CObject, 0)

CLegacyDisplayRecord* CLegacyDisplayRecord::Take(CObList& records, WORD subModelCode)
{
    for (POSITION pos = records.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        auto* record = dynamic_cast<CLegacyDisplayRecord*>(records.GetNext(pos));
        if (record && record->m_wSubModel == subModelCode) {
            records.RemoveAt(here);
            return record;
        }
    }
    return nullptr;
}

void CLegacyDisplayRecord::BeginRecord(CArchive& ar)
{
    // Only files of earlier releases hold these records; nothing writes them.
    if (ar.IsStoring())
        AfxThrowNotSupportedException();
    ar >> m_wSubModel;
}

void CLegacyDisplayRecord::ReadRect(CArchive& ar, RECT& rect)
{
    ar >> rect.left >> rect.top >> rect.right >> rect.bottom;
}

void CLegacyDisplayRecord::ReadPoint(CArchive& ar, POINT& point) { ar >> point.x >> point.y; }

void CLegacyDisplayRecord::ReadPointList(CArchive& ar, std::vector<POINT>& points, WORD& capacity)
{
    WORD count = 0;
    ar >> count >> capacity;
    // The count, not the capacity, decides what is allocated: a damaged
    // capacity word cannot make the reader reserve memory the file lacks.
    ar.CheckCount(count, 8);
    points.assign(count, POINT{});
    for (POINT& point : points)
        ReadPoint(ar, point);
}

void CVueFigure::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ReadRect(ar, m_rect);
    ar >> m_wWord;
}

void CVueActivite::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    m_nWordCount = ar.GetFileVersion() >= kFirstVersionWithHeaderId ? 9 : 8;
    for (int i = 0; i < m_nWordCount; ++i)
        ar >> m_words[static_cast<size_t>(i)];
}

void CVueCartouche::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    for (WORD& word : m_words)
        ar >> word;
    for (RECT& rect : m_rects)
        ReadRect(ar, rect);
    ar >> m_wLast;
}

void CLegacyWordRecord::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ar >> m_wWord;
}

void CVueMessageLink::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ReadRect(ar, m_rect);
    ReadPoint(ar, m_ptFirst);
    ReadPoint(ar, m_ptSecond);
    for (WORD& word : m_words)
        ar >> word;
    ReadPointList(ar, m_route, m_wCapacity);
    for (POINT& point : m_firstHead)
        ReadPoint(ar, point);
    for (POINT& point : m_secondHead)
        ReadPoint(ar, point);
}

void CVueMethodObject::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ar >> m_dwords[0] >> m_dwords[1];
}

void CVuePatte::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    for (RECT& rect : m_rects)
        ReadRect(ar, rect);
}

void CVuePolyline::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ar >> m_wWord;
    ReadPointList(ar, m_points, m_wCapacity);
}

void CVueRegle::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    ar >> m_words[0] >> m_words[1];
}

void CVueTable::Serialize(CArchive& ar)
{
    BeginRecord(ar);
    for (WORD& word : m_words)
        ar >> word;
}
