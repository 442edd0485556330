#pragma once
// Display records of model files written before version 100. A model object
// of those files carried, inside its own archive part, one record per
// sub-model that drew it: the sub-model's code and the drawing data there.
// The records are only ever read; when the older model is converted, the
// class that creates the figure in a sub-model takes the record of that
// sub-model, copies its data into the figure and destroys the record.

#include "platform/core/Archive.h"
#include "platform/core/Collections.h"
#include "platform/core/Geometry.h"

#include <array>
#include <vector>

// What every record starts with: the code of the sub-model it describes.
// Storing a record is not supported (the archive part raises).
class CLegacyDisplayRecord : public CObject {
public:
    WORD GetSubModelCode() const { return m_wSubModel; }

    // The record of that sub-model in the object's list of records, taken
    // out of the list (the caller destroys it); null when there is none.
    static CLegacyDisplayRecord* Take(CObList& records, WORD subModelCode);

protected:
    // Storing raises CNotSupportedException; loading reads the code.
    void BeginRecord(CArchive& ar);
    static void ReadRect(CArchive& ar, RECT& rect);
    static void ReadPoint(CArchive& ar, POINT& point);
    // Count word, capacity word, then `count` points: the array holds at
    // least `count` points even when the capacity word says less.
    static void ReadPointList(CArchive& ar, std::vector<POINT>& points, WORD& capacity);

    WORD m_wSubModel = 0;
};

// The figure's rectangle in the sub-model: plain figures and the figure part of every object.
class CVueFigure : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueFigure)
public:
    void Serialize(CArchive& ar) override;
    RECT m_rect{};
    WORD m_wWord = 0;
};

// Activities: seven words, a word, and from file version 51 on one more
// (the record's tenth word, counting the sub-model code).
class CVueActivite : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueActivite)
public:
    void Serialize(CArchive& ar) override;
    std::array<WORD, 9> m_words{};
    int m_nWordCount = 0; // words after the code: 8 or 9
};

// Title blocks: seven words, nine rectangles, a word.
class CVueCartouche : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueCartouche)
public:
    void Serialize(CArchive& ar) override;
    std::array<WORD, 7> m_words{};
    std::array<RECT, 9> m_rects{};
    WORD m_wLast = 0;
};

// The records of one display word after the code.
class CLegacyWordRecord : public CLegacyDisplayRecord {
public:
    void Serialize(CArchive& ar) override;
    WORD m_wWord = 0;
};

class CVueDomaine : public CLegacyWordRecord {
    DECLARE_SERIAL(CVueDomaine)
};
class CVueEtat : public CLegacyWordRecord {
    DECLARE_SERIAL(CVueEtat)
};
class CVueHeritage : public CLegacyWordRecord {
    DECLARE_SERIAL(CVueHeritage)
};
class CVueMasterObject : public CLegacyWordRecord {
    DECLARE_SERIAL(CVueMasterObject)
};
class CVueMessage : public CLegacyWordRecord {
    DECLARE_SERIAL(CVueMessage)
};
class CVuePatteRegle : public CLegacyWordRecord {
    DECLARE_SERIAL(CVuePatteRegle)
};

// Links: rectangle, two points, two words, a word, the route, three and three points.
class CVueMessageLink : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueMessageLink)
public:
    void Serialize(CArchive& ar) override;
    RECT m_rect{};
    POINT m_ptFirst{};
    POINT m_ptSecond{};
    std::array<WORD, 3> m_words{};
    std::vector<POINT> m_route;
    WORD m_wCapacity = 0;
    std::array<POINT, 3> m_firstHead{};
    std::array<POINT, 3> m_secondHead{};
};

// Named objects: two dwords.
class CVueMethodObject : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueMethodObject)
public:
    void Serialize(CArchive& ar) override;
    std::array<DWORD, 2> m_dwords{};
};

// Relationship legs: three rectangles.
class CVuePatte : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVuePatte)
public:
    void Serialize(CArchive& ar) override;
    std::array<RECT, 3> m_rects{};
};

// Polylines: a word, then the points.
class CVuePolyline : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVuePolyline)
public:
    void Serialize(CArchive& ar) override;
    WORD m_wWord = 0;
    std::vector<POINT> m_points;
    WORD m_wCapacity = 0;
};

// Rules: two words.
class CVueRegle : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueRegle)
public:
    void Serialize(CArchive& ar) override;
    std::array<WORD, 2> m_words{};
};

// Tables: three words.
class CVueTable : public CLegacyDisplayRecord {
    DECLARE_SERIAL(CVueTable)
public:
    void Serialize(CArchive& ar) override;
    std::array<WORD, 3> m_words{};
};
