#pragma once
// Message boxes on screen: installs the handler that shows what core code asks
// with AfxMessageBox as a real window, with the original's buttons and icons.

void InstallScreenMessageBoxes();
