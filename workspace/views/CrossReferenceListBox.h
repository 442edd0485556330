#pragma once
// The list of the cross-references pane: under an italic blue heading per
// link kind, the objects, models and mock-ups the shown object reaches,
// indented. The box owns its line records and keeps the object whose links
// it shows.

#include "controls/general/OwnerDrawListBoxes.h"

class CLigneReferenceCroisee;
class CMessageObject;

class CCrossReferenceListBox : public CListBox {
public:
    static constexpr int kReferenceIndent = 20;

    // `font` describes the pane's font; headings use an italic copy of it.
    explicit CCrossReferenceListBox(const LOGFONT& font);
    ~CCrossReferenceListBox() override;

    CMessageObject* GetObject() const { return m_pObject; }
    void SetObject(CMessageObject* object) { m_pObject = object; }

    // Forgets the object, deletes every line with its record and repaints.
    void Clear();

    // A heading: the link's label, then the kind it leads to; a reference
    // line: the object, model or mock-up it names.
    static CString GetLineText(const CLigneReferenceCroisee& line);
    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CListBoxColours m_colours;
    CFont m_italic;
    CMessageObject* m_pObject = nullptr;
};
