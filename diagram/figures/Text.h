#pragma once
// The two plain figures of free text. CText writes its lines in its box with
// the font and text colour of its style and takes the size of its text after
// each edit. CAnnotation is a note: a fixed icon whose text shows only in the
// bubble help. Both keep lines separated by CR LF.

#include "diagram/Figure.h"

class CText : public CFigure {
    DECLARE_SERIAL(CText)
public:
    CText() = default;

    // After the figure part: the text.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    UINT GetContextMenuId() const override; // 10018
    // The text dialog; on OK the new text, then the size of the text.
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Keeps the top-left corner; the width is the widest line + 30, the
    // height the sum of the lines' heights, measured as on the screen.
    virtual void FitToText();

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { ModifyField(m_strText, text); }

private:
    CString m_strText;
};

class CAnnotation : public CFigure {
    DECLARE_SERIAL(CAnnotation)
public:
    CAnnotation() = default;

    // After the figure part: the text.
    void Serialize(CArchive& ar) override;
    void Clone(CVRObject** copy, WORD a, WORD b, BOOL withIdentity) override;

    UINT GetContextMenuId() const override; // 10021
    // No sizing handles: the note keeps the size its tool gave it.
    BOOL IsResizable() const override { return FALSE; }
    void EditProperties(CWnd* view, const POINT* point = nullptr) override;
    // The note icon at the top-left corner.
    void Draw(CDC* pDC, BOOL monochrome) override;
    // Each line of the text becomes a bubble line; the text returned is empty.
    CString GetBubbleText(CString& text) override;

    const CString& GetText() const { return m_strText; }
    void SetText(const CString& text) { ModifyField(m_strText, text); }

private:
    CString m_strText;
};
