#include "docgen/views/Property.h"

BEGIN_MESSAGE_MAP(CProperty, CPropertySheet)
END_MESSAGE_MAP()

CProperty::CProperty() = default;
CProperty::~CProperty() = default;

void CProperty::Attach(CDialogDossier* dialog) { m_pOwner = dialog; }
void CProperty::SetCurrentItem(CVrItem* element) { (void)element; }
void CProperty::RefreshElementState(CVrItem* element) { (void)element; }
BOOL CProperty::OnInitDialog() { return CPropertySheet::OnInitDialog(); }
