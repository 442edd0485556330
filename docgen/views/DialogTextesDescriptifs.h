#pragma once
// "Liste des textes descriptifs": the objects of one model with marks for
// their annotation, free text and associated file, filtered by kind and by
// the texts they have; the selected object's three texts are edited from
// here. Edits reach the objects at once: the caller's undo block holds them.

#include "controls/conceptual/ModelObjectListBoxes.h"
#include "controls/general/VRBitmapButton.h"
#include "platform/core/Collections.h"
#include "platform/draw/GdiObjects.h"
#include "platform/ui/Dialog.h"

class CMessageDoc;
class CMessageObject;

class CDialogTextesDescriptifs : public CDialog {
public:
    enum { IDD = 14044 };
    enum : UINT {
        IDC_TYPE = 8700,
        IDC_INCLUDE_LINKS = 8950,
        IDC_WITH_ANNOTATION = 8951,
        IDC_WITH_TEXT = 8952,
        IDC_WITH_FILE = 8953,
        IDC_OBJECTS = 8650,
        IDC_HEAD_KIND = 457,
        IDC_HEAD_NAME = 8516,
        IDC_HEAD_ANNOTATION = 18235,
        IDC_HEAD_TEXT = 8161,
        IDC_HEAD_FILE = 8162,
        IDC_ANNOTATION = 454,
        IDC_TEXT = 455,
        IDC_FILE = 456,
        IDC_FILE_NAME = 8513,
    };

    // Loads the buttons' bitmaps; a missing one raises CResourceException.
    CDialogTextesDescriptifs(CMessageDoc* document, CWnd* parent = nullptr);

    // What the dialog opens with. A type filter of 0 opens on the main kind
    // of the model (entities, tables or activities).
    BOOL m_bAnnotation = FALSE;
    BOOL m_bText = FALSE;
    BOOL m_bFile = FALSE;
    BOOL m_bIncludeLinks = FALSE;
    WORD m_wTypeFilter = 0;

protected:
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnSelchangeType();
    void OnTextFilter();
    void OnIncludeLinks();
    void OnSelchangeList();
    void OnAnnotation();
    void OnText();
    void OnAssociateFile();
    DECLARE_MESSAGE_MAP()

private:
    void FillTypeCombo();
    void ShowTypeFilter();
    void Collect();
    void FillList();
    BOOL IsListed(const CMessageObject& object) const;
    void UpdateButtons();
    void ShowFile(const CMessageObject* object);
    CMessageObject* Selected() const;
    void EditText(BOOL annotation);
    void RedrawSelectedLine();

    CMessageDoc* m_pDocument;
    CObList m_objects{10}; // the collected objects, the model's
    CDescriptiveTextListBox m_list;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_textButton;
    CVRBitmapButton m_fileButton;
    // The pictures over the columns A, T and W.
    CBitmap m_annotationHead;
    CBitmap m_textHead;
    CBitmap m_fileHead;
};
