/*
 * Turns archive and Invoke calls into one-line steps for tests. Get and Put find the member
 * through IdOf, which records an unknown name as a failed expectation and lets the call go on.
 */
#include "tests/support/formmodel/FormModelTestHelpers.h"

#include "forms/kit/PropScalar.h"

#include "platform/core/File.h"
#include "platform/interpreter/ValueOps.h"

#include <gtest/gtest.h>

namespace vtest {

std::vector<BYTE> Written(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    return file.Data();
}

DWORD LoadLeft(CObject& object, std::vector<BYTE> bytes)
{
    CMemFile file(std::move(bytes));
    CArchive ar(&file, CArchive::load);
    object.Serialize(ar);
    return ar.BytesRemaining();
}

DISPID IdOf(CScriptObjectBase& object, const char* name)
{
    DISPID id = 0;
    EXPECT_EQ(object.GetIDsOfNames(name, &id), S_OK) << name;
    return id;
}

HRESULT Get(CScriptObjectBase& object, const char* name, ScriptValue* out, const ScriptValue* arg, WORD flags)
{
    // A copy, because DISPPARAMS takes a pointer to arguments that are not const.
    ScriptValue argument = arg ? *arg : ScriptValue();
    DISPPARAMS params{arg ? &argument : nullptr, nullptr, arg ? 1u : 0u, 0};
    return object.Invoke(IdOf(object, name), flags, params, out, nullptr);
}

HRESULT Put(CScriptObjectBase& object, const char* name, const ScriptValue& value, const ScriptValue* arg)
{
    // Invoke takes arguments last first, so the value put is at 0 and the index before it at 1.
    // Plain VARIANTs release nothing on leaving, which suits the shallow copies.
    VARIANT args[2];
    args[0] = value; // shallow: the caller keeps both alive
    if (arg)
        args[1] = *arg;
    // Marks args[0] as the value being put; with an index, two arguments are passed and one of
    // them is named.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args, &named, arg ? 2u : 1u, 1};
    return object.Invoke(IdOf(object, name), DISPATCH_PROPERTYPUT, params, nullptr, nullptr);
}

BOOL AsBool(const VARIANT& v)
{
    bool b = false;
    EXPECT_EQ(ScriptToBool(v, &b), S_OK);
    return b ? TRUE : FALSE;
}

CString ValueText(const CPropOb& prop)
{
    CString text;
    EXPECT_TRUE(prop.GetValueText(text));
    return text;
}

void PlaceOb(CHyperOb& object, RECT r)
{
    object.EnsureGeometry();
    object.SetPosition(&r);
}

void BindClickAndDone(CGenericOcx& ocx)
{
    ocx.m_nBackColorDispid = DISPID_BACKCOLOR;
    CBoundValue click, done;
    click.SetExpression("Beep");
    click.SetSignature(DISPID_CLICK, "Click", "(X, Y)");
    done.SetExpression("");
    done.SetSignature(7, "Done", "");
    ocx.m_events = {click, done};
    // Kept equal to the number of bindings in the list above.
    ocx.m_nEventCount = 2;
}

} // namespace vtest
