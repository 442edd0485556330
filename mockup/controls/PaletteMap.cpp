/*
 * Ties palette commands to mock-up classes in a fixed table and registers the pairs on a view,
 * finding each class by name at run time.
 */
#include "mockup/controls/PaletteMap.h"

#include "forms/views/HyperRunView.h"
#include "platform/core/Object.h"

// The size is repeated in the header; a list shorter than 19 would end in entries with null names.
const MaquettePaletteEntry kMaquettePaletteMap[19] = {
    {60462, "CBitmapMAQ"},   {60454, "CBtnRteMAQ"},  {60466, "CCheckMAQ"},     {60460, "CRadioMAQ"},
    {60461, "CComboMAQ"},    {60467, "CListBoxMAQ"}, {60453, "CEditCtrlMAQ"},  {60468, "CMLEditMAQ"},
    {60474, "CListCtrlMAQ"}, {60464, "CSliderMAQ"},  {60465, "CSpinnerMAQ"},   {60469, "CGenOcxMAQ"},
    {60463, "CHyperOleMAQ"}, {60475, "CTabCtrlMAQ"}, {60450, "CLineMAQ"},      {60451, "CRectMAQ"},
    {60471, "CCircleMAQ"},   {60448, "CTextMAQ"},    {32821, "CViewContMAQ"},
};

void RegisterMaquetteObjectClasses(CHyperRunView& view)
{
    for (const MaquettePaletteEntry& entry : kMaquettePaletteMap)
        if (const CRuntimeClass* cls = CRuntimeClass::FromName(entry.className))
            view.RegisterObjectClass(entry.command, cls);
}
