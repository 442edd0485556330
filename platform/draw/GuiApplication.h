#pragma once
// Fonts, text layout and painting on images need a Qt application. The
// drawing layer makes sure one exists when it first needs it: the window
// layer's own (installed with SetGuiApplicationMaker when that layer is
// loaded), else a plain windowless one (tests, command-line tools).

// Makes the application if none exists yet; it lives for the whole run.
void EnsureGuiApplication();
// `maker` makes the application EnsureGuiApplication asks for; null brings
// back the windowless one.
void SetGuiApplicationMaker(void (*maker)());
