/*
 * Makes the Qt application on first need, through the installed maker or else windowless.
 */
#include "platform/draw/GuiApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace {
void (*g_maker)() = nullptr;

// QGuiApplication keeps references to these, so they must outlive it.
int g_argc = 1;
char g_arg0[] = "vandrel";
char* g_argv[] = {g_arg0, nullptr};
} // namespace

void SetGuiApplicationMaker(void (*maker)()) { g_maker = maker; }

void EnsureGuiApplication()
{
    if (QCoreApplication::instance())
        return;
    if (g_maker)
        g_maker();
    else
        new QGuiApplication(g_argc, g_argv); // lives for the whole run
}
