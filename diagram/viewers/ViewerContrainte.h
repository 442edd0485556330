#pragma once
// The figures of rules and constraints. CViewerRegle adds to a named
// object's figure two words of layout that constraints and business rules
// share. A constraint is drawn as a small circle around its symbol ("X",
// "T", "XT", "S", "I" or the model's uniqueness name), sized by the symbol,
// and keeps the ids of the figures of its legs; a new constraint can join
// itself to what is selected.

#include "diagram/ViewerFigures.h"
#include "foundation/VRCollections.h"

class CViewerRegle : public CViewerMethodObject {
    DECLARE_SERIAL(CViewerRegle)
public:
    CViewerRegle() = default;

    // After the named figure's part: the text offset and the rule display
    // word, 16 bits each.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    // Constraints: from the top of the body to the symbol; business rules:
    // the height of the name zone.
    int GetTextOffset() const { return m_wTextOffset; }
    // Business rules show their text while it is non-zero.
    int GetRuleDisplayWord() const { return m_nRuleDisplay; }
    void SetRuleDisplayWord(int word);
    // The two words that files older than version 100 kept per sub-model.
    void TakeLegacyWords(WORD textOffset, WORD ruleDisplay);

protected:
    void SetTextOffset(int offset);

    WORD m_wTextOffset = 0;
    int m_nRuleDisplay = 0;
};

class CViewerContrainte : public CViewerRegle {
    DECLARE_SERIAL(CViewerContrainte)
public:
    CViewerContrainte() = default;

    // After the rule figure's part: the leg figures' ids, except through the clipboard.
    void Serialize(CArchive& ar) override;
    // The legs' ids only with identity.
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    // The leg figures go first.
    WORD DeleteDependents(WORD mode) override;
    void UpdateLinks() override;
    // The size always follows the symbol.
    BOOL IsResizable() const override { return FALSE; }
    // A copy takes the legs along, with the figures at their far ends.
    void RegisterInView(CMapIdToOb* map) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Resizes and re-routes the legs, except while a paste is placed.
    void Invalidate() override;
    BOOL IsDetailShown() const override; // display option 26
    void RemapLinkIds(CVuePartielle* target, CMapIdToOb* oldToNewFigures) override;
    // Only constraint legs are kept.
    int AddLinkFigure(CFigure* link, int end) override;
    int RemoveLinkFigure(CFigure* link, int end) override;
    BOOL DrawShape(CDC* pDC, const RECT* rect) override; // an ellipse

    // A square whose circle holds the symbol, plus shadow and relief.
    virtual void FitToContents();

    // The leg figures: first position 0 (or -1 when none), then each figure
    // in turn (null for an id naming none); -1 after the last.
    int GetFirstLinkFigurePosition() const;
    CFigure* GetNextLinkFigure(int* position) const;
    const VRLongDWordArray& GetLegFigureIds() const { return m_legFigures; }
    // Joins a constraint just created from the selection: a specialisation
    // to the first selected inheritance, then to the selected relationships
    // and entities it accepts (not the inheritance's generic object).
    void LinkToSelection();

protected:
    VRLongDWordArray m_legFigures;
};

class CViewerContrainteInter : public CViewerContrainte {
    DECLARE_SERIAL(CViewerContrainteInter)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    int ApplyDefaultStyle() override; // 13
};

class CViewerContrainteSpecialisation : public CViewerContrainte {
    DECLARE_SERIAL(CViewerContrainteSpecialisation)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    int ApplyDefaultStyle() override; // 14
};

class CViewerContrainteUnicite : public CViewerContrainte {
    DECLARE_SERIAL(CViewerContrainteUnicite)
public:
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;
    int ApplyDefaultStyle() override; // 12
};
