#pragma once
// The properties a hosted control publishes, in the properties box. One
// adapter per editable property, of the scalar descriptor of its family:
// its bound member is a live value of its own, read from the control by
// DISPID when the adapter is made, written back on apply. After a change
// the control's state is saved into the "(OCXProperties)" descriptor (the
// link) so that the form keeps the edit; without a link into the object's
// own block. Reverting writes the value the control had when the adapter
// was made, so Cancel after Apply gives the control its first value back.

#include "forms/kit/ControlTypeInfo.h"
#include "forms/kit/PropExtended.h"
#include "forms/kit/PropScalar.h"

#include "platform/core/Exception.h"

#include <memory>

class CControlPicture;
class CHyperOcx;

// A control refused to give or take a property; the properties box tells
// the user.
class CControlDispatchException : public CException {
public:
    CControlDispatchException(HRESULT hr, const CString& description) : m_hr(hr), m_strDescription(description) {}
    const char* what() const noexcept override { return "control property refused"; }
    CString GetErrorMessage() const override;

    HRESULT m_hr;
    CString m_strDescription;
};

// What every adapter keeps beside its descriptor: the control, the
// property and the link, and the reading and writing by DISPID.
class CPropAxLink {
public:
    CPropAxLink(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual ~CPropAxLink() = default;

    // The "(OCXProperties)" descriptor of the same object (not owned).
    CPropOcx* m_pLink = nullptr;
    DISPID m_dispid;
    CString m_strName;
    VARTYPE m_vt;
    CHyperOcx* m_pControl; // not owned

protected:
    // The property converted to `transfer`; throws CControlDispatchException.
    ScriptValue GetValue(VARTYPE transfer) const;
    // Writes the property; when the control made a new window meanwhile,
    // the view forgets the old one. Throws CControlDispatchException.
    void PutValue(const VARIANT& value);
    // The control's state into the link's working copy (the object's block
    // without a link).
    void SaveStateToLink();
};

class CPropAxLong : public CPropLong, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxLong)
public:
    CPropAxLong(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    LONG m_lLive = 0;
};

class CPropAxDbl : public CPropDbl, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxDbl)
public:
    CPropAxDbl(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    double m_dLive = 0.0;
};

class CPropAxStr : public CPropStr, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxStr)
public:
    CPropAxStr(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    CString m_strLive;
};

// An enumeration, the values the control offers, or a Boolean.
class CPropAxCombo : public CPropCombo, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxCombo)
public:
    CPropAxCombo(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    int m_nLive = 0;

private:
    void AddPropertyChoices(const OcxPropertyInfo& property);
};

// A colour; a system colour reads as its current value.
class CPropAxColor : public CPropCustColor, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxColor)
public:
    CPropAxColor(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    COLORREF m_crLive = 0;
};

// A font, passed as the kit's font object.
class CPropAxFont : public CPropFont, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxFont)
public:
    CPropAxFont(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    CHyperLogFont m_fontLive;
};

// "Picture Files (*.cur;*.ico;*.bmp;*.dib;*.wmf)|..."
inline constexpr UINT kIdsAxPictureFilter = 27032;

// A picture, chosen as a file (a metafile, an icon or cursor, a bitmap)
// and passed as the kit's picture object. The control keeps no path: the
// value reads back empty, its text "..." when the control holds a picture
// object, "(None)" otherwise.
class CPropAxImage : public CPropFile, public CPropAxLink {
    DECLARE_DYNAMIC(CPropAxImage)
public:
    CPropAxImage(CHyperOcx* control, const OcxPropertyInfo& property);
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }
    BOOL GetValueText(CString& out) const override;
    ~CPropAxImage() override;

    CString m_strLive;
    CString m_strText;

private:
    struct PictureRelease {
        void operator()(CControlPicture* picture) const;
    };
    // A copy of the picture the control held when the adapter was made.
    std::unique_ptr<CControlPicture, PictureRelease> m_pInitialPicture;
};

// The picture a file gives, tried as a metafile (".wmf", plain or
// placeable), an icon or cursor file, then a bitmap (".bmp", ".dib"); an
// empty picture when none loads. The caller holds the one reference.
CControlPicture* LoadControlPicture(const CString& path);
