#pragma once
// The form kit's one record of program-wide settings and lists, shared by
// every form document, view, frame, bar and run-time object, which read and
// write its members directly (no locking, no notification). The program
// sets its directories at start-up; they start empty, so that nothing
// touches the working directory before then.

#include "platform/core/Collections.h"
#include "platform/core/String.h"
#include "platform/core/Geometry.h"
#include "platform/core/Types.h"

struct CHyperSettings {
    CHyperSettings() = default;
    CHyperSettings(const CHyperSettings&) = delete;
    CHyperSettings& operator=(const CHyperSettings&) = delete;
    // Frees what the object clipboard still holds.
    ~CHyperSettings();
    // Deletes the objects of the object clipboard and empties it.
    void EmptyDesignObjects();

    CString m_strWorkingDirectory;     // the variable group files'
    LOGFONT m_lfControlFont{};         // filled by the run view: an object's font when it has none
    LOGFONT m_lfSecondFont{};          // filled by the run view
    CObArray m_aRunViews;              // the open run views (a script error finds its view here)
    CString m_strDocumentDirectory;    // form documents
    CString m_strPictureDirectory;     // picture paths are resolved against it
    CString m_strThirdDirectory;       // not read by the kit
    CString m_strFourthDirectory;      // not read by the kit
    DWORD m_dwObjectStyleOption = 0;   // objects with style bit 0x10 read it for their rectangle
    DWORD m_bRunTimeControlColors = 1; // run-time controls take their objects' colours
    DWORD m_bVariablesByName = 0;      // set: the variable server's variables are not named items
    DWORD m_bCompileToFile = 0;        // set: the assembled script is also written to COMPILE.BAS
    CString m_strScriptDirectory;      // DECLARE.BAS and COMPILE.BAS
    DWORD m_bMultiLevelUndo = 1;
    DWORD m_nUndoDepth = 20;           // older steps kept besides the latest
    DWORD m_bSelectWhileInserting = 1;
    DWORD m_bAlternateSelection = 0;   // never set by the program
    DWORD m_dwUnnamedFlag = 1;         // not read by the kit
    DWORD m_dwDesignClickOption = 1;
    CObArray m_aDesignObjects;         // the design views' object clipboard: its objects are owned here
    CPoint m_ptPasteOffset{0, 0};
    CString m_strPictureFileDirectory; // the file properties'
    CPoint m_ptPropertyBox{-1, 1};
    DWORD m_bModalPropertyBox = 0;
    DWORD m_bSaveExtraDocumentData = 0; // the thumbnail stored with a form document
    DWORD m_bInPlaceInDesign = 1;
    CPoint m_ptObjectBarFloat{40, 40};
    DWORD m_dwObjectBarDocking = 0;     // 0: floating
    CPoint m_ptRunFramePosition{-1, -1};
    CObArray m_aFormFrames;             // every form frame
    DWORD m_nFrameCounter = 0;          // increased as a form frame is made
    DWORD m_bObjectBarShown = 1;        // 60431
    DWORD m_bLayoutBarShown = 1;        // 60430
    DWORD m_bScriptBarShown = 1;        // 60618
    DWORD m_abFormatBarsShown[5] = {1, 1, 0, 0, 0}; // 60590 to 60594
    DWORD m_bShowDesignBars = 1;
    DWORD m_dwInPlaceEditorLineMode = 0; // 0xABCD1234: Enter inserts a line
    DWORD m_nTimerUnit = 30;             // milliseconds a step of a timed animation
    CString m_strObjectDefaultsDirectory; // the per-class defaults files
    DWORD m_bPlainDrawing = 0;
};

// The record; made at the program's start, gone at its end.
CHyperSettings* HyperSettings();
