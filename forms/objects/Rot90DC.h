#pragma once
// A drawing context through which code draws upright over a rectangle of a
// target context that is turned by a multiple of 90 degrees: the caller
// draws into an off-screen 32-bit buffer laid over the turned rectangle
// (m_rcRotated), and Finish puts the buffer onto the target turned
// clockwise by the angle. One context per drawing:
//     cdxCRot90DC rot;
//     if (rot.Begin(dc, &rect, 90)) { fill and draw in rot.m_rcRotated; }
//     rot.Finish(); rot.Release();
// What the caller leaves unpainted reaches the target mid grey.

#include "platform/draw/DC.h"
#include "platform/draw/GdiObjects.h"

#include <memory>

// A 32-bit section of `width` × `height`, rows from the top (a row is
// `width` pixels, blue, green, red and a spare byte); its pixels in `*bits`.
// Null when it cannot be made.
std::unique_ptr<CBitmap> CreateDib32(CDC* like, int width, int height, DWORD** bits);

class cdxCRot90DC : public CDC {
    DECLARE_DYNAMIC(cdxCRot90DC)
public:
    // Every byte of an unpainted buffer pixel.
    static constexpr BYTE kUnpaintedByte = 0x80;

    cdxCRot90DC();
    // Copies a pending drawing, releases the target and the bitmaps.
    ~cdxCRot90DC() override;
    cdxCRot90DC(const cdxCRot90DC&) = delete;
    cdxCRot90DC& operator=(const cdxCRot90DC&) = delete;

    // Prepares drawing over `rect` (the target's logical units) turned by
    // `degrees` (the multiple of 90 nearer zero counts). FALSE, with an
    // empty m_rcRotated, without a target or when no buffer can be made.
    // `primeFromTarget` is accepted and has no effect: the buffer starts grey.
    BOOL Begin(CDC* target, const RECT* rect, int degrees, BOOL primeFromTarget = FALSE);
    // Puts the drawing on the target once; TRUE also when it was already
    // put there, FALSE without a target.
    BOOL Finish();
    // Gives the target and the memory context up; the turning bitmap stays.
    void Release();
    // Lays out an icon and a caption in `rect` of this context (see the .cpp).
    void DrawIconCaption(RECT rect, const CString& caption, HICON icon, UINT format, UINT state, int gap);

    // The angle in quarter turns clockwise for `degrees`.
    static int QuadrantOf(int degrees);
    // `rect` turned by a quarter about its centre for odd quadrants; as it
    // is for even ones.
    static CRect TurnRect(const RECT& rect, int quadrant);

    int GetQuadrant() const { return m_nQuadrant; }

    CDC* m_pTarget = nullptr;
    CRect m_rcRotated{0, 0, 0, 0}; // where the caller draws
    CRect m_rcBuffer{0, 0, 0, 0};  // the buffer's place: the drawing's window origin
    CRect m_rcTarget{0, 0, 0, 0};  // the rectangle given to Begin
    CRect m_rcCopy{0, 0, 0, 0};    // the target's area Finish fills

private:
    void CopyBack(const CRect& r);
    BOOL MakeBitmaps(int width, int height);
    BOOL MakeTurningBitmap();
    void DeleteBitmaps();

    int m_nQuadrant = 0;
    std::unique_ptr<CBitmap> m_pDrawing; // selected while the caller draws
    std::unique_ptr<CBitmap> m_pTurning; // height × width, for quarter turns
    DWORD* m_pTurningBits = nullptr;
    DWORD* m_pDrawingBits = nullptr;
    int m_nBufferWidth = 0;
    int m_nBufferHeight = 0;
    BOOL m_bCopied = TRUE;
    COLORREF m_crSavedBack = 0;
    int m_nSavedBkMode = OPAQUE;
    COLORREF m_crSavedText = 0;
    CFont* m_pSavedFont = nullptr;
    CBitmap* m_pSavedBitmap = nullptr;
};
