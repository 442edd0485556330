#pragma once
// "Insérer Control OLE" (template 27931): the registered controls, one row
// each with its picture, the server path of the row clicked, and OK only
// for a class that can really be made. The rows show the registration
// picture (7 with a server, 6 without) until the class's toolbox picture
// is loaded, one row per 10 ms tick after the dialog has opened.

#include "platform/core/Guid.h"
#include "platform/core/Object.h"
#include "platform/core/String.h"
#include "platform/core/Types.h"
#include "platform/interpreter/Variant.h"
#include "platform/ui/FlexDialog.h"
#include "platform/ui/ImageList.h"

#include <memory>
#include <vector>

class CListCtrl;
class CView;
class CNativeControl;
struct NativeControlClass;

// Where a class is asked to run.
constexpr DWORD CLSCTX_INPROC_SERVER = 0x1;
constexpr DWORD CLSCTX_INPROC_HANDLER = 0x2;
constexpr DWORD CLSCTX_LOCAL_SERVER = 0x4;

// One registered control, as the dialog lists it.
class CObjectData : public CObject {
    DECLARE_DYNCREATE(CObjectData)
public:
    CObjectData();
    ~CObjectData() override;
    CObjectData(const CObjectData&) = delete;
    CObjectData& operator=(const CObjectData&) = delete;

    // Makes a test instance of the class (an earlier one is released
    // first). Native controls run in process only: another context, an
    // unregistered class or a factory that fails give a failing code and
    // hold nothing.
    HRESULT CreateInstance(DWORD context);
    // Drops the test instance; TRUE.
    BOOL ReleaseInstance();
    BOOL HasInstance() const { return m_pInstance != nullptr; }

    CString m_strDescription;
    CLSID m_clsid;
    CString m_strProgId;
    int m_nImage = 0; // the picture in the dialog's image list
    CString m_strServerPath;

private:
    std::unique_ptr<CNativeControl> m_pInstance;
};

// TRUE when the class names the file that serves it.
BOOL HasServerKey(const NativeControlClass& entry);

// The type name a ProgID gives: a leading "Forms." dropped, then the text
// before the first point ("Calendar.Control.7" gives "Calendar",
// "Forms.TextBox.1" "TextBox"; without a point the whole).
CString ShortTypeName(const CString& progId);

class CInsertControlDlg : public CNSFlexDialog {
public:
    enum : UINT {
        IDD = 27931,
        IDC_CONTROLS = 27654,
        IDC_PATH_LABEL = 27669,
        IDC_PATH = 27670,
    };
    // The registration pictures of bitmap 27941.
    static constexpr int kImageNoServer = 6;
    static constexpr int kImageServer = 7;
    static constexpr UINT kBitmapImages = 27941;
    static constexpr UINT kIdsCannotInsert = 27011; // "Impossible d'insérer le contrôle OLE spécifié"
    static constexpr UINT_PTR kPictureTimer = 0;
    static constexpr UINT kPictureTickMs = 10;

    explicit CInsertControlDlg(UINT templateId = IDD, CWnd* parent = nullptr);
    ~CInsertControlDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // Builds the image list and the records of the registered controls.
    virtual void FillControlList(CImageList* images);
    // Appends a row and its record (the dialog owns it from now).
    virtual void AddControl(CObjectData* record);
    // A filter for derived dialogs: nothing is left out here.
    virtual BOOL IsExcluded(const CString& progId) { (void)progId; return FALSE; }

    // The results, after OK.
    CLSID m_clsid;
    CString m_strDescription;
    int m_nImage = -1;
    CString m_strTypeName;
    CString m_strServerPath;

    // For the tests: the list, the records, whether pictures still load.
    CListCtrl* GetList();
    const std::vector<CObjectData*>& GetRecords() const { return m_records; }
    BOOL IsLoadingPictures() const { return m_bTimerRunning; }
    CImageList& GetImages() { return m_images; }

    void OnTimer(UINT_PTR id);
    void OnSize(UINT type, int cx, int cy);
    void OnItemChanged(NMHDR* header, LRESULT* result);
    void OnListClick(NMHDR* header, LRESULT* result);
    void OnListDblClick(NMHDR* header, LRESULT* result);

    DECLARE_MESSAGE_MAP()

private:
    void StopPictureTimer();
    // The record of a row; null outside the rows.
    CObjectData* RecordOfRow(int row);
    void FitColumn();

    int m_nSelected = -1;
    CImageList m_images;
    std::vector<CObjectData*> m_records;
    BOOL m_bTimerRunning = FALSE;
    int m_nPicturesLeft = 0;
};

// The dialog chooses the class a new hosted control object hosts, over
// `parent` (null: none): FALSE on Cancel, else the class id, type name and
// description are set.
BOOL ChooseOcxClass(CView* parent, CLSID* clsid, CString* typeName, CString* description);
