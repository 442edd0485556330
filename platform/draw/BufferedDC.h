#pragma once
// CBufferedDC: draws off screen and puts the finished picture on its target
// in one copy, so that a control that repaints itself does not flicker.
// Created on a target DC, it draws into a bitmap of the target's clip box
// (with the same logical coordinates) and copies it to the target when it is
// destroyed. On a printing DC there is nothing to flicker: it draws straight
// into the target.

#include "platform/draw/DC.h"

class CBufferedDC : public CDC {
public:
    explicit CBufferedDC(CDC* target);
    ~CBufferedDC() override;
    CBufferedDC(const CBufferedDC&) = delete;
    CBufferedDC& operator=(const CBufferedDC&) = delete;

private:
    CDC* m_pTarget = nullptr;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
    CRect m_rect; // the target's clip box, in its logical units
    bool m_bBuffered = false;
};
