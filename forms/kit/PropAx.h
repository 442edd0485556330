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

#include <cstddef>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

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

    // The property converted to `transfer`; throws CControlDispatchException.
    ScriptValue GetValue(VARTYPE transfer) const;
    // Writes the property; when the control made a new window meanwhile,
    // the view forgets the old one. Throws CControlDispatchException.
    void PutValue(const VARIANT& value);
    // The control's state into the link's working copy (the object's block
    // without a link).
    void SaveStateToLink();
};

// "Picture Files (*.cur;*.ico;*.bmp;*.dib;*.wmf)|..."
inline constexpr UINT kIdsAxPictureFilter = 27032;

// A picture's descriptor: a file path, and what the adapter keeps of the
// control's picture. The control keeps no path: the value reads back
// empty, its text "..." when the control holds a picture object, "(None)"
// otherwise.
class CPropAxPictureFile : public CPropFile {
public:
    CPropAxPictureFile(CString& member, UINT propId, UINT filterId);
    ~CPropAxPictureFile() override;
    BOOL GetValueText(CString& out) const override;

    struct PictureRelease {
        void operator()(CControlPicture* picture) const;
    };
    CString m_strText;
    // A copy of the picture the control held when the adapter was made.
    std::unique_ptr<CControlPicture, PictureRelease> m_pInitialPicture;
};

// What an adapter needs of its family's descriptor: where it keeps its
// working value and its value at construction, the adapter's class name,
// and what else its constructor takes after the member and the property id.
template <class Base>
struct PropAxFamily;
#define VR_PROPAX_FAMILY(base, working, initial, name, ...)                                                             \
    template <>                                                                                                         \
    struct PropAxFamily<base> {                                                                                         \
        static constexpr auto kWorking = &base::working, kInitial = &base::initial;                                     \
        static constexpr const char* kClassName = name;                                                                 \
        static constexpr std::tuple kRest{__VA_ARGS__};                                                                 \
    }
VR_PROPAX_FAMILY(CPropLong, m_lValue, m_lInitial, "CPropAxLong", FALSE, 0, 0);
VR_PROPAX_FAMILY(CPropDbl, m_dValue, m_dInitial, "CPropAxDbl", FALSE, 0.0, 0.0);
VR_PROPAX_FAMILY(CPropStr, m_strValue, m_strInitial, "CPropAxStr", FALSE, 0);
VR_PROPAX_FAMILY(CPropCombo, m_nValue, m_nInitial, "CPropAxCombo");
VR_PROPAX_FAMILY(CPropCustColor, m_crValue, m_crInitial, "CPropAxColor");
VR_PROPAX_FAMILY(CPropFont, m_value, m_initial, "CPropAxFont");
VR_PROPAX_FAMILY(CPropAxPictureFile, m_strValue, m_strInitial, "CPropAxImage", kIdsAxPictureFilter);
#undef VR_PROPAX_FAMILY

// The adapter of one value, over the scalar descriptor of its family. How
// it reads and writes the control differs by value (PropAx.cpp); applying,
// reverting and reloading are the same for all.
template <class Base>
class CPropAx : public Base, public CPropAxLink {
public:
    using Value = std::remove_cvref_t<decltype(std::declval<Base&>().*PropAxFamily<Base>::kWorking)>;

    // Reads the control once: a refusal leaves the adapter without an
    // editor, and the generic object drops it.
    CPropAx(CHyperOcx* control, const OcxPropertyInfo& property);
    static const CRuntimeClass classCPropAx;
    const CRuntimeClass* GetRuntimeClass() const override;
    virtual void ReadFromControl();
    virtual void WriteToControl();
    BOOL IsEqual(const CPropOb& other) const override;
    void Apply() override;
    void Revert() override;
    BOOL Reload() override;
    void OnValueChanged() override;
    CString GetLabel() const override { return m_strName; }
    DISPID GetDispId() const override { return m_dispid; }

    Value m_live{};

private:
    template <std::size_t... Rest>
    CPropAx(CHyperOcx* control, const OcxPropertyInfo& property, std::index_sequence<Rest...>);
    Value& Working() { return this->*PropAxFamily<Base>::kWorking; }
    Value& Initial() { return this->*PropAxFamily<Base>::kInitial; }
};

using CPropAxLong = CPropAx<CPropLong>;
using CPropAxDbl = CPropAx<CPropDbl>;
using CPropAxStr = CPropAx<CPropStr>;
// An enumeration, the values the control offers, or a Boolean.
using CPropAxCombo = CPropAx<CPropCombo>;
// A colour; a system colour reads as its current value.
using CPropAxColor = CPropAx<CPropCustColor>;
// A font, passed as the kit's font object.
using CPropAxFont = CPropAx<CPropFont>;
// A picture, chosen as a file (a metafile, an icon or cursor, a bitmap)
// and passed as the kit's picture object.
using CPropAxImage = CPropAx<CPropAxPictureFile>;

extern template class CPropAx<CPropLong>;
extern template class CPropAx<CPropDbl>;
extern template class CPropAx<CPropStr>;
extern template class CPropAx<CPropCombo>;
extern template class CPropAx<CPropCustColor>;
extern template class CPropAx<CPropFont>;
extern template class CPropAx<CPropAxPictureFile>;

// The picture a file gives, tried as a metafile (".wmf", plain or
// placeable), an icon or cursor file, then a bitmap (".bmp", ".dib"); an
// empty picture when none loads. The caller holds the one reference.
CControlPicture* LoadControlPicture(const CString& path);
