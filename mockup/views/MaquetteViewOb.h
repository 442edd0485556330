#pragma once
// The form object and the frame object of a mock-up. The form object adds
// to the kit's form the mock-up's documentary properties (label, author,
// version, annotation, free text, linked file), the source model and
// sub-model it is designed against, and a background picture that scripts
// reach as "Bitmap". The frame object differs from the kit's only by its
// default title. Both are archived in the ".maq" file by the form
// document's archive.

#include "forms/kit/ExtDib.h"
#include "forms/kit/HyperFrameOb.h"
#include "forms/kit/HyperViewOb.h"
#include "mockup/controls/PropMAQ.h"
#include "objects/mockup/ValeurTexte.h"

#include "platform/core/String.h"
#include "platform/core/Types.h"

class CBitmap;
class CDC;
class CMaquetteDoc;

// Texts and property ids of the mock-up form (string ids: the label is the string).
constexpr UINT kIdsMaquetteFrameTitle = 10000; // "Maquette"
constexpr UINT kIdsPropMaqLabel = 36011;            // "Libellé"
constexpr UINT kIdsPropMaqAuthor = 36012;           // "Auteur"
constexpr UINT kIdsPropMaqVersion = 36013;          // "Version"
constexpr UINT kIdsPropMaqSourceModel = 36017;      // "Modèle source"
constexpr UINT kIdsPropMaqSourceSubModel = 36018;   // "Sous-modèle source"
constexpr UINT kIdsMaqDetachModelQuestion = 36019;  // dissociating the logical model loses the bindings

class CMaquetteViewOb : public CHyperViewOb {
    DECLARE_SERIAL(CMaquetteViewOb)
public:
    // The script property that names the background picture's file.
    static constexpr DISPID kDispidBitmap = 1329;
    // The version a form archived without a document is read and written at.
    static constexpr WORD kDefaultFileVersion = 142;
    // The first version whose form holds the free text and the linked file.
    static constexpr WORD kFirstLinkedFileVersion = 129;

    CMaquetteViewOb();
    ~CMaquetteViewOb() override;
    CMaquetteViewOb(const CMaquetteViewOb&) = delete;
    CMaquetteViewOb& operator=(const CMaquetteViewOb&) = delete;

    // The kit's form part, then the mock-up's own fields.
    void SerializeForm(CArchive& ar) override;
    // The kit's update, then the picture's cached DC is rebuilt for the view.
    void OnUpdate(BOOL redraw, int modified) override;
    // The kit's descriptors first; the mock-up's only for ids the kit does not know.
    CPropOb* CreateProperty(UINT propertyId, int context) override;
    // The kit's form properties, then the mock-up's nine.
    void GetProperties(CObArray& list, int context) override;
    // The kit's attachment, then the cached picture DC for the new view.
    void SetSite(CFormSite* site) override;
    // The kit's copy, then the picture, the document and the mock-up fields.
    // (The kit's Clone makes the copy through the runtime class and this.)
    void CopyFrom(const CHyperViewOb* other) override;

    // The document becomes this form's; label and author follow the source
    // model when it is found; then the source properties.
    void UpdateFromDocument(CMaquetteDoc* document);
    // The source model, kind and sub-model follow the document; then the
    // selection notification and the form's update.
    void UpdateSourceProperties();
    // The property box changed "Modèle source" or "Sous-modèle source".
    void OnSourcePropertyChanged();

    // The picture's file path when it is a linked file, else empty; and set
    // (an empty text removes the picture), then the form is refreshed.
    CString GetBitmapPath() const;
    void SetBitmapPath(const CString& path);

    // --- script ---
    const ScriptMemberTable* GetMemberTable() const override { return &memberTable; }
    static const ScriptMemberTable memberTable;
    HRESULT ScriptGetBitmap(ScriptCall& call);
    HRESULT ScriptPutBitmap(ScriptCall& call);

    // --- fields ---
    CMaquetteDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CMaquetteDoc* document) { m_pDocument = document; }
    CExtDib& Picture() { return m_picture; }
    const CExtDib& Picture() const { return m_picture; }
    // The picture's cached memory DC (null without a picture) and its size.
    CDC* GetPictureDC() const { return m_pPictureDC; }
    CSize GetPictureSize() const { return m_pictureSize; }

    CString m_strSourceModel;
    int m_nSourceModelValue = 0;
    CString m_strSourceSubModel;
    int m_nSubModelNumber = 0;
    CValeurTexte m_annotation;
    CValeurTexte m_freeText;
    CString m_strLinkedFile;
    CString m_strLinkedFileRelative;
    CString m_strLabel;
    CString m_strAuthor;
    LONG m_nVersion = 1;

private:
    // The version of the archive's mock-up document (142 without one).
    static WORD ArchiveVersion(CArchive& ar);
    // Rebuilds the picture's memory DC for the current view.
    void RebuildPictureDC();
    void ReleasePictureDC();

    CMaquetteDoc* m_pDocument = nullptr; // not owned
    CExtDib m_picture;
    CDC* m_pPictureDC = nullptr;         // the cache's
    CBitmap* m_pSavedBitmap = nullptr;   // the cache DC's bitmap before the picture
    CSize m_pictureSize{0, 0};
};

class CMaquetteFrameOb : public CHyperFrameOb {
    DECLARE_SERIAL(CMaquetteFrameOb)
public:
    // The title is "Maquette".
    CMaquetteFrameOb();
    ~CMaquetteFrameOb() override = default;
};
