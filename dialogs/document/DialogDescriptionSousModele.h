#pragma once
// The description dialog of a model or of one of its sub-models: name,
// label, author, version, project, annotation, notes and associated
// document, with the path, the model type and the two dates shown. The
// dialog edits the description it is given; CMessageDoc::EditDescription
// writes the result back.

#include "controls/general/EllipsisStatic.h"
#include "controls/general/VRBitmapButton.h"
#include "document/DocumentDialogHost.h"
#include "platform/core/Time.h"
#include "platform/draw/DC.h"
#include "platform/ui/Dialog.h"

class CMessageDoc;
class CMessageObject;
class CVuePartielle;

// The project edit is disabled for a model of the current project.
class CDialogDescriptionSousModele : public CDialog {
public:
    enum { IDD = 5045 };
    enum : UINT {
        IDC_PROJECT = 212,
        IDC_VERSION = 215,
        IDC_LABEL = 223,
        IDC_ANNOTATION = 454,
        IDC_NOTES = 455,
        IDC_DOCUMENT = 456,
        IDC_CREATED = 8135,
        IDC_MODIFIED = 8136,
        IDC_NAME = 8142,
        IDC_PATH = 8146,
        IDC_AUTHOR = 8147,
        IDC_MODEL_TYPE = 20130,
        IDC_MAIN_OBJECT = 8700,
        IDC_MAIN_GROUP = 8750,
        IDC_MAIN_LABEL = 8751,
    };

    // Loads the picture buttons' bitmaps; a missing one raises CResourceException.
    CDialogDescriptionSousModele(CMessageDoc* document, CVuePartielle* subModel, const ModelDescription& description,
                                 CWnd* parent = nullptr);

    // "day/month/year" in local time, without leading zeros.
    static CString FormatDate(const CTime& time);

    // The texts as edited; the dates stay as they came.
    ModelDescription m_description;
    CString m_strModified;
    CString m_strCreated;
    // The name as filled, which a new name is compared with.
    CString m_strFormerName;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    // OK is possible while the trimmed name is not empty.
    void OnNameChanged();
    // Trims the name and refuses one that another sub-model already carries.
    void OnOK() override;
    void OnAnnotation();
    void OnNotes();
    void OnDocument();
    DECLARE_MESSAGE_MAP()

private:
    // One text edited in the small value dialog.
    void EditText(UINT captionButton, CString& text);
    // The entities and relations (conceptual) or tables (logical) that have a
    // figure in the sub-model, once each; the main object selected.
    void FillMainObjects();
    // Without a sub-model: the dialog loses the height of the main-object group.
    void DropMainObjectRows();
    static constexpr int kMainObjectRows = 60; // dialog units

    CMessageDoc* m_pDocument;
    CVuePartielle* m_pSubModel;
    CVRBitmapButton m_annotationButton;
    CVRBitmapButton m_notesButton;
    CVRBitmapButton m_documentButton;
    CEllipsisStatic m_path{DT_NOPREFIX | DT_VCENTER, TRUE};
    CMessageObject* m_pMainObject = nullptr; // the sub-model's main object when the dialog opened
};
