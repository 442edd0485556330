/*
 * Sets up a DC without a painter, bounded by the primary screen's size and placed at the origin
 * (0, 0).
 */
#include "platform/draw/ScreenDC.h"

#include "platform/draw/GuiApplication.h"

#include <QGuiApplication>
#include <QScreen>

CRect GetScreenRect()
{
    EnsureGuiApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? CRect(0, 0, screen->geometry().width(), screen->geometry().height()) : CRect(0, 0, 0, 0);
}

CScreenDC::CScreenDC() { AttachPainter(nullptr, GetScreenRect()); }
